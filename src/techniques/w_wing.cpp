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
  // Each digit's conjugate units, found the first time a pair of cells asks for them; and,
  // for wings of cells that did not change, the conjugate units that lost places of the
  // digit (bit u for unit u) and the cells that see one of their two cells.
  std::array<ConjugateUnits, 10> conjugates;
  std::array<std::uint32_t, 10> newUnits{};
  std::array<CellSet, 10> nearNew;
  unsigned known = 0;
  unsigned knownNew = 0;
  const auto unitsOf = [&](int y) -> const ConjugateUnits& {
    const auto d = static_cast<std::size_t>(y);
    if ((known >> y & 1u) == 0) {
      conjugates[d] = ConjugatesOf(grid, y);
      known |= 1u << y;
    }
    return conjugates[d];
  };
  const auto newUnitsOf = [&](int y) {
    const auto d = static_cast<std::size_t>(y);
    if ((knownNew >> y & 1u) == 0) {
      knownNew |= 1u << y;
      std::uint32_t touched = 0;
      scope.lost[d].ForEach([&](int cell) {
        touched |= 1u << RowOf(cell) | 1u << (9 + ColumnOf(cell)) | 1u << (18 + BlockOf(cell));
      });
      for (; touched != 0; touched &= touched - 1) {
        const int u = std::countr_zero(touched);
        CellSet two = grid.Where(y) & UnitSet(u);
        if (two.Count() != 2) continue;
        newUnits[d] |= 1u << u;
        const int p = two.First();
        two.Reset(p);
        nearNew[d] |= Peers(p) | Peers(two.First());
      }
    }
    return newUnits[d];
  };
  // The wing found: its record, and x removed from the cells that see both cells.
  const auto wing = [&](int a, int b, unsigned pair, int x, int u, int p, int q,
                        const CellSet& common) {
    finding = Finding();
    finding.RemoveFrom(grid, common, x);
    finding.record =
        UnitRecord(RecordKind::kWWing, kUnitKinds[static_cast<std::size_t>(u / 9)], u % 9);
    finding.record.p = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                        static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q)};
    finding.record.digits = DigitSet::FromWord(pair);
    finding.record.digit = static_cast<std::uint8_t>(x);
    memo.Remember(grid, a);
  };
  // p sees a and q sees b, or the other way round (then swapped); neither is a or b.
  const auto joins = [](int a, int b, int& p, int& q) {
    if (p == a || p == b || q == a || q == b) return false;
    if (Sees(p, a) && Sees(q, b)) return true;
    if (!(Sees(p, b) && Sees(q, a))) return false;
    std::swap(p, q);
    return true;
  };
  // The first cells to look at: any not settled, any changed, any with a changed twin, any
  // that sees a cell of a new link unit (what the test in the loop below lets through).
  CellSet starts = grid.pairs;
  if (!scope.settled.Empty()) {
    const CellSet freshPairs = grid.pairs & scope.fresh;
    CellSet near = grid.pairs.Without(scope.settled) | freshPairs;
    for (int y = 1; y <= 9; ++y) {
      if (newUnitsOf(y) != 0) near |= nearNew[static_cast<std::size_t>(y)];
    }
    freshPairs.ForEach([&](int cell) {
      const unsigned twin = grid.Of(cell);
      near |= grid.pairs & grid.Where(std::countr_zero(twin)) &
              grid.Where(std::countr_zero(twin & (twin - 1)));
    });
    starts &= near;
  }
  for (CellSet cells = starts; !cells.Empty();) {
    const int a = cells.First();
    cells.Reset(a);
    const unsigned pair = grid.Of(a);
    const bool freshA = !scope.settled.Test(a) || scope.fresh.Test(a);
    const int low = std::countr_zero(pair);
    const int high = std::countr_zero(pair & (pair - 1));
    // The later cells with the same two digits that do not see the first.
    const CellSet twins = (grid.pairs & grid.Where(low) & grid.Where(high)).Without(Peers(a));
    if (!freshA && (twins & scope.fresh).Empty()) {
      // Only a new link unit can join a to a twin, and a sees one of its cells.
      newUnitsOf(low);
      newUnitsOf(high);
      if (!(nearNew[static_cast<std::size_t>(low)] | nearNew[static_cast<std::size_t>(high)])
               .Test(a)) {
        continue;
      }
    }
    for (CellSet rest = twins; !rest.Empty();) {
      const int b = rest.First();
      rest.Reset(b);
      if (b <= a) continue;
      const bool freshCells = freshA || scope.fresh.Test(b);
      if (!freshCells && newUnitsOf(low) == 0 && newUnitsOf(high) == 0) continue;
      const CellSet common = CommonPeers({a, b});
      for (unsigned links = pair; links != 0; links &= links - 1) {
        const int y = std::countr_zero(links);
        const int x = std::countr_zero(pair & ~(1u << y));
        if ((common & grid.Where(x)).Empty()) continue;
        if (freshCells) {
          const ConjugateUnits& units = unitsOf(y);
          for (int k = 0; k < units.count; ++k) {
            const auto& [u, first, second] = units.units[static_cast<std::size_t>(k)];
            int p = first;
            int q = second;
            if (!joins(a, b, p, q)) continue;
            wing(a, b, pair, x, u, p, q, common);
            return true;
          }
        } else {
          for (std::uint32_t us = newUnitsOf(y); us != 0; us &= us - 1) {
            const int u = std::countr_zero(us);
            CellSet two = grid.Where(y) & UnitSet(u);
            int p = two.First();
            two.Reset(p);
            int q = two.First();
            if (!joins(a, b, p, q)) continue;
            wing(a, b, pair, x, u, p, q, common);
            return true;
          }
        }
      }
    }
  }
  memo.Remember(grid, 81);
  return false;
}

}  // namespace morva
