#include "model/texts.h"

#include <gtest/gtest.h>

#include "model/board.h"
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

}  // namespace
}  // namespace morva
