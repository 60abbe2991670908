// The advanced stage technique by technique: each on a puzzle of its own (tests/fixtures/
// advanced/, made by `generate --needs`), solved until the technique first finds something.
// The pattern's text, that every removal leaves the solution, and that the stage as a whole
// finishes the puzzle without the trial.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "model/advanced_texts.h"
#include "model/techniques_guide.h"
#include "model/texts.h"
#include "rating/exact_solver.h"
#include "rating/rating.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"
#include "techniques/advanced_stage.h"
#include "techniques/advanced_techniques.h"

namespace morva {
namespace {

using Finder = std::function<bool(const CandidateGrid&, Finding&)>;

struct TechniqueCase {
  const char* fixture;  // tests/fixtures/advanced/NAME.txt
  Finder find;
  AdvancedFamily family;
  const char* text;  // the first finding's sentence
};

GridDigits FixtureGivens(const std::string& name) {
  const std::string puzzle = testing::AdvancedFixture(name);
  return ParsePuzzleText(puzzle.data(), puzzle.size());
}

class Technique : public ::testing::TestWithParam<TechniqueCase> {};

TEST_P(Technique, FindsItsPatternAndKeepsTheSolution) {
  const TechniqueCase& c = GetParam();
  const GridDigits givens = FixtureGivens(c.fixture);
  GridDigits solution{};
  ASSERT_EQ(CountSolutions(givens, 2, &solution), 1) << c.fixture;

  Board board;
  testing::LoadForTheStage(board, testing::AdvancedFixture(c.fixture));
  Finding finding;
  // Pass by pass, looking where the stage looks: wherever a pass gets past the
  // intersections (it then reaches the stage, the trial or its end), the board is put back
  // as it was before the pass and the stage asked what it would do there.
  bool found = false;
  bool foundAlone = false;
  testing::ForEachStagePosition(board, [&](int) {
    // The stage's own choice, taken when it is of this family; the technique alone finds
    // the same pattern there.
    if (!FindFirstAdvanced(GridOf(board), finding) ||
        AdvancedFamilyOf(finding.record) != static_cast<int>(c.family)) {
      return true;
    }
    found = true;
    Finding alone;
    foundAlone = c.find(GridOf(board), alone);
    if (foundAlone) {
      EXPECT_EQ(alone.record, finding.record);
      EXPECT_EQ(alone.removals, finding.removals);
    }
    return false;
  });
  ASSERT_TRUE(!found || foundAlone) << c.fixture << ": the technique alone finds nothing";
  ASSERT_TRUE(found) << c.fixture;
  EXPECT_EQ(AdvancedFamilyOf(finding.record), static_cast<int>(c.family));
  EXPECT_EQ(RecordText(finding.record), c.text);
  const CandidateGrid grid = GridOf(board);
  ASSERT_TRUE(finding.Any());
  for (int cell = 0; cell < 81; ++cell) {
    const unsigned removals = finding.removals[static_cast<std::size_t>(cell)];
    if (removals == 0) continue;
    EXPECT_EQ(removals & ~grid.Of(cell), 0u) << "removes what the cell does not hold";
    EXPECT_EQ(removals >> solution[static_cast<std::size_t>(cell)] & 1u, 0u)
        << "removes the answer of cell " << cell;
  }
}

TEST_P(Technique, TheStageFinishesThePuzzleWithoutTheTrial) {
  const TechniqueCase& c = GetParam();
  const Rating rating = RatePuzzle(FixtureGivens(c.fixture), true);
  EXPECT_EQ(rating.level, Level::kAdvanced) << c.fixture;
  EXPECT_EQ(rating.changes[kTwoDigitTrial], 0);
  EXPECT_GT(rating.advanced[static_cast<std::size_t>(c.family)], 0) << c.fixture;
}

bool FindXWing(const CandidateGrid& g, Finding& f) { return FindFish(g, 2, f); }
bool FindSwordfish(const CandidateGrid& g, Finding& f) { return FindFish(g, 3, f); }
bool FindJellyfish(const CandidateGrid& g, Finding& f) { return FindFish(g, 4, f); }

INSTANTIATE_TEST_SUITE_P(
    AdvancedStage, Technique,
    ::testing::Values(
        TechniqueCase{"x-wing", FindXWing, AdvancedFamily::kXWing,
                      "X-Wing for digit 7: rows 2, 4 - digit limited to columns 1, 8"},
        TechniqueCase{"swordfish", FindSwordfish, AdvancedFamily::kSwordfish,
                      "Swordfish for digit 4: rows 1, 5, 8 - digit limited to columns 6, 7, 9"},
        TechniqueCase{"jellyfish", FindJellyfish, AdvancedFamily::kJellyfish,
                      "Jellyfish for digit 9: rows 2, 3, 5, 7 - digit limited to columns 3, "
                      "4, 5, 8"},
        TechniqueCase{"finned-fish", FindFinnedFish, AdvancedFamily::kFinnedFish,
                      "Sashimi X-Wing for digit 5: rows 5, 8 - digit limited to columns 6, 8 "
                      "and the fins (8,7), (8,9) in block 9"},
        TechniqueCase{"xy-wing", FindXYWing, AdvancedFamily::kXYWing,
                      "XY-Wing: cell (2,8) with digits 1, 9 and wings (1,9) with 1, 4 and "
                      "(5,8) with 4, 9 - digit 4 removed from cells that see both wings"},
        TechniqueCase{"xyz-wing", FindXYZWing, AdvancedFamily::kXYZWing,
                      "XYZ-Wing: cell (3,5) with digits 1, 2, 4 and wings (1,4) with 1, 2 "
                      "and (3,1) with 1, 4 - digit 1 removed from cells that see all three"},
        TechniqueCase{"w-wing", FindWWing, AdvancedFamily::kWWing,
                      "W-Wing: cells (4,3) and (5,8) with digits 3, 7, joined by digit 3 in "
                      "row 6 at (6,3) and (6,7) - digit 7 removed from cells that see both"},
        TechniqueCase{"simple-colouring", FindSimpleColouring, AdvancedFamily::kSimpleColouring,

                      "Simple Colouring for digit 4: colour A (1,3), (2,8) and colour B "
                      "(2,1), (8,3) - colour trap: digit 4 removed from cells that see both "
                      "colours"},
        TechniqueCase{"unique-rectangle", FindUniqueRectangle, AdvancedFamily::kUniqueRectangle,

                      "Unique Rectangle: digits 4, 7 are the only ones in cells (6,7), "
                      "(8,7), (8,9) - the fourth corner (6,9) cannot hold either, or the "
                      "puzzle would have two solutions"},
        TechniqueCase{"x-chain", FindXChain, AdvancedFamily::kXChain,
                      "X-Chain for digit 9: (2,4) = (5,4) - (6,6) = (6,7) - (4,9) = (4,3) - "
                      "digit 9 removed from cells that see both ends"},
        TechniqueCase{"xy-chain", FindXYChain, AdvancedFamily::kXYChain,
                      "XY-Chain: (4,9) 1=9 - (4,2) 9=3 - (5,1) 3=8 - (8,1) 8=1 - digit 1 "
                      "removed from cells that see both ends"},
        TechniqueCase{"aic", FindAlternatingChain, AdvancedFamily::kAlternatingChain,
                      "Alternating Inference Chain: 9 in (6,6) = 5 in (6,6) - 5 in (5,4) = 6 "
                      "in (5,4) - 6 in (4,6) = 6 in (8,6) - one end is true, so neither "
                      "end's cell can hold the other end's digit"},
        // Both ends in one cell (made by generate --needs aic --seed 22, the 58th).
        TechniqueCase{"aic-one-cell", FindAlternatingChain, AdvancedFamily::kAlternatingChain,
                      "Alternating Inference Chain: 3 in (1,1) = 3 in (1,7) - 2 in (1,7) = 2 "
                      "in (1,8) - 4 in (1,8) = 4 in (1,1) - one end is true, and both are in "
                      "one cell, so it holds no other digit"}),
    [](const ::testing::TestParamInfo<TechniqueCase>& info) {
      return testing::FixtureTestName(info.param.fixture);
    });

}  // namespace
}  // namespace morva

namespace morva {
namespace {

// The guide has one section for each family, in the order the stage tries them, between
// the intersections and the trial; each quotes a text of its own family.
TEST(AdvancedGuide, HasASectionForEachFamilyInTheStagesOrder) {
  std::vector<std::string> ids;
  for (const GuideSection& section : TechniquesGuide()) ids.push_back(section.id);
  const auto boxLine = std::find(ids.begin(), ids.end(), "box-line");
  ASSERT_NE(boxLine, ids.end());
  for (int f = 0; f < kAdvancedFamilyCount; ++f) {
    SCOPED_TRACE(AdvancedFamilyName(f));
    const auto at = boxLine + 1 + f;
    ASSERT_LT(at, ids.end());
    EXPECT_EQ(*at, AdvancedFamilyName(f));
    const GuideSection& section = TechniquesGuide()[static_cast<std::size_t>(at - ids.begin())];
    EXPECT_EQ(section.technique, morva::Technique::kAdvanced);
    ASSERT_EQ(section.phrases.size(), 1u);
    EXPECT_NE(section.phrases[0].find(" - Cell ("), std::string::npos);
  }
  EXPECT_EQ(*(boxLine + 1 + kAdvancedFamilyCount), "trial");
}

}  // namespace
}  // namespace morva

namespace morva {
namespace {

// What the fish searches answer on one grid, asked as the stage asks: each size of plain
// fish, then the finned ones.
struct FishAnswers {
  std::array<bool, 4> found{};
  std::array<Finding, 4> findings{};
};

FishAnswers AskTheFish(const CandidateGrid& grid) {
  FishAnswers answers;
  for (int size = 2; size <= 4; ++size) {
    const auto i = static_cast<std::size_t>(size - 2);
    answers.found[i] = FindFish(grid, size, answers.findings[i]);
  }
  answers.found[3] = FindFinnedFish(grid, answers.findings[3]);
  return answers;
}

// The fish searches keep what they found per thread, by the digits' places, and search
// again only what may have changed. Positions as one solve meets them (places only lost),
// the same positions backwards (places gained, as after a restored trial) and then another
// puzzle's: at each, the answers are those of a thread that never searched before.
TEST(FishMemo, AnswersAsAFreshSearchAlongSolvesAndBack) {
  for (const char* fixture : {"x-wing", "finned-fish", "swordfish", "jellyfish", "x-wing"}) {
    SCOPED_TRACE(fixture);
    Board board;
    testing::LoadForTheStage(board, testing::AdvancedFixture(fixture));
    std::vector<CandidateGrid> seen;
    const auto compare = [&](const CandidateGrid& grid) {
      const FishAnswers here = AskTheFish(grid);
      FishAnswers fresh;
      std::thread([&] { fresh = AskTheFish(grid); }).join();
      for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(here.found[i], fresh.found[i]) << "position " << seen.size();
        if (!fresh.found[i]) continue;
        EXPECT_EQ(here.findings[i].record, fresh.findings[i].record);
        EXPECT_EQ(here.findings[i].removals, fresh.findings[i].removals);
      }
    };
    testing::ForEachPass(board, [&](int) {
      seen.push_back(GridOf(board));
      compare(seen.back());
      return true;
    });
    ASSERT_GT(seen.size(), 4u);
    // Back over the same positions, each a step that gained places: the fish a pass applied
    // stands again where it was found.
    for (auto at = seen.rbegin(); at != seen.rend(); ++at) compare(*at);
  }
}

}  // namespace
}  // namespace morva
