/*
 * Loads one 81-character puzzle into a board and checks that the given squares it looks at begin
 * with a single history note naming their digit, while a blank one has none.
 */
#include "flow/puzzle_flow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morva {
namespace {

TEST(LoadPuzzleIntoBoardTest, GivensStartTheirHistoryWithReadFromFile) {
  const std::string puzzle =
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
  Board board;
  LoadPuzzleIntoBoard(board, ParsePuzzleText(puzzle.data(), puzzle.size()));
  EXPECT_EQ(board.CountKnown(), 30);
  EXPECT_EQ(board.FindCell(0).History(),
            std::vector<std::string>{"Read from File - Cell (1,1) - Possible digits: 5"});
  EXPECT_EQ(board.FindCell(80).History(),
            std::vector<std::string>{"Read from File - Cell (9,9) - Possible digits: 9"});
  // Index 2 is the first dot of the text.
  EXPECT_TRUE(board.FindCell(2).History().empty());
}

}  // namespace
}  // namespace morva
