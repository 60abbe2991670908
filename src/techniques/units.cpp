#include "techniques/units.h"

namespace morva {

bool FetchUnit(Board& board, int kind, int number, UnitCells& cells) {
  switch (kind) {
    case kRowUnit:
      return board.CellsOfRow(number, cells);
    case kColumnUnit:
      return board.CellsOfColumn(number, cells);
    case kBlockUnit:
      return board.CellsOfBlock(number, cells);
    default:
      return false;
  }
}

int UnitPosition(const Cell& cell, int kind) {
  switch (kind) {
    case kRowUnit:
      return cell.column + 1;
    case kColumnUnit:
      return cell.row + 1;
    case kBlockUnit:
      return (cell.row % 3) * 3 + cell.column % 3 + 1;
    default:
      return 0;
  }
}

}  // namespace morva
