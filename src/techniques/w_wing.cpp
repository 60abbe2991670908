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
  // which of them lost places of the digit (bit k for the k-th).
  std::array<ConjugateUnits, 10> conjugates;
  std::array<std::uint32_t, 10> newLinks{};
  unsigned known = 0;
  const auto unitsOf = [&](int y) -> const ConjugateUnits& {
    const auto d = static_cast<std::size_t>(y);
    if ((known >> y & 1u) == 0) {
      conjugates[d] = ConjugatesOf(grid, y);
      known |= 1u << y;
      const CellSet& lost = scope.lost[d];
      if (!lost.Empty()) {
        for (int k = 0; k < conjugates[d].count; ++k) {
          if (!(UnitSet(conjugates[d].units[static_cast<std::size_t>(k)][0]) & lost).Empty()) {
            newLinks[d] |= 1u << k;
          }
        }
      }
    }
    return conjugates[d];
  };
  for (CellSet cells = grid.pairs; !cells.Empty();) {
    const int a = cells.First();
    cells.Reset(a);
    const unsigned pair = grid.Of(a);
    const bool freshA = !scope.settled.Test(a) || scope.fresh.Test(a);
    const int low = std::countr_zero(pair);
    const int high = std::countr_zero(pair & (pair - 1));
    // The later cells with the same two digits that do not see the first.
    const CellSet twins = (grid.pairs & grid.Where(low) & grid.Where(high)).Without(Peers(a));
    for (CellSet rest = twins; !rest.Empty();) {
      const int b = rest.First();
      rest.Reset(b);
      if (b <= a) continue;
      const bool freshCells = freshA || scope.fresh.Test(b);
      // Which of the digits' link units are to be looked at.
      const auto linksOf = [&](int y) -> std::uint32_t {
        if (!freshCells && scope.lost[static_cast<std::size_t>(y)].Empty()) return 0;
        const ConjugateUnits& units = unitsOf(y);
        return freshCells ? (std::uint32_t{1} << units.count) - 1
                          : newLinks[static_cast<std::size_t>(y)];
      };
      if (!freshCells && linksOf(low) == 0 && linksOf(high) == 0) continue;
      const CellSet common = CommonPeers({a, b});
      for (unsigned links = pair; links != 0; links &= links - 1) {
        const int y = std::countr_zero(links);
        const int x = std::countr_zero(pair & ~(1u << y));
        if ((common & grid.Where(x)).Empty()) continue;
        const std::uint32_t look = linksOf(y);
        const ConjugateUnits& units = conjugates[static_cast<std::size_t>(y)];
        for (std::uint32_t ks = look; ks != 0; ks &= ks - 1) {
          const auto& [u, first, second] =
              units.units[static_cast<std::size_t>(std::countr_zero(ks))];
          int p = first;
          int q = second;
          if (p == a || p == b || q == a || q == b) continue;
          if (!(Sees(p, a) && Sees(q, b))) {
            if (!(Sees(p, b) && Sees(q, a))) continue;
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
          memo.Remember(grid, a);
          return true;
        }
      }
    }
  }
  memo.Remember(grid, 81);
  return false;
}

}  // namespace morva
