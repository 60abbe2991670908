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
// A block whose islands search (or whole used-digit run) found nothing, and that has not
// changed since, is passed over.
void FindIslandsInBlocks(Board& board, const std::array<BlockView, 9>& views, RecordKind kind) {
  const Record leading = MakeRecord(kind);
  for (std::size_t b = 0; b < views.size(); ++b) {
    const std::size_t u = 18 + b;
    const QuietRun islands(board.memo.islands, static_cast<int>(u));
    if (islands.Known() || QuietRun(board.memo.usedDigits, static_cast<int>(u)).Known()) continue;
    if (!FindIslands(board, views[b].cells, leading)) islands.Remember();
  }
}

}  // namespace

bool FindIntersections(Board& board, PassMode mode) {
  const bool singleStep = mode == SingleStep;
  std::array<BlockView, 9> views{};
  for (int b = 0; b <= 8; ++b)
    views[static_cast<std::size_t>(b)].cells = board.Unit(UnitKind::kBlock, b);

  const int before = board.CountKnown();
  PointingPairsAndTriples(board, views, singleStep);
  FindIslandsInBlocks(board, views, RecordKind::kIslandAfterPointing);

  // A single step that has already fixed an answer ends here.
  if (!singleStep || board.CountKnown() == before) {
    BoxLineReduction(board, views, singleStep);
    FindIslandsInBlocks(board, views, RecordKind::kIslandAfterBoxLine);
  }
  return board.CountKnown() != before;
}

}  // namespace morva
