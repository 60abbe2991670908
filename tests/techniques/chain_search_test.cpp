// The chain search measures every start of a position at once and searches only the start
// it takes, and passes over grids its quiet memos know to give nothing; searched start by
// start, in order, without the memos, the same position must give the same chain. Compared
// at every position where the stage runs while the stage solves a puzzle (so the memos
// carry over from one position to the next, as in a solve).
#include <gtest/gtest.h>

#include <string>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "model/advanced_texts.h"
#include "model/texts.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"
#include "techniques/advanced_stage.h"
#include "techniques/chain_search.h"

namespace morva {
namespace {

struct ChainKind {
  ChainLinks links;
  RecordKind kind;
};
constexpr ChainKind kKinds[] = {{ChainLinks::kOneDigit, RecordKind::kXChain},
                                {ChainLinks::kBivalueCells, RecordKind::kXYChain},
                                {ChainLinks::kAll, RecordKind::kAlternatingChain}};

class ChainSearchTogether : public ::testing::TestWithParam<const char*> {};

TEST_P(ChainSearchTogether, TakesTheChainOfTheSearchStartByStart) {
  Board board;
  testing::LoadForTheStage(board, testing::AdvancedFixture(GetParam()));
  int positions = 0;
  int chains = 0;
  // Where a pass reaches the stage: both searches on the position before it.
  testing::ForEachStagePosition(board, [&](int pass) {
    const CandidateGrid grid = GridOf(board);
    ++positions;
    for (const ChainKind& k : kKinds) {
      SCOPED_TRACE(::testing::Message()
                   << "pass " << pass << ", kind " << static_cast<int>(k.links));
      Finding together;
      Finding alone;
      const bool found = FindShortestChain(grid, k.links, k.kind, together);
      const bool foundAlone = FindShortestChainStartByStart(grid, k.links, k.kind, alone);
      EXPECT_EQ(found, foundAlone);
      if (found != foundAlone) return false;  // nothing after it can agree
      if (!found) continue;
      ++chains;
      EXPECT_EQ(RecordText(together.record), RecordText(alone.record));
      EXPECT_EQ(together.record, alone.record);
      EXPECT_EQ(together.removals, alone.removals);
    }
    return true;
  });
  EXPECT_GT(positions, 0);
  EXPECT_GT(chains, 0);
}

// Puzzles whose solving by the stage meets chains of every kind, ends in one cell included.
INSTANTIATE_TEST_SUITE_P(AdvancedFixtures, ChainSearchTogether,
                         ::testing::Values("x-chain", "xy-chain", "aic", "aic-one-cell",
                                           "finned-fish", "w-wing"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return testing::FixtureTestName(info.param);
                         });

}  // namespace
}  // namespace morva
