#include "solver/two_digit_trial.h"

#include "techniques/intersections.h"
#include "techniques/piles_and_chains.h"
#include "techniques/used_digit_elimination.h"

namespace morva {

namespace {

/// The trial's log record for this cell and its two digits.
Record TrialMessage(const Cell& cell, int first, int second) {
  Record message = MakeRecord(RecordKind::kTrialSame);
  message.p = {static_cast<std::uint8_t>(cell.index), static_cast<std::uint8_t>(first),
               static_cast<std::uint8_t>(second), 0};
  return message;
}

/// Assumes `digit` in the cell, solves as far as the techniques go and reports whether that
/// left some unsolved cell without any candidate. The board is not restored here.
bool BranchContradicts(Board& board, Cell& cell, int digit) {
  Record note = MakeRecord(RecordKind::kTesting);
  cell.SetAnswer(digit, note);
  SolveBranch(board);
  return board.AnyContradiction();
}

/// The wrong digit is known: log why, put the board back and give the cell the other digit.
void Decide(Board& board, Cell& cell, Record message, int wrong, int right) {
  message.kind = RecordKind::kTrialContradiction;
  message.digit = static_cast<std::uint8_t>(wrong);
  board.AppendToLog(message);
  board.RestoreAll();
  Record note = MakeRecord(RecordKind::kContradiction);
  // The restored cell still holds both digits, so this is never refused.
  cell.SetAnswer(right, note);
  board.AppendToLog(note);
}

}  // namespace

void TestTwoDigitCells(Board& board) {
  for (Cell* cell : board.Cells()) {
    if (cell->IsKnown() || cell->candidates.count() != 2) continue;

    board.SaveAll();
    const int first = static_cast<int>(cell->candidates.find_first());
    const int second = static_cast<int>(
        DigitSet(cell->candidates).reset(static_cast<std::size_t>(first)).find_first());
    const Record message = TrialMessage(*cell, first, second);

    if (BranchContradicts(board, *cell, first)) {
      Decide(board, *cell, message, first, second);
      return;
    }
    board.RestoreAll();
    board.SaveAll();
    if (BranchContradicts(board, *cell, second)) {
      Decide(board, *cell, message, second, first);
      return;
    }
    // Both digits held up: nothing learnt, so no answer from either branch survives. The
    // branches' log lines stay, ahead of this message.
    board.AppendToLog(message);
    board.RestoreAll();
  }
}

void SolveBranch(Board& board) {
  // Only a change in the number of answers starts the pass over; the used-digit
  // elimination runs first and last so that a late answer is propagated before judging.
  int count = board.CountKnown();
  for (;;) {
    const int start = count;
    int kind = 0;
    int unit = 0;
    EliminateUsedDigits(board, Repeat, kind, unit);
    count = board.CountKnown();
    if (count != start) continue;

    FindPilesAndChains(board, Repeat);
    count = board.CountKnown();
    if (count != start) continue;

    FindIntersections(board, Repeat);
    count = board.CountKnown();
    if (count != start) continue;

    kind = 0;
    unit = 0;
    EliminateUsedDigits(board, Repeat, kind, unit);
    count = board.CountKnown();
    if (count != start) continue;
    return;
  }
}

}  // namespace morva
