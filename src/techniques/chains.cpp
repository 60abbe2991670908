#include "techniques/chains.h"

#include <array>

#include "model/texts.h"

namespace morva {

namespace {

// An unsolved cell of the unit as it stood when the search began: the unions are built
// from these copies for the whole call, while removals act on the cell itself.
struct ListedCell {
  Cell* cell;
  int position;  // the place 0..8 in the unit's order
  DigitSet candidates;
};

// Whether RemoveCandidates would take anything from the cell: the note is only worth
// building for a cell that will keep it.
bool WouldLose(const Cell& cell, DigitSet digits) {
  return !cell.IsKnown() && (cell.candidates & digits) != DigitSet();
}

}  // namespace

int FindChains(Board& board, const UnitCells& cells, UnitKind kind, int unit, bool singleStep) {
  std::array<ListedCell, 9> listed{};
  std::size_t k = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]->IsKnown()) listed[k++] = {cells[i], static_cast<int>(i), cells[i]->candidates};
  }
  // Only a cell of at most three candidates can be part of a Chain (a union of two or three
  // digits): the pairs and triples are taken from those alone, in the same order, while
  // every unsolved cell may lose digits.
  std::array<std::size_t, 9> small{};
  std::size_t smallCount = 0;
  for (std::size_t i = 0; i < k; ++i) {
    if (listed[i].candidates.count() <= 3) small[smallCount++] = i;
  }

  int changed = 0;
  bool stopped = false;
  // The unions are rebuilt in place: a unit has up to 84 triples to look at.
  DigitSet pair = EmptyDigitSet();
  DigitSet triple = EmptyDigitSet();
  for (std::size_t sx = 0; sx < smallCount && !stopped; ++sx) {
    const std::size_t x = small[sx];
    for (std::size_t sy = sx + 1; sy < smallCount && !stopped; ++sy) {
      const std::size_t y = small[sy];
      pair = listed[x].candidates;
      pair |= listed[y].candidates;
      if (pair.count() == 2) {
        for (std::size_t j = 0; j < k; ++j) {
          if (j == x || j == y || !WouldLose(*listed[j].cell, pair)) continue;
          Record note = UnitRecord(RecordKind::kChain, kind, unit);
          note.digits = pair;
          note.places =
              static_cast<std::uint16_t>(1u << listed[x].position | 1u << listed[y].position);
          if (listed[j].cell->RemoveCandidates(pair, note)) {
            board.AppendToLog(note);
            ++changed;
            if (singleStep) break;
          }
        }
        // The first Chain of two cells ends the search of this unit, whether or not it
        // removed anything.
        stopped = true;
      }
      // No third cell brings a union of four or more digits back to three.
      if (pair.count() > 3) continue;
      for (std::size_t sz = sy + 1; sz < smallCount && !stopped; ++sz) {
        const std::size_t z = small[sz];
        triple = pair;
        triple |= listed[z].candidates;
        if (triple.count() != 3) continue;
        for (std::size_t j = 0; j < k; ++j) {
          if (j == x || j == y || j == z || !WouldLose(*listed[j].cell, triple)) continue;
          Record note = UnitRecord(RecordKind::kChain, kind, unit);
          note.digits = triple;
          note.places = static_cast<std::uint16_t>(
              1u << listed[x].position | 1u << listed[y].position | 1u << listed[z].position);
          if (listed[j].cell->RemoveCandidates(triple, note)) {
            board.AppendToLog(note);
            ++changed;
            if (singleStep) {
              stopped = true;
              break;
            }
          }
        }
      }
    }
  }
  return changed;
}

}  // namespace morva
