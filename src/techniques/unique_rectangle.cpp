// Unique rectangle, type 1: four cells on two rows, two columns and two blocks. If all four
// held only the same two digits, the two could be swapped and the puzzle would have two
// solutions. So when three corners hold only the pair, the fourth cannot hold either digit
// of it. This rests on the puzzle having exactly one solution.
#include <algorithm>
#include <array>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindUniqueRectangle(const CandidateGrid& grid, Finding& finding) {
  // Of three corners, two share a row: start from that pair of cells, left to right, then
  // look down the other rows for the third corner in either column.
  for (int a = 0; a < 81; ++a) {
    const unsigned pair = grid.Of(a);
    if (CountBits(pair) != 2) continue;
    for (int b = a + 1; b < 9 * (RowOf(a) + 1); ++b) {
      if (grid.Of(b) != pair) continue;
      const bool sameStack = ColumnOf(a) / 3 == ColumnOf(b) / 3;
      for (int row = 0; row < 9; ++row) {
        if (row == RowOf(a)) continue;
        // Two blocks exactly: the rows share a band or the columns a stack, not both.
        if ((row / 3 == RowOf(a) / 3) == sameStack) continue;
        const int c = 9 * row + ColumnOf(a);
        const int e = 9 * row + ColumnOf(b);
        for (const auto& [third, target] : {std::pair{c, e}, std::pair{e, c}}) {
          const unsigned rest = grid.Of(target);
          if (grid.Of(third) != pair || (rest & pair) != pair || rest == pair) continue;
          finding = Finding();
          finding.removals[static_cast<std::size_t>(target)] = pair;
          finding.record = MakeRecord(RecordKind::kUniqueRectangle);
          // The three pair cells in index order, then the fourth corner.
          std::array<int, 3> three = {a, b, third};
          std::sort(three.begin(), three.end());
          finding.record.p = {
              static_cast<std::uint8_t>(three[0]), static_cast<std::uint8_t>(three[1]),
              static_cast<std::uint8_t>(three[2]), static_cast<std::uint8_t>(target)};
          finding.record.digits = DigitSet::FromWord(pair);
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace morva
