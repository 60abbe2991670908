#include "techniques/islands.h"

#include "model/texts.h"

namespace morva {

namespace {

// The digits not placed in the unit that are a candidate of exactly one of its cells, as
// the bits of one word (each cell's candidates read as a word). This pass runs on
// every unit of every sweep, so it looks at each cell once rather than once per digit.
unsigned long IslandDigits(const UnitCells& cells) {
  unsigned long placed = 0;
  unsigned long once = 0;
  unsigned long twice = 0;
  for (const Cell* cell : cells) {
    placed |= 1ul << cell->answer;  // bit 0 for an unsolved cell, which is never a digit
    const unsigned long candidates = DigitWord(cell->candidates);
    twice |= once & candidates;
    once |= candidates;
  }
  return once & ~twice & ~placed & ~1ul;
}

}  // namespace

bool FindIslands(Board& board, const UnitCells& cells, const Record& leading) {
  bool fixed = false;
  unsigned long islands = IslandDigits(cells);
  for (int d = 1; d <= 9 && islands != 0; ++d) {
    if ((islands & (1ul << d)) == 0) continue;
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
    islands = IslandDigits(cells) & ~((2ul << d) - 1);
  }
  return fixed;
}

}  // namespace morva
