#include "techniques/islands.h"

#include "model/texts.h"

namespace morva {

namespace {

// The unit a board's unit table holds these cells for (rows 0..8, columns 9..17, blocks
// 18..26): the first and last cell share a row, a column, or neither.
int UnitOf(const UnitCells& cells) {
  const Cell& first = *cells.front();
  const Cell& last = *cells.back();
  if (first.row == last.row) return first.row;
  if (first.column == last.column) return 9 + first.column;
  return 18 + first.block;
}

}  // namespace

bool FindIslands(Board& board, const UnitCells& cells, const Record& leading) {
  // The digits not placed in the unit that are a candidate of exactly one of its cells,
  // from the unit's counts: this pass runs on every unit of every sweep that changed.
  const CandidateBoards& counts = board.Bitboards();
  const int u = UnitOf(cells);
  bool fixed = false;
  unsigned islands = counts.IslandDigits(u);
  for (int d = 1; d <= 9 && islands != 0; ++d) {
    if ((islands & (1u << d)) == 0) continue;
    Cell* only = nullptr;
    for (Cell* cell : cells) {
      if (cell->candidates.test(static_cast<std::size_t>(d))) only = cell;
    }
    Record note = leading;
    note.digit = static_cast<std::uint8_t>(d);
    if (only->SetAnswer(d, note)) {
      board.AppendToLog(note);
      fixed = true;
    }
    // The new answer narrowed its cell to one digit, which can leave a later digit with a
    // single place: the digits still to come are judged on the unit as it is now.
    islands = counts.IslandDigits(u) & ~((2u << d) - 1);
  }
  return fixed;
}

}  // namespace morva
