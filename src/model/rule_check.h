#pragma once

#include <array>
#include <optional>
#include <string>

#include "model/board.h"
#include "model/grid.h"

namespace morva {

/// The first place where a grid breaks the rules of Sudoku: a digit twice in one row,
/// column or block.
struct RuleClash {
  UnitKind unit = UnitKind::kRow;
  int unitNumber = 1;  ///< 1 to 9, as the texts number rows, columns and blocks
  int digit = 0;
  int firstIndex = 0;   ///< the earlier of the two cells holding the digit, 0..80
  int secondIndex = 0;  ///< the later one
};

/// The first clash in reading order: the lowest-indexed cell whose digit an earlier cell of
/// its row, column or block (asked in that order) already holds. `digits` holds 81 digits
/// in index order, 0 for an empty square; anything outside 1..9 counts as empty.
std::optional<RuleClash> FindFirstClash(const GridDigits& digits);

/// The same for the answers a board holds.
std::optional<RuleClash> FindFirstClash(const Board& board);

/// Every cell has an answer and no digit stands twice in a unit.
bool IsSolvedGrid(const Board& board);

/// The clash in a learner's words: "digit 9 appears twice in column 1, in rows 1 and 4",
/// "digit 5 appears twice in row 1, in columns 1 and 2", "digit 1 appears twice in block 1,
/// in cells (1,1) and (2,2)".
std::string DescribeClash(const RuleClash& clash);

}  // namespace morva
