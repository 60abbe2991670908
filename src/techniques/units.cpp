#include "techniques/units.h"

#include "model/texts.h"

namespace morva {

namespace {

// Unit names by kind; the used-digit texts use the lower-case ones, the pile and chain
// headers the capitalised ones.
constexpr const char* kLowerNames[] = {"row ", "column ", "block "};
constexpr const char* kUpperNames[] = {"Row ", "Column ", "Block "};

bool IsUnitKind(int kind) { return kind >= kRowUnit && kind <= kBlockUnit; }

}  // namespace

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

std::string UnitName(int kind, int number) {
  if (!IsUnitKind(kind) || !Board::IsUnitNumber(number)) return {};
  std::string name = kLowerNames[kind];
  name += DigitChar(number + 1);
  return name;
}

std::string UnitHeader(int kind, int number) {
  if (!IsUnitKind(kind) || !Board::IsUnitNumber(number)) return {};
  std::string header = kUpperNames[kind];
  header += DigitChar(number + 1);
  header += ": ";
  return header;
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
