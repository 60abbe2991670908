#include "techniques/piles_and_chains.h"

#include "techniques/chains.h"
#include "techniques/piles.h"
#include "techniques/units.h"
#include "techniques/used_digit_elimination.h"

namespace morva {

namespace {

// The used-digit pass with a resume position of its own, so the board's position (kept for
// single steps) is never touched from here.
bool BringUsedDigitsUpToDate(Board& board, PassMode mode) {
  int kind = 0;
  int unit = 0;
  return EliminateUsedDigits(board, mode, kind, unit);
}

}  // namespace

bool FindPilesAndChains(Board& board, PassMode mode) {
  const bool singleStep = mode == SingleStep;
  for (const UnitKind kind : kUnitKinds) {
    for (int unit = 0; unit <= 8; ++unit) {
      const UnitCells& cells = board.Unit(kind, unit);

      // In single-step mode this is true only when the known count rose (or the board was
      // already complete); a change that only removed candidates lets the unit be searched.
      if (BringUsedDigitsUpToDate(board, mode) && singleStep) return true;

      // Piles and Chains read the unit's cells alone: a unit where both found nothing, and
      // that has not changed since, is passed over.
      const int u = UnitIndex(kind, unit);
      const QuietRun run(board.memo.pilesAndChains, u);
      if (run.Known()) continue;

      const int piles = FindPiles(board, cells, kind, unit, singleStep);
      if (piles != 0) {
        if (singleStep) return true;
        BringUsedDigitsUpToDate(board, mode);
      }
      const int chains = FindChains(board, cells, kind, unit, singleStep);
      if (chains != 0) {
        if (singleStep) return true;
        BringUsedDigitsUpToDate(board, mode);
      }
      if (piles == 0 && chains == 0) run.Remember();
    }
  }
  return false;
}

}  // namespace morva
