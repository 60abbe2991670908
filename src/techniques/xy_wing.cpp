// XY-Wing: a pivot with two digits x, y sees two wings with x, z and y, z. Whichever digit
// the pivot takes, one wing holds z, so a cell that sees both wings cannot.
#include <bit>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindXYWing(const CandidateGrid& grid, Finding& finding) {
  for (int pivot = 0; pivot < 81; ++pivot) {
    const unsigned xy = grid.Of(pivot);
    if (CountBits(xy) != 2) continue;
    const int x = std::countr_zero(xy);
    const int y = std::countr_zero(xy & (xy - 1));
    bool found = false;
    Peers(pivot).ForEach([&](int first) {
      if (found) return;
      const unsigned xz = grid.Of(first);
      if (CountBits(xz) != 2 || (xz >> x & 1u) == 0 || (xz >> y & 1u) != 0) return;
      const int z = std::countr_zero(xz & ~(1u << x));
      const unsigned yz = 1u << y | 1u << z;
      Peers(pivot).ForEach([&](int second) {
        if (found || second == first || grid.Of(second) != yz) return;
        Finding candidate;
        if (!candidate.RemoveFrom(grid, CommonPeers({first, second}), z)) return;
        candidate.record = MakeRecord(RecordKind::kXYWing);
        candidate.record.p = {static_cast<std::uint8_t>(pivot), static_cast<std::uint8_t>(first),
                              static_cast<std::uint8_t>(second), 0};
        candidate.record.digits = DigitSet::FromWord(xy);
        candidate.record.digit = static_cast<std::uint8_t>(z);
        finding = candidate;
        found = true;
      });
    });
    if (found) return true;
  }
  return false;
}

}  // namespace morva
