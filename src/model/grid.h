#pragma once

#include <array>
#include <cstdint>

namespace morva {

/// The three kinds of unit, in the order every pass visits them: all rows, all columns,
/// all blocks. The values are the kinds' numbers in the unit tables (`UnitIndex`).
enum class UnitKind : std::uint8_t { kRow = 0, kColumn = 1, kBlock = 2 };

/// The kinds in visiting order, for a loop over all 27 units.
inline constexpr std::array<UnitKind, 3> kUnitKinds{UnitKind::kRow, UnitKind::kColumn,
                                                    UnitKind::kBlock};

/// The kind's number 0 (rows), 1 (columns) or 2 (blocks).
constexpr int KindNumber(UnitKind kind) { return static_cast<int>(kind); }

/// A unit's place 0..26 in the tables of all units: rows 0..8, columns 9..17, blocks 18..26.
constexpr int UnitIndex(UnitKind kind, int number) { return KindNumber(kind) * 9 + number; }

/// One unit: its kind and its number 0..8.
struct UnitRef {
  UnitKind kind = UnitKind::kRow;
  int number = 0;
  friend constexpr bool operator==(const UnitRef&, const UnitRef&) = default;
};

/// The 81 digits of a grid in index order (row by row from the top left), 0 for an empty
/// square: a puzzle's givens, a grid of answers, a solution.
using GridDigits = std::array<int, 81>;

/// The row, column and block 0..8 of a cell index 0..80.
constexpr int RowOf(int index) { return index / 9; }
constexpr int ColumnOf(int index) { return index % 9; }
constexpr int BlockOf(int index) { return (index / 27) * 3 + (index % 9) / 3; }

/// The cell index at place 0..8 of a unit: along a row, down a column, and in a block row
/// by row from the top left.
constexpr int CellOfPlace(UnitRef unit, int place) {
  switch (unit.kind) {
    case UnitKind::kRow:
      return 9 * unit.number + place;
    case UnitKind::kColumn:
      return unit.number + 9 * place;
    case UnitKind::kBlock:
      break;
  }
  return (unit.number / 3) * 27 + (unit.number % 3) * 3 + (place / 3) * 9 + place % 3;
}

}  // namespace morva
