#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "flow/puzzle_flow.h"

namespace morva::cli {

/// Keys stay in the order they are added: the order is part of the output contract.
using Json = nlohmann::ordered_json;

/// {"givens", "initial", "solved", "log", "answers", "candidates", "histories"}.
Json SolveJson(const Board& board, const PuzzleDigits& givens, const SolveOutcome& outcome);

/// {"givens", "initial", "steps", "solved", "log", "answers", "candidates", "histories"}.
Json StepJson(const Board& board, const PuzzleDigits& givens, const StepOutcome& outcome);

/// One line of JSON: no blanks between tokens, non-ASCII as UTF-8, and any byte that is
/// not valid UTF-8 replaced rather than thrown over. No line end.
std::string DumpJsonLine(const Json& json);

}  // namespace morva::cli
