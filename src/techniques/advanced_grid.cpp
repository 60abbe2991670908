#include "techniques/advanced_grid.h"

namespace morva {

const Geometry& TheGeometry() {
  static const Geometry geometry = [] {
    Geometry g;
    for (int i = 0; i < 9; ++i) {
      for (int k = 0; k < 9; ++k) {
        const int row = 9 * i + k;
        const int column = i + 9 * k;
        const int block = (i / 3) * 27 + (i % 3) * 3 + (k / 3) * 9 + k % 3;
        g.unitCells[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(row);
        g.unitCells[static_cast<std::size_t>(9 + i)][static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(column);
        g.unitCells[static_cast<std::size_t>(18 + i)][static_cast<std::size_t>(k)] =
            static_cast<std::uint8_t>(block);
      }
    }
    for (std::size_t u = 0; u < 27; ++u) {
      for (const std::uint8_t cell : g.unitCells[u]) g.unitSet[u].Set(cell);
    }
    for (int cell = 0; cell < 81; ++cell) {
      const auto unit = [&g](int u) { return g.unitSet[static_cast<std::size_t>(u)]; };
      CellSet peers = unit(RowOf(cell)) | unit(9 + ColumnOf(cell)) | unit(18 + BlockOf(cell));
      peers.Reset(cell);
      g.peers[static_cast<std::size_t>(cell)] = peers;
    }
    return g;
  }();
  return geometry;
}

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
