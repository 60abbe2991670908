#include "techniques/used_digit_elimination.h"

#include <array>
#include <utility>

#include "model/texts.h"
#include "techniques/islands.h"
#include "techniques/units.h"

namespace morva {

namespace {
// The resume position counts the kinds 0 (rows) to 2 (blocks); 3 is past the blocks.
constexpr int kKindCount = static_cast<int>(kUnitKinds.size());
}  // namespace

int EliminateUsedDigitsInUnit(Board& board, const UnitCells& cells, UnitKind kind, int unit) {
  // The set is built once, before any change: an answer that a removal below leaves as the
  // only possibility does not join it in this call. Unsolved cells add bit 0, which is
  // never a candidate and never printed.
  DigitSet used;
  for (const Cell* cell : cells) cell->AddAnswerTo(used);

  Record leading = UnitRecord(RecordKind::kUsedDigits, kind, unit);
  leading.digits = used;
  int changed = 0;
  for (Cell* cell : cells) {
    // Most cells are refused (answered, or none of the used digits left): the same test as
    // RemoveCandidates', made here before a note is copied for them.
    if (cell->IsKnown() || (cell->candidates & used) == DigitSet()) continue;
    Record note = leading;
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
  if (unitKind < 0 || unitKind >= kKindCount) unitKind = 0;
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
    // Every unit is known to change nothing: this sweep would run them all to no effect and
    // end after the blocks.
    if (board.memo.usedDigits == QuietMemo::kAllUnits) {
      endKind = kKindCount;
      endUnit = 9;
      after = before;
      break;
    }
    int kind = entryKind;
    int unit = startUnit;
    // The known count at the start of each kind is the count at the end of the one before,
    // and it can only have moved when some cell changed: this pass runs before every unit
    // that the other techniques search, mostly on a board where nothing changes, so the
    // board is walked again only after a change.
    int known = before;
    for (; kind < kKindCount; ++kind) {
      const UnitKind unitKindHere = kUnitKinds[static_cast<std::size_t>(kind)];
      const int kindStart = known;
      bool anyChange = false;
      for (unit = startUnit; unit <= 8; ++unit) {
        // Whether a unit changes depends on its own cells alone: one that changed nothing
        // and has not changed since would change nothing again. The other techniques call
        // this pass before every unit they search, mostly on such units.
        const int u = UnitIndex(unitKindHere, unit);
        const QuietRun run(board.memo.usedDigits, u);
        if (run.Known()) continue;
        // Most units the sweep reaches would change nothing: the unit's counts of digits
        // and answers say so in one look.
        if (board.Bitboards().UnitIsQuiet(u)) {
          run.Remember();
          continue;
        }
        const UnitCells& cells = board.Unit(unitKindHere, unit);
        const int changed = EliminateUsedDigitsInUnit(board, cells, unitKindHere, unit);
        anyChange = anyChange || changed != 0;
        if (changed != 0 && mode == SingleStep) {
          // This unit's islands wait for the next call, which runs the unit again first.
          stopped = true;
          break;
        }
        const bool found =
            FindIslands(board, cells, UnitRecord(RecordKind::kIsland, unitKindHere, unit));
        anyChange = anyChange || found;
        if (found && mode == SingleStep) {
          stopped = true;
          break;
        }
        if (changed == 0 && !found) run.Remember();
      }
      startUnit = 0;
      if (anyChange) known = board.CountKnown();
      if (known != kindStart) board.LogKnownCount();
      if (known == 81 || stopped) break;
    }
    endKind = kind;
    endUnit = unit;

    after = known;
    // A further sweep starts again at the entry kind, from its first unit (startUnit is
    // already 0).
    if (mode == OneSweep || after == before || stopped) break;
  }

  unitKind = endKind;
  unitNumber = endUnit;
  return after != before;
}

}  // namespace morva
