#include "techniques/advanced_stage.h"

#include <atomic>

#include "techniques/advanced_techniques.h"
#include "techniques/chain_search.h"

namespace morva {

namespace {

std::atomic<EliminationCheck> theCheck{nullptr};

}  // namespace

void SetEliminationCheck(EliminationCheck check) { theCheck.store(check); }

bool FindFirstAdvanced(const CandidateGrid& grid, Finding& finding) {
  // Cheap and narrow before wide and costly: fish by size, then finned fish, the three
  // wings, colouring, the rectangle, and the chains from one digit to any link.
  return FindFish(grid, 2, finding) || FindFish(grid, 3, finding) || FindFish(grid, 4, finding) ||
         FindFinnedFish(grid, finding) || FindXYWing(grid, finding) || FindXYZWing(grid, finding) ||
         FindWWing(grid, finding) || FindSimpleColouring(grid, finding) ||
         FindUniqueRectangle(grid, finding) || FindChains(grid, finding);
}

bool FindAdvanced(Board& board) {
  const CandidateGrid grid = GridOf(board);
  Finding finding;
  if (!FindFirstAdvanced(grid, finding)) return false;
  if (const EliminationCheck check = theCheck.load()) check(board, finding);
  bool changed = false;
  // Only the cells with removals are touched: a finding removes from a few cells.
  for (std::size_t i = 0; i < finding.removals.size(); ++i) {
    const unsigned removals = finding.removals[i];
    if (removals == 0) continue;
    Record note = finding.record;
    if (!board.Cells()[i]->RemoveCandidates(DigitSet::FromWord(removals), note)) continue;
    board.AppendToLog(note);
    changed = true;
  }
  return changed;
}

}  // namespace morva
