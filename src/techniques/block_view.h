#pragma once

#include <array>
#include <boost/dynamic_bitset.hpp>
#include <string>

#include "model/board.h"

namespace morva {

/// The working record of one block for the intersection techniques. The cell at place p
/// stands in block row p / 3 and block column p % 3:
///
///   place:  0 1 2     block row 0      rowMask bit r: the digit may stand in block row r
///           3 4 5     block row 1      columnMask bit c: ... in block column c
///           6 7 8     block row 2
class BlockView {
 public:
  UnitCells cells{};
  boost::dynamic_bitset<unsigned long> rowMask{3};
  boost::dynamic_bitset<unsigned long> columnMask{3};
};

/// A cell may hold d when d is a candidate and its answer is 0 or d.
bool MayHold(const Cell& cell, int digit);

void FillRowMask(BlockView& view, int digit);
void FillColumnMask(BlockView& view, int digit);

/// Whether some cell of block row `line` (rows) or block column `line` still has `digit` as
/// a candidate: only then can removing it there change anything, so only then is a message
/// worth building.
bool BlockLineHasCandidate(const BlockView& view, bool rows, int line, int digit);

/// Remove `digit` from block row r (places 3r+2, 3r+1, 3r, in that order) or block column c
/// (places c+6, c+3, c), each cell noting `message` with itself.
/// True if at least one cell lost the digit.
bool RemoveFromBlockRow(BlockView& view, int r, int digit, const Record& message);
bool RemoveFromBlockColumn(BlockView& view, int c, int digit, const Record& message);

}  // namespace morva
