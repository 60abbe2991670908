#pragma once

#include <optional>
#include <ostream>

#include "cli/command_line.h"
#include "cli/command_requests.h"
#include "file/puzzle_file.h"
#include "model/rule_check.h"

namespace morva::cli {

/// Reads a puzzle file as the window does, or standard input for "-"; an unreadable input
/// is an error here (told on `err`, false), a short one a warning, and givens that break
/// the rules are named on `err`, the clash kept in `clash` when given.
bool ReadPuzzle(const FileOrStream& input, GridDigits& digits, std::ostream& err,
                std::optional<RuleClash>* clash = nullptr);

/// `morva-cli solve`: the log, the grid, "Puzzle Solved" or "Unable to solve puzzle!" and
/// the requested cell histories; or the solve JSON object.
int RunSolveCommand(const SolveRequest& request, const CommandContext& context);

/// `morva-cli step`: the first pass and each step with its changed cells and texts, then
/// the grid; or the step JSON object.
int RunStepCommand(const StepRequest& request, const CommandContext& context);

/// `morva-cli batch`: one line per puzzle in input order, a summary on stderr.
int RunBatchCommand(const BatchRequest& request, const CommandContext& context);

/// The whole program: parses the arguments, runs the command, and turns a failed write to
/// `out` into an error.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const Terminal& terminal);

}  // namespace morva::cli
