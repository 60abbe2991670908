// W-Wing: two cells that do not see each other hold the same two digits x and y, and a
// unit holds y in exactly two cells, one seeing each of them. If the first cell held y, its
// link cell could not, the other link cell would, and the second cell could not: so one of
// the two cells holds x, and a cell that sees both cannot.
#include <bit>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindWWing(const CandidateGrid& grid, Finding& finding) {
  for (int a = 0; a < 81; ++a) {
    const unsigned pair = grid.Of(a);
    if (CountBits(pair) != 2) continue;
    for (int b = a + 1; b < 81; ++b) {
      if (grid.Of(b) != pair || Sees(a, b)) continue;
      const CellSet common = CommonPeers({a, b});
      for (unsigned links = pair; links != 0; links &= links - 1) {
        const int y = std::countr_zero(links);
        const int x = std::countr_zero(pair & ~(1u << y));
        if ((common & grid.Where(x)).Empty()) continue;
        for (int u = 0; u < 27; ++u) {
          const CellSet holders = UnitSet(u) & grid.Where(y);
          if (holders.Count() != 2 || holders.Test(a) || holders.Test(b)) continue;
          int p = holders.First();
          CellSet rest = holders;
          rest.Reset(p);
          int q = rest.First();
          if (!(Sees(p, a) && Sees(q, b))) {
            if (!(Sees(p, b) && Sees(q, a))) continue;
            std::swap(p, q);
          }
          Finding candidate;
          candidate.RemoveFrom(grid, common, x);
          candidate.record =
              UnitRecord(RecordKind::kWWing, kUnitKinds[static_cast<std::size_t>(u / 9)], u % 9);
          candidate.record.p = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(q)};
          candidate.record.digits = DigitSet::FromWord(pair);
          candidate.record.digit = static_cast<std::uint8_t>(x);
          finding = candidate;
          return true;
        }
      }
    }
  }
  return false;
}

}  // namespace morva
