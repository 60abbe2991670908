#include "techniques/advanced_grid.h"

namespace morva {

CandidateGrid GridOf(const Board& board) {
  CandidateGrid grid;
  std::array<unsigned, 27> used{};
  for (const Cell* cell : board.Cells()) {
    if (cell->answer == 0) continue;
    const unsigned bit = 1u << cell->answer;
    used[static_cast<std::size_t>(cell->row)] |= bit;
    used[static_cast<std::size_t>(9 + cell->column)] |= bit;
    used[static_cast<std::size_t>(18 + cell->block)] |= bit;
  }
  for (const Cell* cell : board.Cells()) {
    if (cell->answer != 0) continue;
    const unsigned blocked = used[static_cast<std::size_t>(cell->row)] |
                             used[static_cast<std::size_t>(9 + cell->column)] |
                             used[static_cast<std::size_t>(18 + cell->block)];
    const unsigned word = static_cast<unsigned>(cell->candidates.to_ulong()) & 0x3FEu & ~blocked;
    grid.candidates[static_cast<std::size_t>(cell->index)] = word;
    if (CountBits(word) == 2) grid.pairs.Set(cell->index);
    for (unsigned w = word; w != 0; w &= w - 1) {
      const auto digit = static_cast<std::size_t>(std::countr_zero(w));
      grid.where[digit].Set(cell->index);
      grid.rows[digit][static_cast<std::size_t>(cell->row)] |=
          static_cast<std::uint16_t>(1u << cell->column);
      grid.columns[digit][static_cast<std::size_t>(cell->column)] |=
          static_cast<std::uint16_t>(1u << cell->row);
    }
  }
  return grid;
}

CellSet CommonPeers(std::initializer_list<int> cells) {
  CellSet common;
  bool first = true;
  for (const int cell : cells) {
    common = first ? Peers(cell) : common & Peers(cell);
    first = false;
  }
  for (const int cell : cells) common.Reset(cell);
  return common;
}

}  // namespace morva
