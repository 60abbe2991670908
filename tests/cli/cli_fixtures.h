#pragma once

#include <string>

namespace morva::testing {

// The puzzles of tests/fixtures/cli, made with qqwing, and the solutions qqwing gives.
inline const std::string kSolvablePuzzle =
    ".2..6.1..61..........4.......69......8.3......738..6.9...7.2.4...4.9.728.3....9.1";
inline const std::string kSolvableSolution =
    "428569137617238495359471862146927583985316274273845619891752346564193728732684951";
// The techniques cannot finish this one.
inline const std::string kUnsolvablePuzzle =
    "42.....5......51........8326..5..2...42.3....1.87.....5....4.........61..36.8.4..";
inline const std::string kSecondPuzzle =
    "63......77.1.3.4.2...6...8..83..1.75.4.32.6..1..75..2...5......3............4...1";
inline const std::string kSecondSolution =
    "638214597791835462452697183283461975547329618169758324815973246324186759976542831";

}  // namespace morva::testing
