// XY-Wing: a pivot with two digits x, y sees two wings with x, z and y, z. Whichever digit
// the pivot takes, one wing holds z, so a cell that sees both wings cannot.
#include <bit>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindXYWing(const CandidateGrid& grid, Finding& finding) {
  // Wings by pivot; where the last search found nothing, only a wing with a changed cell
  // can remove anything (QuietGrid).
  thread_local QuietGrid memo;
  const QuietGrid::Scope scope = memo.ScopeOf(grid);
  const CellSet fresh = scope.fresh & grid.pairs;
  // A settled pivot is looked at only if it or a wing it sees is fresh; a wing shares
  // exactly one of its two digits with the pivot.
  CellSet near = fresh;
  if (!scope.settled.Empty()) {
    fresh.ForEach([&](int wing) {
      const unsigned pair = grid.Of(wing);
      const CellSet& one = grid.Where(std::countr_zero(pair));
      const CellSet& other = grid.Where(std::countr_zero(pair & (pair - 1)));
      near |= Peers(wing) & (one.Without(other) | other.Without(one));
    });
  }
  const CellSet pivots = grid.pairs.Without(scope.settled.Without(near));
  int at = 81;
  // The pivot and both wings hold two digits each.
  pivots.ForEach([&](int pivot) {
    if (at != 81) return;
    const CellSet wings = Peers(pivot) & grid.pairs;
    const bool freshPivot = !scope.settled.Test(pivot) || fresh.Test(pivot);
    const unsigned xy = grid.Of(pivot);
    const int x = std::countr_zero(xy);
    const int y = std::countr_zero(xy & (xy - 1));
    // The first wing holds x and not y; the second y and the first wing's other digit z.
    (wings & grid.Where(x)).Without(grid.Where(y)).ForEach([&](int first) {
      if (at != 81) return;
      const bool freshFirst = freshPivot || fresh.Test(first);
      const int z = std::countr_zero(grid.Of(first) & ~(1u << x));
      const CellSet seconds = wings & grid.Where(y) & grid.Where(z);
      (freshFirst ? seconds : seconds & fresh).ForEach([&](int second) {
        if (at != 81) return;
        if (WingFinding(grid, RecordKind::kXYWing, pivot, first, second, xy, z,
                        CommonPeers({first, second}), finding)) {
          at = pivot;
        }
      });
    });
  });
  memo.Remember(scope, at);
  return at != 81;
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
