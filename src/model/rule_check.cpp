/*
 * Finds a digit that stands twice in a row, column or block and puts the clash into words. One
 * pass in index order remembers where each unit first held each digit and stops at the first
 * repeat. The board overload copies the answers into a plain grid for the same pass, and the
 * solved test adds a count of known cells.
 */
#include "model/rule_check.h"

namespace morva {

std::optional<RuleClash> FindFirstClash(const GridDigits& digits) {
  // For each unit and digit, the index of the first cell seen holding it, or -1.
  std::array<std::array<std::array<int, 10>, 9>, 3> seen;
  for (auto& units : seen) {
    for (auto& unit : units) unit.fill(-1);
  }
  for (int index = 0; index < 81; ++index) {
    const int digit = digits[static_cast<std::size_t>(index)];
    // Empty squares (0) cannot clash, and the range check keeps digit inside the table's ten
    // slots.
    if (digit < 1 || digit > 9) continue;
    const int numbers[3] = {RowOf(index), ColumnOf(index), BlockOf(index)};
    // A cell that clashes in several units is reported by its row first, then column, then block.
    // With 5 at indexes 0 and 10, only block 0 matches, giving unit number 1 and cells 0 and 10.
    for (std::size_t kind = 0; kind < 3; ++kind) {
      int& first =
          seen[kind][static_cast<std::size_t>(numbers[kind])][static_cast<std::size_t>(digit)];
      if (first >= 0) {
        return RuleClash{kUnitKinds[kind], numbers[kind] + 1, digit, first, index};
      }
    }
    for (std::size_t kind = 0; kind < 3; ++kind) {
      seen[kind][static_cast<std::size_t>(numbers[kind])][static_cast<std::size_t>(digit)] = index;
    }
  }
  return std::nullopt;
}

std::optional<RuleClash> FindFirstClash(const Board& board) {
  GridDigits answers{};
  for (int index = 0; index < 81; ++index) {
    answers[static_cast<std::size_t>(index)] = board.AnswerAt(index);
  }
  return FindFirstClash(answers);
}

bool IsSolvedGrid(const Board& board) {
  // A partly filled grid can be free of clashes, so the count is needed too.
  return board.CountKnown() == 81 && !FindFirstClash(board).has_value();
}

std::string DescribeClash(const RuleClash& clash) {
  const auto row = [](int index) { return std::to_string(index / 9 + 1); };
  const auto column = [](int index) { return std::to_string(index % 9 + 1); };
  std::string text = "digit " + std::to_string(clash.digit) + " appears twice in ";
  switch (clash.unit) {
    case UnitKind::kRow:
      text += "row " + std::to_string(clash.unitNumber) + ", in columns " +
              column(clash.firstIndex) + " and " + column(clash.secondIndex);
      break;
    case UnitKind::kColumn:
      text += "column " + std::to_string(clash.unitNumber) + ", in rows " + row(clash.firstIndex) +
              " and " + row(clash.secondIndex);
      break;
    case UnitKind::kBlock:
      text += "block " + std::to_string(clash.unitNumber) + ", in cells (" + row(clash.firstIndex) +
              "," + column(clash.firstIndex) + ") and (" + row(clash.secondIndex) + "," +
              column(clash.secondIndex) + ")";
      break;
  }
  return text;
}

}  // namespace morva
