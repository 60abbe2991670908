// W-Wing: two cells that do not see each other hold the same two digits x and y, and a
// unit holds y in exactly two cells, one seeing each of them. If the first cell held y, its
// link cell could not, the other link cell would, and the second cell could not: so one of
// the two cells holds x, and a cell that sees both cannot.
#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "techniques/advanced_techniques.h"
#include "techniques/conjugates.h"

namespace morva {

bool FindWWing(const CandidateGrid& grid, Finding& finding) {
  // Wings by their first cell; where the last search found nothing, only a wing with a
  // changed cell, or joined in a unit that lost places of the joining digit, can remove
  // anything: any other was there then (QuietGrid).
  thread_local QuietGrid memo;
  const QuietGrid::Scope scope = memo.ScopeOf(grid);
  // Each digit's conjugate units, found the first time a pair of cells asks for them, and
  // which of them lost places of the digit (bit k for the k-th), found the first time a
  // pair of settled cells asks.
  std::array<const ConjugateUnits*, 10> conjugates{};
  std::array<std::uint32_t, 10> newLinks{};
  unsigned known = 0;
  unsigned linksKnown = 0;
  const auto unitsOf = [&](int y) -> const ConjugateUnits& {
    const auto d = static_cast<std::size_t>(y);
    if ((known >> y & 1u) == 0) {
      conjugates[d] = &KnownConjugatesOf(grid, y);
      known |= 1u << y;
    }
    return *conjugates[d];
  };
  const auto newLinksOf = [&](int y) -> std::uint32_t {
    const auto d = static_cast<std::size_t>(y);
    if ((linksKnown >> y & 1u) == 0) {
      linksKnown |= 1u << y;
      // The units of the places lost, bit u for unit u.
      std::uint32_t lostUnits = 0;
      scope.lost[d].ForEach([&](int cell) {
        lostUnits |= 1u << RowOf(cell) | 1u << (9 + ColumnOf(cell)) | 1u << (18 + BlockOf(cell));
      });
      const ConjugateUnits& units = unitsOf(y);
      for (int k = 0; k < units.count; ++k) {
        newLinks[d] |= (lostUnits >> units.units[static_cast<std::size_t>(k)][0] & 1u) << k;
      }
    }
    return newLinks[d];
  };
  // The digits that lost places: a settled cell with neither of them pairs only with a
  // fresh one.
  unsigned digitsLost = 0;
  for (int d = 1; d <= 9; ++d) {
    digitsLost |= (scope.lost[static_cast<std::size_t>(d)].Empty() ? 0u : 1u) << d;
  }
  // The first cells that can start a wing not judged before: unsettled or changed ones,
  // those with a digit that lost places, and those with a changed twin (a settled first
  // cell with neither pairs only with a changed twin).
  CellSet starts = grid.pairs;
  if (!scope.settled.Empty()) {
    CellSet open = kCells.Without(scope.settled) | scope.fresh;
    for (unsigned ds = digitsLost; ds != 0; ds &= ds - 1) open |= grid.Where(std::countr_zero(ds));
    (grid.pairs & scope.fresh).ForEach([&](int cell) {
      const unsigned pair = grid.Of(cell);
      open |= (grid.Where(std::countr_zero(pair)) & grid.Where(std::countr_zero(pair & (pair - 1))))
                  .Without(Peers(cell));
    });
    starts &= open;
  }
  for (CellSet cells = starts; !cells.Empty();) {
    const int a = cells.First();
    cells.Reset(a);
    const unsigned pair = grid.Of(a);
    const bool freshA = !scope.settled.Test(a) || scope.fresh.Test(a);
    const int low = std::countr_zero(pair);
    const int high = std::countr_zero(pair & (pair - 1));
    // The later cells with the same two digits that do not see the first.
    CellSet twins = (grid.pairs & grid.Where(low) & grid.Where(high))
                        .Without(Peers(a))
                        .Without(CellsBelow(a + 1));
    if (!freshA && (pair & digitsLost) == 0) twins &= scope.fresh;
    const CellSet& seenByA = Peers(a);
    for (CellSet rest = twins; !rest.Empty();) {
      const int b = rest.First();
      rest.Reset(b);
      const bool freshCells = freshA || scope.fresh.Test(b);
      // Which of the digits' link units are to be looked at.
      const auto linksOf = [&](int y) -> std::uint32_t {
        if (freshCells) return (std::uint32_t{1} << unitsOf(y).count) - 1;
        if (scope.lost[static_cast<std::size_t>(y)].Empty()) return 0;
        return newLinksOf(y);
      };
      if (!freshCells && linksOf(low) == 0 && linksOf(high) == 0) continue;
      const CellSet& seenByB = Peers(b);
      const CellSet common = seenByA & seenByB;
      for (unsigned links = pair; links != 0; links &= links - 1) {
        const int y = std::countr_zero(links);
        const int x = std::countr_zero(pair & ~(1u << y));
        if ((common & grid.Where(x)).Empty()) continue;
        const std::uint32_t look = linksOf(y);
        if (look == 0) continue;
        const ConjugateUnits& units = *conjugates[static_cast<std::size_t>(y)];
        for (std::uint32_t ks = look; ks != 0; ks &= ks - 1) {
          const auto& [u, first, second] =
              units.units[static_cast<std::size_t>(std::countr_zero(ks))];
          // Neither cell sees the other, so a link cell that is one of them sees neither.
          int p = first;
          int q = second;
          if (!(seenByA.Test(p) && seenByB.Test(q))) {
            if (!(seenByB.Test(p) && seenByA.Test(q))) continue;
            std::swap(p, q);
          }
          finding = Finding();
          finding.RemoveFrom(grid, common, x);
          finding.record =
              UnitRecord(RecordKind::kWWing, kUnitKinds[static_cast<std::size_t>(u / 9)], u % 9);
          finding.record.p = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                              static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q)};
          finding.record.digits = DigitSet::FromWord(pair);
          finding.record.digit = static_cast<std::uint8_t>(x);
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
