#include "model/texts.h"

#include <gtest/gtest.h>

#include "model/board.h"
#include "model/record.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

struct FormatCase {
  const char* name;
  DigitSet bits;
  const char* expected;
};

TEST(FormatDigitsTest, WritesSetBitsFromOneInIncreasingOrder) {
  const FormatCase cases[] = {
      {"every digit", AllDigits(), "1, 2, 3, 4, 5, 6, 7, 8, 9"},
      {"bit 0 only", testing::Digits({0}), ""},
      {"nothing", EmptyDigitSet(), ""},
      {"one digit", testing::Digits({0, 7}), "7"},
  };
  for (const FormatCase& c : cases) {
    std::string text = "> ";
    FormatDigits(text, c.bits);
    EXPECT_EQ(text, std::string("> ") + c.expected) << c.name;
  }
}

TEST(NoteSuffixTest, NamesRowAndColumnFromOne) {
  const std::pair<int, const char*> cases[] = {
      {0, " - Cell (1,1) - Possible digits: 4"},
      {80, " - Cell (9,9) - Possible digits: 4"},
      {9, " - Cell (2,1) - Possible digits: 4"},
  };
  for (const auto& [index, suffix] : cases) {
    Cell cell(index);
    std::string note;
    cell.SetAnswer(4, note);
    EXPECT_EQ(note, suffix) << index;
  }
}

TEST(LogKnownCountTest, CountsAnswersOnNewAndSolvedBoards) {
  Board empty;
  empty.LogKnownCount();
  EXPECT_EQ(empty.Log(), std::vector<std::string>{"Number of answers known: 0"});

  auto solved = testing::BoardFromGivens(testing::CompletedGrid());
  solved->LogKnownCount();
  EXPECT_EQ(solved->Log(), std::vector<std::string>{"Number of answers known: 81"});
}

// The pattern pool names a chain or colouring by a number: the same nodes always get the
// same number, and nodes that differ in any way (one node more, a digit, the order) another.
TEST(PatternPoolTest, SameNodesSameNumberAnyDifferenceAnother) {
  using Nodes = std::vector<PatternNode>;
  const std::vector<Nodes> patterns = {
      {},
      {{0, 1}},
      {{0, 1}, {9, 1}},
      {{0, 1}, {9, 1}, {10, 1}},  // the one before and one node more
      {{0, 1}, {9, 2}, {10, 1}},  // a digit changed
      {{0, 1}, {10, 1}, {9, 1}},  // the order changed
      {{1, 0}, {1, 9}, {1, 10}},  // the cells and digits swapped
      {{80, 9}, {72, 9}, {73, 8}, {64, 8}, {65, 7}, {56, 7}, {57, 6}, {48, 6}, {49, 5}},
  };
  std::vector<std::uint32_t> numbers;
  for (const Nodes& nodes : patterns) numbers.push_back(InternPattern(nodes));
  for (std::size_t i = 0; i < patterns.size(); ++i) {
    // A copy, so that the pool cannot go by where the nodes are held.
    const Nodes again = patterns[i];
    EXPECT_EQ(InternPattern(again), numbers[i]) << i;
    EXPECT_EQ(PatternNodes(numbers[i]), patterns[i]) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(numbers[i], numbers[j]) << i << ' ' << j;
  }
}

// Thousands of patterns, as a long batch interns: the pool grows and still gives each the
// number it had, and its nodes.
TEST(PatternPoolTest, KeepsEveryNumberAsItGrows) {
  using Nodes = std::vector<PatternNode>;
  const auto pattern = [](int k) {
    return Nodes{{static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k >> 8)}, {7, 7}};
  };
  std::vector<std::uint32_t> numbers;
  for (int k = 0; k < 5000; ++k) numbers.push_back(InternPattern(pattern(k)));
  for (int k = 0; k < 5000; ++k) {
    const auto at = static_cast<std::size_t>(k);
    ASSERT_EQ(InternPattern(pattern(k)), numbers[at]) << k;
    ASSERT_EQ(PatternNodes(numbers[at]), pattern(k)) << k;
  }
}

}  // namespace
}  // namespace morva
