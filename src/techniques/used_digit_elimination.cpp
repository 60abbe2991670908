#include "techniques/used_digit_elimination.h"

#include "model/texts.h"
#include "techniques/islands.h"
#include "techniques/units.h"

namespace morva {

int EliminateUsedDigitsInUnit(Board& board, const UnitCells& cells, const std::string& prefix) {
  // The set is built once, before any change: an answer that a removal below leaves as the
  // only possibility does not join it in this call. Unsolved cells add bit 0, which is
  // never a candidate and never printed.
  DigitSet used = EmptyDigitSet();
  for (const Cell* cell : cells) cell->AddAnswerTo(used);

  int changed = 0;
  for (Cell* cell : cells) {
    std::string note = prefix;
    FormatDigits(note, used);
    if (cell->RemoveCandidates(used, note)) {
      board.AppendToLog(note);
      ++changed;
    }
  }
  return changed;
}

bool EliminateUsedDigits(Board& board, PassMode mode, int& unitKind, int& unitNumber) {
  // A position that names no unit starts again at the first one. Negative values are
  // treated like values past the end, so no lookup is ever made for a unit that does not
  // exist.
  if (unitKind < kRowUnit || unitKind > kBlockUnit) unitKind = kRowUnit;
  if (!Board::IsUnitNumber(unitNumber)) unitNumber = 0;
  const int entryKind = unitKind;
  int startUnit = unitNumber;

  // Where the pass ended; a board complete on entry runs no sweep and ends at the start.
  int endKind = 0;
  int endUnit = 0;
  bool stopped = false;
  int before = 0;
  int after = 0;  // counts as 0 before the first sweep
  for (;;) {
    before = board.CountKnown();
    if (before == 81) break;

    int kind = entryKind;
    int unit = startUnit;
    for (; kind <= kBlockUnit; ++kind) {
      const int kindStart = board.CountKnown();
      for (unit = startUnit; unit <= 8; ++unit) {
        UnitCells cells{};
        FetchUnit(board, kind, unit, cells);
        const std::string name = UnitName(kind, unit);
        const int changed =
            EliminateUsedDigitsInUnit(board, cells, "Digits already used in " + name + ": ");
        if (changed != 0 && mode == SingleStep) {
          // This unit's islands wait for the next call, which runs the unit again first.
          stopped = true;
          break;
        }
        if (FindIslands(board, cells, "Islands in " + name + ": ") && mode == SingleStep) {
          stopped = true;
          break;
        }
      }
      startUnit = 0;
      if (board.CountKnown() != kindStart) board.LogKnownCount();
      if (board.CountKnown() == 81 || stopped) break;
    }
    endKind = kind;
    endUnit = unit;

    after = board.CountKnown();
    // A further sweep starts again at the entry kind, from its first unit (startUnit is
    // already 0).
    if (mode == OneSweep || after == before || stopped) break;
  }

  unitKind = endKind;
  unitNumber = endUnit;
  return after != before;
}

}  // namespace morva
