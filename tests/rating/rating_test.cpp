// The exact solver against the tests' own backtracking search, and the rating against
// puzzles of known level and against SOLVE PUZZLE itself.

#include "rating/rating.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "solver/solve.h"
#include "support/backtracking_solver.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::CompletedGrid;
using testing::PuzzlesDir;
using testing::ReadPuzzleSet;
using testing::SolveByBacktracking;

GridDigits Digits(const std::string& puzzle) {
  return ParsePuzzleText(puzzle.data(), puzzle.size());
}

std::string Text(const GridDigits& digits) {
  std::string text(81, '.');
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] != 0) text[i] = static_cast<char>('0' + digits[i]);
  }
  return text;
}

// One line of the fixture file. The counts stay empty when the line gives none, and they are
// compared only for proper puzzles.
struct RatedFixture {
  std::string puzzle;
  std::string rating;
  std::vector<int> changes;
};

// tests/fixtures/rating/levels.txt: puzzle, rating name, then the four change counts.
std::vector<RatedFixture> ReadRatedFixtures() {
  // A file that cannot be opened yields an empty list and no error here; the first test below
  // insists on at least ten entries.
  std::ifstream file(std::string(MORVA_RATING_FIXTURES) + "/levels.txt");
  std::vector<RatedFixture> fixtures;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    // Fields are split at white space, so a rating name has to be a single word.
    std::istringstream fields(line);
    RatedFixture fixture;
    fields >> fixture.puzzle >> fixture.rating;
    // Reads numbers until one fails to parse, normally at the end of the line. How many there are
    // is not checked here, but a wrong number fails the later comparison with the rating's counts.
    for (int count = 0; fields >> count;) fixture.changes.push_back(count);
    fixtures.push_back(fixture);
  }
  return fixtures;
}

TEST(ExactSolverTest, CountsNoneOneOrManyAsTheIndependentSearchDoes) {
  const std::vector<RatedFixture> fixtures = ReadRatedFixtures();
  ASSERT_GE(fixtures.size(), 10u);
  std::vector<std::string> puzzles;
  for (const RatedFixture& fixture : fixtures) puzzles.push_back(fixture.puzzle);
  for (const std::string& puzzle : ReadPuzzleSet(PuzzlesDir() / "top95.txt")) {
    puzzles.push_back(puzzle);
  }
  for (const std::string& puzzle : puzzles) {
    SCOPED_TRACE(puzzle);
    const testing::BacktrackingResult expected = SolveByBacktracking(puzzle);
    GridDigits solution{};
    // A limit of 2 is enough to tell the three cases apart: 0 is unsolvable, 1 is unique, and 2
    // stands for two or more, however many there really are.
    const int count = CountSolutions(Digits(puzzle), 2, &solution);
    EXPECT_EQ(count, expected.unique ? 1 : (expected.solvable ? 2 : 0));
    // Only a unique solution is the same whatever the order of the search.
    if (expected.unique) {
      EXPECT_EQ(Text(solution), expected.solution);
    }
  }
}

// An empty grid has far more than five solutions, so each result equals the limit. A limit of 0
// must give 0 and not the first solution found.
TEST(ExactSolverTest, StopsAtTheLimit) {
  const GridDigits empty{};
  EXPECT_EQ(CountSolutions(empty, 0), 0);
  EXPECT_EQ(CountSolutions(empty, 1), 1);
  EXPECT_EQ(CountSolutions(empty, 5), 5);
}

// The draws behind every generated puzzle: fixed numbers from a fixed seed, whatever the
// standard library, or the same seed would make other puzzles elsewhere.
TEST(ExactSolverTest, DrawsAreTheSameEverywhere) {
  std::mt19937_64 random(2026);
  std::vector<std::uint64_t> draws;
  // Each draw lies from 0 to bound - 1, so bound 1 can only give 0. The draws share one generator,
  // so a change in how many raw numbers one of them consumes shifts those after it. The C++
  // standard fixes the output of mt19937_64 but not that of its distributions.
  for (const std::uint64_t bound : {1u, 2u, 9u, 81u, 1000000u}) {
    draws.push_back(UniformBelow(random, bound));
  }
  EXPECT_EQ(draws, (std::vector<std::uint64_t>{0, 1, 6, 75, 696106}));
  // A new generator keeps the expected grid independent of the draws above.
  std::mt19937_64 grid(2026);
  EXPECT_EQ(Text(RandomCompleteGrid(grid)),
            "621597834349182576587634192193275468854361729276948351468759213732416985915823647");
}

TEST(ExactSolverTest, RandomGridsAreCompleteAndValid) {
  std::mt19937_64 random(7);
  std::set<std::string> seen;
  // The generator is not seeded again inside the loop, so each grid continues the sequence; the
  // set at the end shows that no two of the 50 are alike.
  for (int n = 0; n < 50; ++n) {
    const GridDigits grid = RandomCompleteGrid(random);
    const std::string text = Text(grid);
    EXPECT_EQ(text.find('.'), std::string::npos);
    // With no open square left, the count is 1 only if the grid itself keeps the rules, so this
    // serves as the validity check.
    EXPECT_EQ(CountSolutions(grid, 2), 1) << text;
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 50u);
}

TEST(RatingTest, PuzzlesOfKnownRating) {
  for (const RatedFixture& fixture : ReadRatedFixtures()) {
    SCOPED_TRACE(fixture.puzzle);
    const Rating rating = RatePuzzle(Digits(fixture.puzzle));
    EXPECT_EQ(RatingName(rating), fixture.rating);
    // Puzzles that are not proper are checked by name alone.
    if (rating.kind != PuzzleKind::kProper) continue;
    EXPECT_EQ(std::vector<int>(rating.changes.begin(), rating.changes.end()), fixture.changes);
  }
}

// The boundary case of the scale: all 81 squares are given, no technique has anything to do, and
// the level falls to the lowest one.
TEST(RatingTest, ACompleteGridIsEasyWithNothingToChange) {
  const Rating rating = RatePuzzle(Digits(CompletedGrid()));
  EXPECT_EQ(rating.kind, PuzzleKind::kProper);
  EXPECT_EQ(rating.level, Level::kEasy);
  EXPECT_EQ(rating.givens, 81);
  EXPECT_EQ(rating.changes, (std::array<int, kTechniqueCount>{}));
}

// The rating solves as SOLVE PUZZLE does: beyond exactly when SolveAll stops short, and
// otherwise at the hardest technique that changed something.
TEST(RatingTest, AgreesWithSolveAllOnTheRealSets) {
  std::vector<std::string> puzzles = ReadPuzzleSet(PuzzlesDir() / "top95.txt");
  for (const std::string& puzzle : ReadPuzzleSet(PuzzlesDir() / "diabolical.txt", 200)) {
    puzzles.push_back(puzzle);
  }
  if (puzzles.empty()) GTEST_SKIP() << "no puzzle sets in " << PuzzlesDir();
  for (const std::string& puzzle : puzzles) {
    SCOPED_TRACE(puzzle);
    const Rating rating = RatePuzzle(Digits(puzzle));
    // The comparison below only makes sense for a puzzle with one solution, so any other kind ends
    // the test at once.
    ASSERT_EQ(rating.kind, PuzzleKind::kProper);
    Board board;
    LoadPuzzleIntoBoard(board, Digits(puzzle));
    std::vector<int> changed;
    // SolveAll is run after the first sweep over the givens. The list of changed cells is required
    // by the call but not examined.
    InitialPass(board, changed);
    const bool solved = SolveAll(board);
    EXPECT_EQ(rating.level == Level::kBeyond, !solved);
    if (!solved) continue;
    // Techniques are indexed from easiest to hardest and the levels share that numbering. Counts
    // of 40, 3, 0 and 1 give 3, as the last nonzero count wins. If nothing changed, 0 remains,
    // which agrees with the complete grid above.
    int hardest = 0;
    for (int t = 0; t < kTechniqueCount; ++t) {
      if (rating.changes[static_cast<std::size_t>(t)] > 0) hardest = t;
    }
    EXPECT_EQ(static_cast<int>(rating.level), hardest);
  }
}

// docs/ratings.md records how many puzzles of each shared set fall at each level; the sets
// small enough to rate here are held to it.
TEST(RatingTest, TheSmallSharedSetsRateAsDocsRecord) {
  std::ifstream doc(std::string(MORVA_DOCS_DIR) + "/ratings.md");
  ASSERT_TRUE(doc) << "docs/ratings.md";
  int checked = 0;
  for (std::string line; std::getline(doc, line);) {
    // Keeps only table rows that name a .txt set; prose, headings and the line under the table
    // header are passed over.
    if (line.rfind("| ", 0) != 0 || line.find(".txt |") == std::string::npos) continue;
    std::istringstream cells(line);
    std::string bar;
    std::string set;
    long puzzles = 0;
    std::array<long, kLevelCount> recorded{};
    // Reading is by white space, so each bar needs spaces around it, and a number must be written
    // without separators: 1,000 would be read as 1 and throw off the cells after it.
    cells >> bar >> set >> bar >> puzzles;
    for (long& count : recorded) cells >> bar >> count;
    if (puzzles > 5000) continue;  // diabolical.txt: too long for every test run
    const std::vector<std::string> all = ReadPuzzleSet(PuzzlesDir() / set);
    // A set that yields no puzzles is passed over and does not count as checked.
    if (all.empty()) continue;
    SCOPED_TRACE(set);
    EXPECT_EQ(static_cast<long>(all.size()), puzzles);
    std::array<long, kLevelCount> counted{};
    for (const std::string& puzzle : all) {
      const Rating rating = RatePuzzle(Digits(puzzle));
      EXPECT_EQ(rating.kind, PuzzleKind::kProper) << puzzle;
      // The level's value is the index, so the columns of the table must follow the order of the
      // levels, with beyond included.
      ++counted[static_cast<std::size_t>(rating.level)];
    }
    EXPECT_EQ(counted, recorded);
    ++checked;
  }
  // With no set compared, the test reports itself as skipped, so that a machine without the
  // puzzles does not show a pass.
  if (checked == 0) GTEST_SKIP() << "no puzzle sets in " << PuzzlesDir();
}

TEST(RatingTest, NamesReadBackInAnyCase) {
  for (int l = 0; l < kLevelCount; ++l) {
    const Level level = static_cast<Level>(l);
    EXPECT_EQ(ParseLevel(LevelName(level)), level);
    std::string upper(LevelName(level));
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF, and plain char may be signed.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(ParseLevel(upper), level);
  }
  EXPECT_EQ(ParseLevel("easiest"), std::nullopt);
  EXPECT_EQ(ParseLevel(""), std::nullopt);
  EXPECT_EQ(LevelTitle(Level::kBeyond), "Beyond MORVA");
}

}  // namespace
}  // namespace morva
