/*
 * Maps a unit's kind and number to the board's cells, and a cell to its place within such a unit.
 */
#include "techniques/units.h"

namespace morva {

bool FetchUnit(Board& board, UnitKind kind, int number, UnitCells& cells) {
  switch (kind) {
    case UnitKind::kRow:
      return board.CellsOfRow(number, cells);
    case UnitKind::kColumn:
      return board.CellsOfColumn(number, cells);
    case UnitKind::kBlock:
      return board.CellsOfBlock(number, cells);
  }
  return false;
}

int UnitPosition(const Cell& cell, UnitKind kind) {
  switch (kind) {
    case UnitKind::kRow:
      return cell.column + 1;
    case UnitKind::kColumn:
      return cell.row + 1;
    case UnitKind::kBlock:
      // Row 4, column 7 of a block gives 1 * 3 + 1 + 1 = 5, the middle.
      return (cell.row % 3) * 3 + cell.column % 3 + 1;
  }
  return 0;
}

}  // namespace morva
