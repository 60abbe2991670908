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
  const std::vector<std::string> lines =
      testing::ReadPuzzleSet(std::string(MORVA_FIXTURES_DIR) + "/advanced/" + GetParam() + ".txt");
  ASSERT_FALSE(lines.empty());
  Board board;
  board.advancedStage = true;
  LoadPuzzleIntoBoard(board, ParsePuzzleText(lines[0].data(), lines[0].size()));
  std::vector<int> changed;
  InitialPass(board, changed);
  int positions = 0;
  int chains = 0;
  for (int pass = 0; pass < 1000; ++pass) {
    board.SaveAll();
    const TechniqueIndex technique = SolvePass(board);
    if (technique == kNoTechnique) break;
    if (technique == kUsedDigits || technique == kPilesAndChains || technique == kIntersections) {
      continue;
    }
    // Where the pass reached the stage: both searches on the position before it.
    board.RestoreAll();
    const CandidateGrid grid = GridOf(board);
    ++positions;
    for (const ChainKind& k : kKinds) {
      SCOPED_TRACE(::testing::Message()
                   << "pass " << pass << ", kind " << static_cast<int>(k.links));
      Finding together;
      Finding alone;
      const bool found = FindShortestChain(grid, k.links, k.kind, together);
      ASSERT_EQ(found, FindShortestChainStartByStart(grid, k.links, k.kind, alone));
      if (!found) continue;
      ++chains;
      EXPECT_EQ(RecordText(together.record), RecordText(alone.record));
      EXPECT_EQ(together.record, alone.record);
      EXPECT_EQ(together.removals, alone.removals);
    }
    if (SolvePass(board) == kNoTechnique) break;
  }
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
