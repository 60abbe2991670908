#pragma once

#include <string>

#include "model/messages.h"
#include "model/rule_check.h"

namespace morva::cli {

/// The program's name as it starts every message on stderr.
inline constexpr const char* kProgramName = "morva-cli";

/// "morva-cli: cannot read NAME: REASON", NAME being 'PATH' or "standard input".
std::string CannotReadMessage(const std::string& name, const std::string& reason);

/// A warning that a puzzle ('PATH', "standard input" or "line N") reached only `squares` of
/// its 81 squares within its first 256 bytes; the rest are solved as empty squares.
std::string ShortPuzzleWarning(const std::string& where, int squares);

/// "morva-cli: WHERE: the puzzle breaks the rules: digit 5 appears twice in row 1, ...".
std::string BrokenRulesMessage(const std::string& where, const RuleClash& clash);

/// "1 puzzle", "2 puzzles".
std::string PuzzleCount(long count);

/// How a summary of many puzzles ends: ", 0.003 seconds", then ", 666.7 puzzles per second"
/// when there was something to count.
std::string TimingAndRate(long puzzles, double seconds);

}  // namespace morva::cli
