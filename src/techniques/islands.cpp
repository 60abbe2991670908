#include "techniques/islands.h"

#include "model/texts.h"

namespace morva {

bool FindIslands(Board& board, const UnitCells& cells, std::string prefix) {
  bool fixed = false;
  for (int d = 1; d <= 9; ++d) {
    const auto bit = static_cast<std::size_t>(d);
    bool placed = false;
    int count = 0;
    Cell* only = nullptr;
    for (Cell* cell : cells) {
      if (cell->answer == d) placed = true;
      if (cell->candidates.test(bit)) {
        ++count;
        only = cell;
      }
    }
    if (placed || count != 1) continue;
    std::string note = prefix + "this is the only cell with ";
    note += DigitChar(d);
    if (only->SetAnswer(d, note)) {
      board.AppendToLog(note);
      fixed = true;
    }
  }
  return fixed;
}

}  // namespace morva
