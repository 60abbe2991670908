#include "techniques/used_digit_elimination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_fixtures.h"
#include "techniques/islands.h"
#include "techniques/units.h"

namespace morva {
namespace {

using testing::BoardFromGivens;
using testing::DescribeBoard;
using testing::Digits;
using testing::PlaceAnswer;
using testing::SetCandidates;

using Texts = std::vector<std::string>;

// A valid completed grid; fixtures blank some of its cells.
const std::string& Solution() {
  static const std::string grid = testing::CompletedGrid();
  return grid;
}

std::string Blank(std::initializer_list<int> indices) {
  std::string puzzle = Solution();
  for (int i : indices) puzzle[static_cast<std::size_t>(i)] = '.';
  return puzzle;
}

// Two givens: 1 at row 1 column 1 and 2 at row 5 column 6 (block 5), nothing eliminated yet.
std::string TwoGivens() {
  std::string puzzle(81, '.');
  puzzle[0] = '1';
  puzzle[41] = '2';
  return puzzle;
}

UnitCells Unit(Board& board, UnitKind kind, int number) {
  UnitCells cells{};
  EXPECT_TRUE(FetchUnit(board, kind, number, cells));
  return cells;
}

TEST(UnitsTest, FetchUnitFollowsTheKindAndRefusesStrayUnits) {
  Board board;
  EXPECT_EQ(Unit(board, UnitKind::kRow, 2)[0]->index, 18);
  EXPECT_EQ(Unit(board, UnitKind::kColumn, 2)[8]->index, 74);
  EXPECT_EQ(Unit(board, UnitKind::kBlock, 4)[3]->index, 39);
  UnitCells cells{};
  EXPECT_FALSE(FetchUnit(board, UnitKind::kRow, 9, cells));
  EXPECT_EQ(cells[0], nullptr);
}

TEST(UnitsTest, UnitPositionIsThePlaceInTheUnitOrder) {
  struct Case {
    int index;
    UnitKind kind;
    int position;
  };
  const Case cases[] = {
      {5, UnitKind::kRow, 6},     {5, UnitKind::kColumn, 1}, {41, UnitKind::kBlock, 6},
      {30, UnitKind::kBlock, 1},  {50, UnitKind::kBlock, 9}, {48, UnitKind::kBlock, 7},
      {80, UnitKind::kColumn, 9}, {20, UnitKind::kBlock, 9}, {31, UnitKind::kBlock, 2},
  };
  Board board;
  for (const Case& c : cases) {
    EXPECT_EQ(UnitPosition(board.FindCell(c.index), c.kind), c.position)
        << "cell " << c.index << " kind " << KindNumber(c.kind);
  }
  // Every block lists its cells in position order.
  for (int block = 0; block < 9; ++block) {
    const UnitCells cells = Unit(board, UnitKind::kBlock, block);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(UnitPosition(*cells[i], UnitKind::kBlock), i + 1);
  }
}

TEST(EliminateUsedDigitsInUnitTest, NotesNameEveryUsedDigitAndSkipCellsWithNoneOfThem) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 0);
  PlaceAnswer(*row[0], 5);
  PlaceAnswer(*row[1], 3);
  PlaceAnswer(*row[4], 7);
  SetCandidates(*row[3], {3, 9});  // left with 9 alone
  SetCandidates(*row[5], {1, 2});  // holds none of the used digits
  SetCandidates(*row[6], {4, 9});  // keeps 9: the answer fixed above does not join this call

  EXPECT_EQ(EliminateUsedDigitsInUnit(board, row, UnitKind::kRow, 0), 4);

  EXPECT_EQ(row[2]->History(),
            Texts{"Digits already used in row 1: 3, 5, 7 - Cell (1,3) - Possible digits: 1, 2, "
                  "4, 6, 8, 9"});
  EXPECT_EQ(row[3]->History(),
            (Texts{"Digits already used in row 1: 3, 5, 7 - Cell (1,4) - Possible digits: 9",
                   "That leaves only 1 possibility: 9 - Cell (1,4) - Possible digits: 9"}));
  EXPECT_EQ(row[3]->answer, 9);
  EXPECT_TRUE(row[5]->History().empty());
  EXPECT_EQ(row[6]->candidates, Digits({4, 9}));
  EXPECT_TRUE(row[6]->History().empty());
  EXPECT_TRUE(row[0]->History().empty());
  EXPECT_EQ(board.Log(),
            (Texts{row[2]->History()[0], row[3]->History()[0],
                   "Digits already used in row 1: 3, 5, 7 - Cell (1,8) - Possible digits: 1, 2, "
                   "4, 6, 8, 9",
                   "Digits already used in row 1: 3, 5, 7 - Cell (1,9) - Possible digits: 1, 2, "
                   "4, 6, 8, 9"}));
}

TEST(FindIslandsTest, DigitWithOneCellInTheUnitBecomesItsAnswer) {
  Board board;
  const UnitCells column = Unit(board, UnitKind::kColumn, 3);
  for (Cell* cell : column) {
    if (cell->row != 6) cell->candidates.reset(6);
  }

  EXPECT_TRUE(FindIslands(board, column, UnitRecord(RecordKind::kIsland, UnitKind::kColumn, 3)));

  const std::string expected =
      "Islands in column 4: this is the only cell with 6 - Cell (7,4) - Possible digits: 6";
  EXPECT_EQ(column[6]->answer, 6);
  EXPECT_EQ(column[6]->History(), Texts{expected});
  EXPECT_EQ(board.Log(), Texts{expected});
}

TEST(FindIslandsTest, TwoIslandsAreFixedInDigitOrderAndPlacedOrMissingDigitsAreSkipped) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 4);
  PlaceAnswer(*row[8], 9);
  for (int i = 0; i < 9; ++i) {
    Cell& cell = *row[i];
    if (i != 1) cell.candidates.reset(8);
    if (i != 6) cell.candidates.reset(2);
    if (i != 8) cell.candidates.reset(9);  // 9 is placed: its one cell is no island
    cell.candidates.reset(4);              // 4 has no cell at all: passed over
  }

  EXPECT_TRUE(FindIslands(board, row, UnitRecord(RecordKind::kIsland, UnitKind::kRow, 4)));

  EXPECT_EQ(
      board.Log(),
      (Texts{"Islands in row 5: this is the only cell with 2 - Cell (5,7) - Possible digits: 2",
             "Islands in row 5: this is the only cell with 8 - Cell (5,2) - Possible digits: "
             "8"}));
  EXPECT_EQ(row[6]->History(), Texts{board.Log()[0]});
  EXPECT_EQ(row[1]->History(), Texts{board.Log()[1]});
  EXPECT_TRUE(row[8]->History().empty());
}

// Fixing the island of 3 narrows its cell to {3}, which leaves 7 with a single cell: the
// later digit is judged on the unit as it is then, and becomes an island in the same call.
TEST(FindIslandsTest, AnIslandFixedEarlierInTheCallCanMakeALaterDigitAnIsland) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 0);
  for (int i = 0; i < 9; ++i) {
    if (i != 0) row[i]->candidates.reset(3);
    if (i != 0 && i != 5) row[i]->candidates.reset(7);
  }

  EXPECT_TRUE(FindIslands(board, row, UnitRecord(RecordKind::kIsland, UnitKind::kRow, 0)));

  EXPECT_EQ(
      board.Log(),
      (Texts{"Islands in row 1: this is the only cell with 3 - Cell (1,1) - Possible digits: 3",
             "Islands in row 1: this is the only cell with 7 - Cell (1,6) - Possible digits: "
             "7"}));
}

TEST(UsedDigitUnitStepsTest, SolvedUnitChangesNothing) {
  auto board = BoardFromGivens(Solution());
  const UnitCells row = Unit(*board, UnitKind::kRow, 0);
  const std::string before = DescribeBoard(*board);
  EXPECT_EQ(EliminateUsedDigitsInUnit(*board, row, UnitKind::kRow, 0), 0);
  EXPECT_FALSE(FindIslands(*board, row, UnitRecord(RecordKind::kIsland, UnitKind::kRow, 0)));
  EXPECT_EQ(DescribeBoard(*board), before);
  EXPECT_TRUE(board->Log().empty());
  EXPECT_EQ(row[0]->History().size(), 1u);  // only the given's own note
}

// How a pass ends: its result and the resume position it writes back.
struct PassCase {
  const char* name;
  std::string puzzle;
  int mode;
  int entryKind, entryUnit;
  bool result;
  int endKind, endUnit;
};

TEST(EliminateUsedDigitsTest, ResultAndResumePositionForEveryWayOfEnding) {
  const std::string empty(81, '.');
  const PassCase cases[] = {
      // A board complete on entry runs no sweep: position 0 and 0, result true.
      {"complete, single step", Solution(), SingleStep, 2, 5, true, 0, 0},
      {"complete, repeat", Solution(), Repeat, 3, 9, true, 0, 0},
      {"complete, one sweep", Solution(), OneSweep, 1, 1, true, 0, 0},
      // Completed during the rows: the sweep stops after that kind; with Repeat the next
      // sweep finds 81 at its start and the result turns false.
      {"last cell in a row, repeat", Blank({40}), Repeat, 0, 0, false, 0, 9},
      {"last cell in a row, mode 7", Blank({40}), 7, 0, 0, false, 0, 9},
      {"last cell in a row, one sweep", Blank({40}), OneSweep, 0, 0, true, 0, 9},
      {"last cell in a row, single step", Blank({40}), SingleStep, 0, 0, true, 0, 4},
      // Completed during the columns.
      {"two cells of a row, one sweep", Blank({0, 1}), OneSweep, 0, 0, true, 1, 9},
      {"two cells of a row, repeat", Blank({0, 1}), Repeat, 0, 0, false, 1, 9},
      {"two cells of a row, single step", Blank({0, 1}), SingleStep, 0, 0, false, 0, 0},
      // Nothing can change: one full sweep through the blocks.
      {"nothing to do, single step", empty, SingleStep, 1, 4, false, 3, 9},
      {"nothing to do, one sweep", empty, OneSweep, 0, 0, false, 3, 9},
      {"nothing to do, repeat", empty, Repeat, 0, 0, false, 3, 9},
      // A single step stops in the first unit that changes, counted from the position.
      {"resume in row 5", TwoGivens(), SingleStep, 0, 4, false, 0, 4},
      {"resume in row 6", TwoGivens(), SingleStep, 0, 5, false, 1, 0},
      {"resume in block 5", TwoGivens(), SingleStep, 2, 4, false, 2, 4},
      {"resume in block 6", TwoGivens(), SingleStep, 2, 5, false, 3, 9},
      // Out of range on entry: each value is reset to 0 on its own.
      {"kind out of range", TwoGivens(), SingleStep, 3, 4, false, 0, 4},
      {"unit out of range", TwoGivens(), SingleStep, 1, 9, false, 1, 0},
      {"after the last block", TwoGivens(), SingleStep, 3, 9, false, 0, 0},
      {"both far out", TwoGivens(), SingleStep, 7, 12, false, 0, 0},
      {"negative", TwoGivens(), SingleStep, -1, -2, false, 0, 0},
  };
  for (const PassCase& c : cases) {
    auto board = BoardFromGivens(c.puzzle);
    int kind = c.entryKind;
    int unit = c.entryUnit;
    EXPECT_EQ(EliminateUsedDigits(*board, static_cast<PassMode>(c.mode), kind, unit), c.result)
        << c.name;
    EXPECT_EQ(kind, c.endKind) << c.name;
    EXPECT_EQ(unit, c.endUnit) << c.name;
  }
}

TEST(EliminateUsedDigitsTest, NothingIsLoggedWhenNothingChanges) {
  for (const std::string& puzzle : {Solution(), std::string(81, '.')}) {
    auto board = BoardFromGivens(puzzle);
    const std::string before = DescribeBoard(*board);
    int kind = 0;
    int unit = 0;
    EliminateUsedDigits(*board, Repeat, kind, unit);
    EXPECT_TRUE(board->Log().empty());
    EXPECT_EQ(DescribeBoard(*board), before);
  }
}

// A board on which a sweep changed nothing is remembered as settled; the pass must still see
// any change made to it afterwards, in every mode and from any resume position.
TEST(EliminateUsedDigitsTest, ASettledBoardThatChangesIsSweptAgain) {
  for (PassMode mode : {Repeat, SingleStep, OneSweep}) {
    auto board = BoardFromGivens(TwoGivens());
    int kind = 0;
    int unit = 0;
    EliminateUsedDigits(*board, Repeat, kind, unit);
    board->ClearLog();
    EXPECT_FALSE(EliminateUsedDigits(*board, mode, kind, unit));  // settled: nothing to do
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(unit, 9);
    EXPECT_TRUE(board->Log().empty());

    std::string note = "Given";
    board->FindCell(80).SetAnswer(9, note);  // row 9, column 9 and block 9 now use 9
    kind = 2;
    unit = 8;
    EliminateUsedDigits(*board, mode, kind, unit);
    ASSERT_FALSE(board->Log().empty()) << mode;
    EXPECT_EQ(board->Log().front().rfind("Digits already used in block 9: 9 - Cell (7,7)", 0), 0u)
        << board->Log().front();
  }
}

TEST(EliminateUsedDigitsTest, OneSweepLogsEachChangeAndTheKnownCountAfterTheKindThatRaisedIt) {
  // Row 1 narrows both blanks to 3 and 5 (no island: each digit has two cells); the columns
  // then leave each blank one digit, so the count line follows the columns only.
  auto board = BoardFromGivens(Blank({0, 1}));
  int kind = 0;
  int unit = 0;
  EXPECT_TRUE(EliminateUsedDigits(*board, OneSweep, kind, unit));

  EXPECT_EQ(board->Log(),
            (Texts{"Digits already used in row 1: 1, 2, 4, 6, 7, 8, 9 - Cell (1,1) - Possible "
                   "digits: 3, 5",
                   "Digits already used in row 1: 1, 2, 4, 6, 7, 8, 9 - Cell (1,2) - Possible "
                   "digits: 3, 5",
                   "Digits already used in column 1: 1, 2, 3, 4, 6, 7, 8, 9 - Cell (1,1) - "
                   "Possible digits: 5",
                   "Digits already used in column 2: 1, 2, 4, 5, 6, 7, 8, 9 - Cell (1,2) - "
                   "Possible digits: 3",
                   "Number of answers known: 81"}));
  EXPECT_EQ(board->FindCell(0).History(),
            (Texts{board->Log()[0], board->Log()[2],
                   "That leaves only 1 possibility: 5 - Cell (1,1) - Possible digits: 5"}));
}

TEST(EliminateUsedDigitsTest, KnownCountIsLoggedAfterEachKindThatRaisedIt) {
  struct Case {
    const char* name;
    std::string puzzle;
    Texts countLines;             // the known-count lines of the sweeps, in order...
    std::vector<std::size_t> at;  // ...and where they stand in the log
  };
  const Case cases[] = {
      // The rows fill row 5 and narrow row 1; the columns fill row 1; then the board is
      // complete.
      {"rows and columns",
       Blank({0, 1, 40}),
       {"Number of answers known: 79", "Number of answers known: 81"},
       {3, 6}},
      // The rows fill row 5 and narrow a rectangle of 6s and 7s that no unit can settle:
      // the columns and blocks raise nothing, so no line follows them.
      {"rows only", Blank({3, 4, 30, 31, 40}), {"Number of answers known: 77"}, {5}},
  };
  for (const Case& c : cases) {
    auto board = BoardFromGivens(c.puzzle);
    int kind = 0;
    int unit = 0;
    EliminateUsedDigits(*board, Repeat, kind, unit);
    Texts countLines;
    std::vector<std::size_t> at;
    for (std::size_t i = 0; i < board->Log().size(); ++i) {
      if (board->Log()[i].rfind("Number of answers known: ", 0) == 0) {
        countLines.push_back(board->Log()[i]);
        at.push_back(i);
      }
    }
    EXPECT_EQ(countLines, c.countLines) << c.name;
    EXPECT_EQ(at, c.at) << c.name << "\n" << ::testing::PrintToString(board->Log());
  }
}

TEST(EliminateUsedDigitsTest, SingleStepWalksTheUnitsAndRerunsTheUnitItStoppedIn) {
  // Row 1 has both an elimination (the given 5) and an island (only its last cell may
  // hold 2).
  auto board = BoardFromGivens("5" + std::string(80, '.'));
  for (int column = 1; column < 8; ++column) board->FindCell(column).candidates.reset(2);
  int kind = 0;
  int unit = 0;

  // First call: only the elimination, and the islands of row 1 wait.
  EXPECT_FALSE(EliminateUsedDigits(*board, SingleStep, kind, unit));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(unit, 0);
  EXPECT_EQ(board->FindCell(8).answer, 0);
  ASSERT_EQ(board->Log().size(), 8u);
  EXPECT_EQ(board->Log()[7],
            "Digits already used in row 1: 5 - Cell (1,9) - Possible digits: 1, 2, 3, 4, 6, 7, "
            "8, 9");

  // Second call: row 1 again; nothing more to remove, so the island is fixed there.
  board->ClearLog();
  EXPECT_TRUE(EliminateUsedDigits(*board, SingleStep, kind, unit));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(unit, 0);
  EXPECT_EQ(board->Log(),
            (Texts{"Islands in row 1: this is the only cell with 2 - Cell (1,9) - Possible "
                   "digits: 2",
                   "Number of answers known: 2"}));

  // Third call: row 1 changes nothing now; the next change is in column 1.
  board->ClearLog();
  EXPECT_FALSE(EliminateUsedDigits(*board, SingleStep, kind, unit));
  EXPECT_EQ(kind, 1);
  EXPECT_EQ(unit, 0);
  ASSERT_FALSE(board->Log().empty());
  EXPECT_EQ(board->Log()[0],
            "Digits already used in column 1: 5 - Cell (2,1) - Possible digits: 1, 2, 3, 4, 6, "
            "7, 8, 9");
}

}  // namespace
}  // namespace morva
