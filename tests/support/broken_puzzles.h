#pragma once

#include <array>
#include <string>

namespace morva::testing {

/// A puzzle file of tests/fixtures/broken whose givens break the rules, and the first clash
/// as a learner reads it. The core, the command line and the window all run this table.
struct BrokenPuzzle {
  const char* file;
  const char* clash;
};

inline constexpr std::array<BrokenPuzzle, 5> kBrokenPuzzles = {{
    {"row.sudoku", "digit 6 appears twice in row 1, in columns 5 and 9"},
    {"column.sudoku", "digit 6 appears twice in column 1, in rows 2 and 9"},
    {"block.sudoku", "digit 1 appears twice in block 1, in cells (2,2) and (3,3)"},
    // 81 givens: nothing is left to solve, and still the grid is no solution.
    {"full.sudoku", "digit 7 appears twice in row 1, in columns 1 and 9"},
    // 80 givens: the first pass fills the last square.
    {"eighty.sudoku", "digit 4 appears twice in row 1, in columns 1 and 2"},
}};

/// The path of one of the files above.
inline std::string BrokenPuzzlePath(const BrokenPuzzle& puzzle) {
  return std::string(MORVA_FIXTURES_DIR) + "/broken/" + puzzle.file;
}

}  // namespace morva::testing
