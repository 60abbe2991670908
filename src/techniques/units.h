#pragma once

#include <string>

#include "model/board.h"
#include "model/grid.h"

namespace morva {

/// Fills `cells` with unit `number` (0..8) of `kind`; false for a number out of range.
bool FetchUnit(Board& board, UnitKind kind, int number, UnitCells& cells);

/// A cell's place 1..9 in its unit order: column + 1 in a row, row + 1 in a column, and in
/// a block the place counted row by row from the top left:
///
///   1 2 3
///   4 5 6
///   7 8 9
int UnitPosition(const Cell& cell, UnitKind kind);

}  // namespace morva
