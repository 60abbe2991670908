// Grids that break the rules: the first clash is named in a learner's words, and SolveAll
// never calls such a grid solved, whether the techniques fill it or not.
#include "model/rule_check.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"
#include "support/broken_puzzles.h"

namespace morva {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

GridDigits DigitsOf(const std::string& text) { return ParsePuzzleText(text.data(), text.size()); }

class BrokenPuzzleCore : public ::testing::TestWithParam<testing::BrokenPuzzle> {};

TEST_P(BrokenPuzzleCore, FirstClashIsNamedAndTheGridIsNeverSolved) {
  const std::string text = ReadText(testing::BrokenPuzzlePath(GetParam()));
  ASSERT_FALSE(text.empty()) << GetParam().file;
  const GridDigits givens = DigitsOf(text);
  const std::optional<RuleClash> clash = FindFirstClash(givens);
  ASSERT_TRUE(clash.has_value());
  EXPECT_EQ(DescribeClash(*clash), GetParam().clash);

  Board board;
  LoadPuzzleIntoBoard(board, givens);
  ASSERT_TRUE(FindFirstClash(board).has_value()) << "the board's answers hold the givens";
  std::vector<int> changed;
  InitialPass(board, changed);
  EXPECT_FALSE(SolveAll(board)) << testing::DescribeBoard(board);
  EXPECT_FALSE(IsSolvedGrid(board));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenPuzzleCore, ::testing::ValuesIn(testing::kBrokenPuzzles),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(RuleCheck, ValidGridsHaveNoClash) {
  const std::string solution =
      "428569137617238495359471862146927583985316274273845619891752346564193728732684951";
  EXPECT_FALSE(FindFirstClash(DigitsOf(solution)).has_value());
  EXPECT_FALSE(FindFirstClash(GridDigits{}).has_value()) << "an empty grid";
  // Digits outside 1..9 are no digits at all.
  GridDigits odd{};
  odd[0] = 10;
  odd[1] = 10;
  odd[2] = -1;
  odd[3] = -1;
  EXPECT_FALSE(FindFirstClash(odd).has_value());

  Board board;
  LoadPuzzleIntoBoard(board, DigitsOf(solution));
  EXPECT_TRUE(SolveAll(board)) << "a full grid that keeps the rules is solved as it stands";
}

// The clash whose later cell comes first in reading order is the one named; at one cell
// the row is asked before the column, and the column before the block.
TEST(RuleCheck, FirstClashInReadingOrder) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> digits;  // index, digit
    const char* clash;
  };
  const Case cases[] = {
      {"later pair in an earlier unit loses",
       {{0, 3}, {80, 3}, {9, 5}, {10, 5}, {72, 3}},
       "digit 5 appears twice in row 2, in columns 1 and 2"},
      {"row before column before block at one cell",
       {{0, 4}, {9, 4}, {10, 4}},
       "digit 4 appears twice in column 1, in rows 1 and 2"},
      {"a block clash at an earlier cell beats a row clash at a later one",
       {{1, 2}, {10, 2}, {9, 2}},
       "digit 2 appears twice in block 1, in cells (1,2) and (2,1)"},
      {"three of a digit: the first two",
       {{60, 8}, {70, 8}, {80, 8}},
       "digit 8 appears twice in block 9, in cells (7,7) and (8,8)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridDigits digits{};
    for (const auto& [index, digit] : c.digits) digits[static_cast<std::size_t>(index)] = digit;
    const std::optional<RuleClash> clash = FindFirstClash(digits);
    ASSERT_TRUE(clash.has_value());
    EXPECT_EQ(DescribeClash(*clash), c.clash);
  }
}

}  // namespace
}  // namespace morva
