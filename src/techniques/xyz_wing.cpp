// XYZ-Wing: a pivot with three digits x, y, z sees two wings with x, z and y, z. Whichever
// digit the pivot takes, the pivot or a wing holds z, so a cell that sees all three cannot.
#include <bit>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindXYZWing(const CandidateGrid& grid, Finding& finding) {
  // Wings by pivot; where the last search found nothing, only a wing with a changed cell
  // can remove anything (QuietGrid).
  thread_local QuietGrid memo;
  const QuietGrid::Scope scope = memo.ScopeOf(grid);
  const CellSet freshPairs = scope.fresh & grid.pairs;
  // A settled pivot is looked at only if it or a wing it sees is fresh.
  const CellSet near = scope.fresh | scope.changes.nearFreshPairs;
  for (CellSet pivots = (near | kCells.Without(scope.settled)) & grid.triples; !pivots.Empty();) {
    const int pivot = pivots.First();
    pivots.Reset(pivot);
    const unsigned xyz = grid.Of(pivot);
    const bool settled = scope.settled.Test(pivot);
    const bool freshPivot = !settled || scope.fresh.Test(pivot);
    for (unsigned zs = xyz; zs != 0; zs &= zs - 1) {
      const int z = std::countr_zero(zs);
      const unsigned rest = xyz & ~(1u << z);
      const unsigned xz = (rest & (~rest + 1)) | 1u << z;
      const unsigned yz = (rest & (rest - 1)) | 1u << z;
      bool found = false;
      // Each wing holds z and one of the pivot's other two digits, and nothing else.
      const CellSet wings = Peers(pivot) & grid.pairs & grid.Where(z);
      (wings & grid.Where(std::countr_zero(xz & ~(1u << z)))).ForEach([&](int first) {
        const bool freshFirst = freshPivot || freshPairs.Test(first);
        (wings & grid.Where(std::countr_zero(yz & ~(1u << z)))).ForEach([&](int second) {
          if (found || !(freshFirst || freshPairs.Test(second))) return;
          found = WingFinding(grid, RecordKind::kXYZWing, pivot, first, second, xyz, z,
                              CommonPeers({pivot, first, second}), finding);
        });
      });
      if (found) {
        memo.Remember(scope, pivot);
        return true;
      }
    }
  }
  memo.Remember(scope, 81);
  return false;
}

}  // namespace morva
