#pragma once

#include <string>

#include "model/board.h"
#include "model/texts.h"  // UnitName, UnitHeader

namespace morva {

/// Unit kinds, in the order every pass visits them: all rows, all columns, all blocks.
enum UnitKind : int { kRowUnit = 0, kColumnUnit = 1, kBlockUnit = 2 };

/// Fills `cells` with unit `number` (0..8) of `kind`; false for a kind or number out of range.
bool FetchUnit(Board& board, int kind, int number, UnitCells& cells);

/// A cell's place 1..9 in its unit order: column + 1 in a row, row + 1 in a column, and in
/// a block the place counted row by row from the top left:
///
///   1 2 3
///   4 5 6
///   7 8 9
int UnitPosition(const Cell& cell, int kind);

}  // namespace morva
