#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "flow/puzzle_flow.h"

namespace morva::cli {

/// Keys that follow an object's own, each only when set: batch's "line" (the puzzle's line
/// number in the input) and "invalid" (what breaks the rules, for givens that clash).
struct JsonExtras {
  std::optional<long> line;
  std::optional<std::string> invalid;
  /// --records: after every pass's "log" and at the very end, the records behind the log
  /// lines ("records"; see record_json.h).
  bool records = false;
};

// The objects are written straight into text, keys in a fixed order (the order is part of
// the output contract), on one line with no blank between tokens. Strings are escaped as
// JSON requires; bytes that are not valid UTF-8 are replaced by U+FFFD.

/// {"givens", "initial", "solved", "log", "answers", "candidates", "histories", extras}.
void AppendSolveJson(std::string& json, const Board& board, const GridDigits& givens,
                     const SolveOutcome& outcome, const JsonExtras& extras = {});

/// {"givens", "initial", "steps", "solved", "log", "answers", "candidates", "histories",
/// extras}.
void AppendStepJson(std::string& json, const Board& board, const GridDigits& givens,
                    const StepOutcome& outcome, const JsonExtras& extras = {});

/// Appends `text` as a JSON string, quotes included.
void AppendJsonString(std::string& json, std::string_view text);

}  // namespace morva::cli
