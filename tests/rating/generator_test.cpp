// Generated puzzles: a sample of each level checked by the tests' own backtracking search
// and by the rating, the same puzzles from the same seed, the symmetric patterns, and the
// time limit.

#include "rating/generator.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "support/backtracking_solver.h"

#ifndef MORVA_RATING_SAMPLE_PER_SHARD
// A build may define its own sample size. With 10 shards and 5 levels, 100 makes 5,000 puzzles in
// all, and 5 would make 250.
#define MORVA_RATING_SAMPLE_PER_SHARD 100
#endif

namespace morva {
namespace {

// 1,000 puzzles a level, in shards that CTest runs side by side.
constexpr int kShards = 10;
constexpr int kPerShard = MORVA_RATING_SAMPLE_PER_SHARD;
// A fixed base seed makes each run test the same puzzles, so a failure can be repeated from its
// level and number.
constexpr std::uint64_t kSampleSeed = 20261223;

// Writes a grid as 81 characters in reading order with '.' for an open square, the form the
// backtracking search is given. Digits must be 0 to 9 to become one character each.
std::string Text(const GridDigits& digits) {
  std::string text(81, '.');
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] != 0) text[i] = static_cast<char>('0' + digits[i]);
  }
  return text;
}

/// Where the image of square `i` lies under `symmetry`.
int Image(int i, Symmetry symmetry) {
  // A half turn: square 10 (row 1, column 1 from 0) lands on 70 (row 7, column 7).
  if (symmetry == Symmetry::kRotational) return 80 - i;
  // The row stays and the column is flipped: square 10 goes to 9 + 8 - 1 = 16, while square 4 in
  // the middle column is its own image.
  if (symmetry == Symmetry::kMirror) return (i / 9) * 9 + 8 - i % 9;
  // Without symmetry a square is its own image, so the pattern check below holds for whatever
  // givens there are.
  return i;
}

class GeneratedSample : public ::testing::TestWithParam<std::tuple<Level, int>> {};

TEST_P(GeneratedSample, EveryPuzzleHasOneSolutionAndTheRequestedLevel) {
  const auto [level, shard] = GetParam();
  // With 100 puzzles a shard, shard 3 covers 300 to 399, so shards running side by side do not
  // repeat each other's numbers.
  for (int n = shard * kPerShard; n < (shard + 1) * kPerShard; ++n) {
    GenerateRequest request;
    request.level = level;
    // The remainder goes round the symmetries in turn, which relies on their enumerators having
    // the values 0 to 2.
    request.symmetry = static_cast<Symmetry>(n % 3);
    request.seed = PuzzleSeed(kSampleSeed, static_cast<std::uint64_t>(n));
    const std::optional<GeneratedPuzzle> made = GeneratePuzzle(request);
    // This must stop the test rather than just record a failure, because the lines below
    // dereference the result.
    ASSERT_TRUE(made) << "puzzle " << n << " not found in time";
    const std::string puzzle = Text(made->givens);
    SCOPED_TRACE("puzzle " + std::to_string(n) + " " + puzzle);

    const testing::BacktrackingResult checked = testing::SolveByBacktracking(puzzle);
    EXPECT_TRUE(checked.unique);
    // The givens are rated afresh and compared with the rating the generator handed back, so the
    // two cannot drift apart.
    const Rating rating = RatePuzzle(made->givens);
    EXPECT_EQ(rating.kind, PuzzleKind::kProper);
    EXPECT_EQ(rating.level, level);
    EXPECT_EQ(rating, made->rating);
    // The symmetry concerns which squares are filled, not their digits, so only openness is
    // compared.
    for (int i = 0; i < 81; ++i) {
      EXPECT_EQ(puzzle[static_cast<std::size_t>(i)] == '.',
                puzzle[static_cast<std::size_t>(Image(i, request.symmetry))] == '.')
          << "square " << i << " breaks the " << SymmetryName(request.symmetry) << " pattern";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, GeneratedSample,
                         ::testing::Combine(::testing::Values(Level::kEasy, Level::kMedium,
                                                              Level::kHard, Level::kExpert,
                                                              Level::kBeyond),
                                            ::testing::Range(0, kShards)),
                         [](const ::testing::TestParamInfo<GeneratedSample::ParamType>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so LevelName must return nothing else.
                           return std::string(LevelName(std::get<0>(info.param))) + "_" +
                                  std::to_string(std::get<1>(info.param));
                         });

// Recorded puzzles: the same seed must make them again on any machine and library.
TEST(GeneratorTest, TheSameSeedMakesTheSamePuzzle) {
  struct Case {
    Level level;
    Symmetry symmetry;
    std::uint64_t seed;
    const char* puzzle;
  };
  // These strings depend on every random draw and its order; a change to either in the generator
  // will show up here.
  const Case cases[] = {
      {Level::kEasy, Symmetry::kNone, 1,
       ".5...1..2.8......9.1..7.5.......78....92..1......842....3.......7..39..46.8...9.3"},
      {Level::kHard, Symmetry::kRotational, 2,
       ".29....8....3.65.9....1..6....4...258.......143...1....6..7....9.12.3....5....39."},
      {Level::kBeyond, Symmetry::kMirror, 3,
       "63.....21.........741...369...5.3....5.....8.81.2.4.97.9.1.8.3..........1..7.9..4"},
  };
  for (const Case& c : cases) {
    GenerateRequest request;
    request.level = c.level;
    request.symmetry = c.symmetry;
    request.seed = c.seed;
    const std::optional<GeneratedPuzzle> first = GeneratePuzzle(request);
    // The second call, with an identical request, shows that nothing left over from the first one
    // affects the result.
    const std::optional<GeneratedPuzzle> second = GeneratePuzzle(request);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Text(first->givens), c.puzzle) << LevelName(c.level);
    EXPECT_EQ(Text(second->givens), c.puzzle) << LevelName(c.level);
  }
  // The base seed and the puzzle number must each make a difference to the derived seed.
  EXPECT_NE(PuzzleSeed(1, 0), PuzzleSeed(1, 1));
  EXPECT_NE(PuzzleSeed(1, 0), PuzzleSeed(2, 0));
}

TEST(GeneratorTest, GivesUpWhenTheTimeIsUpOrItIsCancelled) {
  GenerateRequest request;
  request.level = Level::kBeyond;
  request.timeLimit = std::chrono::milliseconds(0);
  EXPECT_FALSE(GeneratePuzzle(request));

  const std::atomic<bool> cancelled{true};
  // The limit is a full minute but the call must return within 30 seconds, so it is the flag that
  // ends it and not the clock. The request holds a pointer to the flag, which must outlive the
  // call.
  request.timeLimit = std::chrono::milliseconds(60'000);
  request.cancel = &cancelled;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(GeneratePuzzle(request));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(GeneratorTest, SymmetryNamesReadBack) {
  for (const Symmetry s : {Symmetry::kNone, Symmetry::kRotational, Symmetry::kMirror}) {
    EXPECT_EQ(ParseSymmetry(SymmetryName(s)), s);
  }
  // Reading ignores the capital letter, and an unknown word gives nullopt instead of a default
  // symmetry.
  EXPECT_EQ(ParseSymmetry("Mirror"), Symmetry::kMirror);
  EXPECT_EQ(ParseSymmetry("diagonal"), std::nullopt);
}

}  // namespace
}  // namespace morva
