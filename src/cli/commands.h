#pragma once

#include <ostream>

#include "cli/command_line.h"
#include "ui/puzzle_file.h"

namespace morva::cli {

/// Exit statuses: the puzzle (every puzzle, for batch) solved, not solved, or an error.
inline constexpr int kExitSolved = 0;
inline constexpr int kExitUnsolved = 1;

/// What the commands need to know about where they run.
struct Terminal {
  bool stderrIsTerminal = false;  ///< draw the batch progress bar
};

/// Reads a puzzle file as the window does; an unreadable file is an error here (told on
/// `err`, false), a short one a warning.
bool ReadPuzzle(const std::string& path, PuzzleDigits& digits, std::ostream& err);

/// `morva-cli solve`: the log, the grid, "Puzzle Solved" or "Unable to solve puzzle!" and
/// the requested cell histories; or the solve JSON object.
int RunSolveCommand(const CliRequest& request, std::ostream& out, std::ostream& err);

/// `morva-cli step`: the first pass and each step with its changed cells and texts, then
/// the grid; or the step JSON object.
int RunStepCommand(const CliRequest& request, std::ostream& out, std::ostream& err);

/// `morva-cli batch`: one line per puzzle in input order, a summary on `err`.
int RunBatchCommand(const CliRequest& request, std::ostream& out, std::ostream& err,
                    const Terminal& terminal);

/// The whole program: parses the arguments, runs the command, and turns a failed write to
/// `out` into an error.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const Terminal& terminal);

}  // namespace morva::cli
