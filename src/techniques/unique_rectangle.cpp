// Unique rectangle, type 1: four cells on two rows, two columns and two blocks. If all four
// held only the same two digits, the two could be swapped and the puzzle would have two
// solutions. So when three corners hold only the pair, the fourth cannot hold either digit
// of it. This rests on the puzzle having exactly one solution.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindUniqueRectangle(const CandidateGrid& grid, Finding& finding) {
  // Rectangles by their first corner; where the last search found nothing, only one with
  // a changed corner can remove anything (QuietGrid).
  thread_local QuietGrid memo;
  const QuietGrid::Scope scope = memo.ScopeOf(grid);
  const CellSet fresh = scope.fresh & grid.pairs;
  if (fresh.Empty() && grid.pairs.Without(scope.settled).Empty()) {
    memo.Remember(scope, 81);
    return false;
  }
  // Of three corners, two share a row: start from that pair of cells, left to right, then
  // look down the other rows for the third corner in either column. Every corner holds both
  // digits, so only the lines that hold both are looked at.
  for (CellSet corners = grid.pairs; !corners.Empty();) {
    const int a = corners.First();
    corners.Reset(a);
    const unsigned pair = grid.Of(a);
    const auto low = static_cast<std::size_t>(std::countr_zero(pair));
    const auto high = static_cast<std::size_t>(std::countr_zero(pair & (pair - 1)));
    const bool freshA = !scope.settled.Test(a) || fresh.Test(a);
    const int rowA = RowOf(a);
    const int columnA = ColumnOf(a);
    const auto both = [&](const std::array<std::array<std::uint16_t, 9>, 10>& lines, int line) {
      const auto l = static_cast<std::size_t>(line);
      return static_cast<unsigned>(lines[low][l] & lines[high][l]);
    };
    const unsigned inColumnA = both(grid.columns, columnA);
    // The later columns of a's row.
    for (unsigned columns = both(grid.rows, rowA) >> (columnA + 1) << (columnA + 1); columns != 0;
         columns &= columns - 1) {
      const int columnB = std::countr_zero(columns);
      const int b = 9 * rowA + columnB;
      if (grid.Of(b) != pair) continue;
      const bool freshRow = freshA || fresh.Test(b);
      // Two blocks exactly: the rows share a band or the columns a stack, not both.
      const unsigned band = 7u << (3 * (rowA / 3));
      const unsigned rows = (inColumnA & both(grid.columns, columnB) & ~(1u << rowA)) &
                            (columnA / 3 == columnB / 3 ? ~band : band);
      for (unsigned left = rows; left != 0; left &= left - 1) {
        const int row = std::countr_zero(left);
        const int c = 9 * row + columnA;
        const int e = 9 * row + columnB;
        for (const auto& [third, target] : {std::pair{c, e}, std::pair{e, c}}) {
          if (grid.Of(third) != pair || grid.Of(target) == pair) continue;
          if (!freshRow && !fresh.Test(third)) continue;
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
          memo.Remember(scope, a);
          return true;
        }
      }
    }
  }
  memo.Remember(scope, 81);
  return false;
}

}  // namespace morva
