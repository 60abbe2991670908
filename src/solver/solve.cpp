#include "solver/solve.h"

#include "model/rule_check.h"
#include "solver/two_digit_trial.h"
#include "techniques/advanced_stage.h"
#include "techniques/intersections.h"
#include "techniques/piles_and_chains.h"
#include "techniques/used_digit_elimination.h"

namespace morva {

bool SolveAll(Board& board) {
  // A full grid is left as it stands; it is solved only if no digit clashes.
  if (board.CountKnown() == 81) return IsSolvedGrid(board);

  // Progress is judged by candidate counts against the start of the pass, not by what the
  // techniques report: after any change the pass starts over with the cheapest technique.
  // Candidates are only ever removed (a trial without a verdict puts everything back), so
  // every pass that changes something brings the board closer to its end.
  while (SolvePass(board) != kNoTechnique) {
  }
  // Givens that clash can still fill the grid: that is no solution.
  return IsSolvedGrid(board);
}

TechniqueIndex SolvePass(Board& board) {
  board.RememberAllCandidates();
  int kind = 0;
  int unit = 0;
  EliminateUsedDigits(board, Repeat, kind, unit);
  if (board.AnyChanged()) return kUsedDigits;
  FindPilesAndChains(board, Repeat);
  if (board.AnyChanged()) return kPilesAndChains;
  FindIntersections(board, Repeat);
  if (board.AnyChanged()) return kIntersections;
  if (board.advancedStage && FindAdvanced(board)) return kAdvanced;
  TestTwoDigitCells(board);
  if (board.AnyChanged()) return kTwoDigitTrial;
  return kNoTechnique;
}

void SolveStep(Board& board, std::vector<int>& changedCells, bool untilAnswer) {
  board.ClearLog();
  bool trialDone = false;
  const int knownAtStart = board.CountKnown();
  // The reference for every test below and for the cells reported at the end.
  board.RememberAllCandidates();
  // Every step begins its used-digit sweep at row 1; within the step each call goes on
  // where the previous one stopped.
  board.resumeKind = 0;
  board.resumeUnit = 0;

  for (;;) {
    const int changedAtPassStart = board.CountChanged();
    const std::uint64_t changesAtPassStart = board.Tally().changes;

    EliminateUsedDigits(board, SingleStep, board.resumeKind, board.resumeUnit);
    if (untilAnswer) {
      if (board.CountKnown() != knownAtStart) break;
    } else if (board.AnyChanged()) {
      break;
    }

    if (FindPilesAndChains(board, SingleStep)) {
      if (!untilAnswer || board.CountKnown() != knownAtStart) break;
    }
    if (FindIntersections(board, SingleStep)) {
      if (!untilAnswer || board.CountKnown() != knownAtStart) break;
    }
    // The advanced stage only after a pass in which nothing else changed, one pattern at a
    // time, as any technique's first change ends a SINGLE STEP.
    const bool quiet = board.Tally().changes == changesAtPassStart;
    if (board.advancedStage && quiet && FindAdvanced(board)) {
      if (!untilAnswer || board.CountKnown() != knownAtStart) break;
      continue;
    }
    if (!untilAnswer) break;

    // A pass whose removals only hit cells already changed in this step counts as no
    // progress; then the trial gets its one chance, and a second such pass ends the step.
    if (board.CountChanged() != changedAtPassStart) continue;
    // With the stage on, a pass that removed anything is followed by another, so that the
    // stage has its turn on a quiet pass before any trial.
    if (board.advancedStage && !quiet) continue;
    if (trialDone) break;
    trialDone = true;
    TestTwoDigitCells(board);
  }

  changedCells.clear();
  board.CollectChanged(changedCells);
}

void InitialPass(Board& board, std::vector<int>& changedCells) {
  board.RememberAllCandidates();
  // A resume position of its own: the board's belongs to the stepping commands.
  int kind = 0;
  int unit = 0;
  EliminateUsedDigits(board, OneSweep, kind, unit);
  changedCells.clear();
  board.CollectChanged(changedCells);
}

}  // namespace morva
