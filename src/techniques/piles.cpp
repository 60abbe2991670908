#include "techniques/piles.h"

#include <array>
#include <bit>
#include <utility>

#include "model/texts.h"

namespace morva {

int FindPiles(Board& board, const UnitCells& cells, UnitKind kind, int unit, bool singleStep) {
  // How many unsolved cells may hold each digit, from the unit's counts; read once, so the
  // call's own changes do not update it.
  const CandidateBoards& counts = board.Bitboards();
  const int u = UnitIndex(kind, unit);
  // The digits with exactly n places, for every n: the sizes a Pile is looked for at.
  std::array<DigitSet, 10> digitsByCount{};
  for (int d = 1; d <= 9; ++d) {
    digitsByCount[static_cast<std::size_t>(counts.OpenCount(u, d))].set(
        static_cast<std::size_t>(d));
  }

  int changed = 0;
  bool stopped = false;
  DigitSet digits = EmptyDigitSet();
  DigitSet common = EmptyDigitSet();  // a cell's candidates among the Pile's digits
  for (int n = 2; n <= 7 && !stopped; ++n) {
    // Only when exactly n digits have exactly n places is a Pile of size n looked for.
    digits = digitsByCount[static_cast<std::size_t>(n)];
    if (static_cast<int>(digits.count()) != n) continue;

    Record header = UnitRecord(RecordKind::kPileHeader, kind, unit);
    header.digits = digits;
    std::array<Cell*, 9> pile{};
    int pileSize = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      Cell* cell = cells[i];
      if (cell->IsKnown()) continue;
      common = cell->candidates;
      common &= digits;
      if (static_cast<int>(common.count()) != n) continue;
      pile[static_cast<std::size_t>(pileSize++)] = cell;
      // The place in the unit's order is the cell's unit position.
      header.places = static_cast<std::uint16_t>(header.places | 1u << i);
    }
    if (pileSize != n) continue;

    for (int k = 0; k < pileSize; ++k) {
      Cell* cell = pile[static_cast<std::size_t>(k)];
      if (cell->KeepOnly(digits)) {
        Record note = MakeRecord(RecordKind::kPileExclusion);
        cell->AddNote(note);
        cell->CheckSingle();
        ++changed;
        board.AppendToLog(header);
        board.AppendToLog(note);
        if (singleStep) {
          stopped = true;
          break;
        }
      }
    }
  }
  return changed;
}

}  // namespace morva
