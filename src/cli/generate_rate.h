#pragma once

#include "cli/command_line.h"
#include "cli/command_requests.h"

namespace morva::cli {

/// `morva-cli generate`: `count` new puzzles at the requested level, one 81-character line
/// each ('.' for an empty square), the same for a given seed whatever the number of jobs.
/// Status 0, or 1 when a puzzle could not be found within the time limit (the puzzles before
/// it are written).
int RunGenerateCommand(const GenerateRequest& request, const CommandContext& context);

/// `morva-cli rate`: one line per puzzle line, in input order: its line number, the puzzle,
/// its level or what keeps it from having one, and the techniques' change counts; a summary
/// by level on `err` unless `quiet`. Status 0 when every puzzle has a level, 1 when some have none,
/// 2 on an error.
int RunRateCommand(const RateRequest& request, const CommandContext& context);

}  // namespace morva::cli
