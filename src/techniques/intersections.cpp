#include "techniques/intersections.h"

#include <array>

#include "techniques/block_view.h"
#include "techniques/box_line_reduction.h"
#include "techniques/islands.h"
#include "techniques/pointing_pairs.h"

namespace morva {

namespace {

// Every block is searched, in single-step mode too: an island left by a removal is found in
// the same step that caused it.
void FindIslandsInBlocks(Board& board, const std::array<BlockView, 9>& views,
                         const std::string& prefix) {
  for (const BlockView& view : views) FindIslands(board, view.cells, prefix);
}

}  // namespace

bool FindIntersections(Board& board, PassMode mode) {
  const bool singleStep = mode == SingleStep;
  std::array<BlockView, 9> views{};
  for (int b = 0; b <= 8; ++b) board.CellsOfBlock(b, views[static_cast<std::size_t>(b)].cells);

  const int before = board.CountKnown();
  PointingPairsAndTriples(board, views, singleStep);
  FindIslandsInBlocks(board, views, "Finding islands after PointingPairsAndTriples: ");

  // A single step that has already fixed an answer ends here.
  if (!singleStep || board.CountKnown() == before) {
    BoxLineReduction(board, views, singleStep);
    FindIslandsInBlocks(board, views, "Finding islands after BoxLineReduction: ");
  }
  return board.CountKnown() != before;
}

}  // namespace morva
