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
        if (!WingFinding(grid, RecordKind::kXYWing, pivot, first, second, xy, z,
                         CommonPeers({first, second}), finding)) {
          return;
        }
        found = true;
      });
    });
    if (found) return true;
  }
  return false;
}

bool WingFinding(const CandidateGrid& grid, RecordKind kind, int pivot, int first, int second,
                 unsigned pivotDigits, int z, const CellSet& targets, Finding& finding) {
  if ((targets & grid.Where(z)).Empty()) return false;
  finding = Finding();
  finding.RemoveFrom(grid, targets, z);
  finding.record = MakeRecord(kind);
  finding.record.p = {static_cast<std::uint8_t>(pivot), static_cast<std::uint8_t>(first),
                      static_cast<std::uint8_t>(second), 0};
  finding.record.digits = DigitSet::FromWord(pivotDigits);
  finding.record.digit = static_cast<std::uint8_t>(z);
  return true;
}

}  // namespace morva
