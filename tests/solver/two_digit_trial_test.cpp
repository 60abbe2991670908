#include "solver/two_digit_trial.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "solver/solver_fixtures.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::BoardFromCandidates;
using testing::CellsState;
using testing::DescribeBoard;
using testing::DescribeLog;
using testing::DifferingCells;
using testing::kTrialFixpoint;
using testing::LinesStartingWith;
using testing::OpenCell;
using testing::SolvedGridWithOpenCells;

constexpr const char* kContradictionNote = "        Contradiction:  ";
constexpr const char* kTriedBoth = " - tried both digits and this cell always calculated the same";

// The same row 3 of the solved grid, 1 9 8 . 4 . 3 6 7 (a dot is open), holds every case:
// the cell (3,4), index 21, belongs to 5; (3,6) to 2 and (3,9) to 7. A second open cell that
// still lists a digit its row already holds loses both of its digits at once when the trial
// cell takes the wrong one: the row's elimination empties it. (1,6), index 5, belongs to 8.
struct TrialCase {
  const char* name;
  std::vector<OpenCell> open;
  std::vector<std::string> log;
  int decidedIndex;  // -1: no cell decided
  int decidedAnswer;
};

std::vector<TrialCase> TrialCases() {
  return {
      {"branch A contradicts (the worked example)",
       {{21, {2, 5}}, {23, {2, 7}}},
       {
           "Digits already used in row 3: 1, 2, 3, 4, 6, 7, 8, 9 - Cell (3,6) - Possible digits: ",
           // The assumed 2 repeats the 2 of (9,4) in column 4: each of the two confines the
           // digit to that column of its block for the pointing pass, which takes it from
           // the other.
           "In block 2, Digit 2 can only exist in column 1 therefore it cannot exist in that "
           "column  in blocks 5, 8",
           "In block 8, Digit 2 can only exist in column 1 therefore it cannot exist in that "
           "column  in blocks 2, 5",
           "cell( 3, 4) can only be digits 2 or 5 - trying digit 2 yielded a contradiction, so it "
           "must be the other digit",
           "        Contradiction:   - Cell (3,4) - Possible digits: 5",
       },
       21,
       5},
      {"branch A completes the grid, branch B contradicts",
       {{21, {5, 7}}, {26, {7, 9}}},
       {
           "Digits already used in row 3: 1, 2, 3, 4, 5, 6, 8, 9 - Cell (3,9) - Possible digits: 7",
           "Number of answers known: 81",
           "Digits already used in row 3: 1, 2, 3, 4, 6, 7, 8, 9 - Cell (3,9) - Possible digits: ",
           // The assumed 7 repeats the 7 of (4,4).
           "In block 5, Digit 7 can only exist in column 1 therefore it cannot exist in that "
           "column  in blocks 2, 8",
           "cell( 3, 4) can only be digits 5 or 7 - trying digit 7 yielded a contradiction, so it "
           "must be the other digit",
           "        Contradiction:   - Cell (3,4) - Possible digits: 5",
       },
       21,
       5},
      {"a lone wrong digit only repeats a digit of its units: no contradiction",
       {{5, {1, 8}}},
       {
           // The assumed 1 repeats the 1 of (1,8) in row 1.
           "In block 3, Digit 1 can only exist in row 1 therefore it cannot exist in that row  "
           "in blocks 1, 2",
           "cell( 1, 6) can only be digits 1 or 8 - tried both digits and this cell always "
           "calculated the same",
       },
       -1,
       0},
      {"neither branch contradicts for the first cell, branch B does for the second",
       {{5, {1, 8}}, {21, {5, 7}}, {26, {7, 9}}},
       {
           // (1,6) = 1, then (1,6) = 8: both complete the grid the same way.
           "Digits already used in row 3: 1, 2, 3, 4, 6, 8, 9 - Cell (3,9) - Possible digits: 7",
           "Islands in row 3: this is the only cell with 5 - Cell (3,4) - Possible digits: 5",
           "Number of answers known: 81",
           "In block 3, Digit 1 can only exist in row 1 therefore it cannot exist in that row  "
           "in blocks 1, 2",
           "Digits already used in row 3: 1, 2, 3, 4, 6, 8, 9 - Cell (3,9) - Possible digits: 7",
           "Islands in row 3: this is the only cell with 5 - Cell (3,4) - Possible digits: 5",
           "Number of answers known: 81",
           "cell( 1, 6) can only be digits 1 or 8 - tried both digits and this cell always "
           "calculated the same",
           // (3,4) = 5: the restored (1,6) lost its 1 again inside the branch.
           "Digits already used in row 1: 1, 2, 3, 4, 5, 6, 7, 9 - Cell (1,6) - Possible digits: 8",
           "Digits already used in row 3: 1, 2, 3, 4, 5, 6, 8, 9 - Cell (3,9) - Possible digits: 7",
           "Number of answers known: 81",
           // (3,4) = 7.
           "Digits already used in row 1: 1, 2, 3, 4, 5, 6, 7, 9 - Cell (1,6) - Possible digits: 8",
           "Digits already used in row 3: 1, 2, 3, 4, 6, 7, 8, 9 - Cell (3,9) - Possible digits: ",
           "Number of answers known: 80",
           "In block 5, Digit 7 can only exist in column 1 therefore it cannot exist in that "
           "column  in blocks 2, 8",
           "cell( 3, 4) can only be digits 5 or 7 - trying digit 7 yielded a contradiction, so it "
           "must be the other digit",
           "        Contradiction:   - Cell (3,4) - Possible digits: 5",
       },
       21,
       5},
  };
}

TEST(TestTwoDigitCellsTest, LogsEachTrialAndDecidesOnlyTheCellWhoseOtherDigitContradicts) {
  for (const TrialCase& c : TrialCases()) {
    SCOPED_TRACE(c.name);
    auto board = SolvedGridWithOpenCells(c.open);
    // The trial keeps its own resume positions; the board's belongs to the stepping commands.
    board->resumeKind = 2;
    board->resumeUnit = 7;
    const CellsState before(*board);

    TestTwoDigitCells(*board);

    EXPECT_EQ(board->Log(), c.log) << DescribeLog(*board);
    const CellsState after(*board);
    if (c.decidedIndex < 0) {
      EXPECT_EQ(DifferingCells(before, after), std::vector<int>{}) << DescribeBoard(*board);
    } else {
      EXPECT_EQ(DifferingCells(before, after), std::vector<int>{c.decidedIndex})
          << DescribeBoard(*board);
      const Cell& decided = board->FindCell(c.decidedIndex);
      EXPECT_EQ(decided.answer, c.decidedAnswer);
      ASSERT_EQ(decided.History().size(), before.histories[c.decidedIndex].size() + 1);
      EXPECT_EQ(decided.History().back(), c.log.back());
    }
    EXPECT_EQ(board->resumeKind, 2);
    EXPECT_EQ(board->resumeUnit, 7);
    // Every snapshot was restored: none outlives the trial.
    for (const Cell* cell : board->byIndex) {
      EXPECT_FALSE(cell->savedCandidates.has_value()) << "cell " << cell->index;
    }
  }
}

TEST(TestTwoDigitCellsTest, ContradictionNoteKeepsItsBlanks) {
  auto board = SolvedGridWithOpenCells({{21, {2, 5}}, {23, {2, 7}}});
  TestTwoDigitCells(*board);
  const std::string note = board->FindCell(21).History().back();
  EXPECT_EQ(note.substr(0, 24), kContradictionNote);
  EXPECT_EQ(note, std::string(8, ' ') + "Contradiction:" + std::string(3, ' ') +
                      "- Cell (3,4) - Possible digits: 5");
}

TEST(TestTwoDigitCellsTest, BoardWithoutUnsolvedTwoCandidateCellIsLeftAloneAndNothingLogged) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Board>()> make;
  };
  const Case cases[] = {
      {"empty board", [] { return std::make_unique<Board>(); }},
      {"complete grid", [] { return SolvedGridWithOpenCells({}); }},
      {"open cell with three candidates",
       [] {
         return SolvedGridWithOpenCells({{21, {2, 5, 7}}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = c.make();
    const CellsState before(*board);
    TestTwoDigitCells(*board);
    EXPECT_TRUE(board->Log().empty()) << DescribeLog(*board);
    EXPECT_TRUE(CellsState(*board) == before) << DescribeBoard(*board);
  }
}

// Rows 4 and 5, columns 6 and 9 of the solved grid hold 1 5 / 5 1 across two blocks: opened,
// the four cells can take either arrangement, so each branch of each cell completes the
// grid without a contradiction.
TEST(TestTwoDigitCellsTest, RectangleWithTwoSolutionsIsPutBackExactlyAfterEveryCell) {
  auto board = SolvedGridWithOpenCells({{32, {1, 5}}, {35, {1, 5}}, {41, {1, 5}}, {44, {1, 5}}});
  const CellsState before(*board);

  TestTwoDigitCells(*board);

  EXPECT_TRUE(CellsState(*board) == before) << DescribeBoard(*board);
  const std::vector<std::string> expectedTrials = {
      std::string("cell( 4, 6) can only be digits 1 or 5") + kTriedBoth,
      std::string("cell( 4, 9) can only be digits 1 or 5") + kTriedBoth,
      std::string("cell( 5, 6) can only be digits 1 or 5") + kTriedBoth,
      std::string("cell( 5, 9) can only be digits 1 or 5") + kTriedBoth,
  };
  EXPECT_EQ(LinesStartingWith(*board, "cell( "), expectedTrials) << DescribeLog(*board);
  // The branches' own texts stay in the log, in front of each closing message.
  ASSERT_FALSE(board->Log().empty());
  EXPECT_NE(board->Log().front().rfind("Digits already used in ", 0), std::string::npos)
      << DescribeLog(*board);
  EXPECT_GT(board->Log().size(), expectedTrials.size());
}

TEST(SolveBranchTest, RunsNoTrialOfItsOwn) {
  auto board = BoardFromCandidates(kTrialFixpoint);
  board->SaveAll();
  const CellsState before(*board);
  SolveBranch(*board);
  EXPECT_TRUE(CellsState(*board) == before) << DescribeBoard(*board);
  EXPECT_TRUE(board->Log().empty()) << DescribeLog(*board);
}

TEST(SolveBranchTest, SolvesAsFarAsTheTechniquesGoWithoutTouchingTheResumePosition) {
  // Each answer here comes from used digits and islands, but not all in one sweep.
  auto board = testing::BoardFromGivens(testing::kEliminationOnly);
  board->resumeKind = 1;
  board->resumeUnit = 4;
  SolveBranch(*board);
  EXPECT_EQ(board->CountKnown(), 81) << DescribeBoard(*board);
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(board->AnswerAt(i), testing::kSolvedGrid[static_cast<std::size_t>(i)] - '0')
        << "cell " << i;
  }
  EXPECT_EQ(board->resumeKind, 1);
  EXPECT_EQ(board->resumeUnit, 4);
}

TEST(TestTwoDigitCellsTest, DecidesTheFirstCellWhoseWrongDigitEmptiesAnother) {
  auto board = BoardFromCandidates(kTrialFixpoint);
  const CellsState before(*board);

  TestTwoDigitCells(*board);

  EXPECT_EQ(DifferingCells(before, CellsState(*board)), std::vector<int>{65})
      << DescribeBoard(*board);
  EXPECT_EQ(board->AnswerAt(65), 7);
  const std::vector<std::string> trials = LinesStartingWith(*board, "cell( ");
  ASSERT_FALSE(trials.empty()) << DescribeLog(*board);
  EXPECT_EQ(trials.back(),
            "cell( 8, 3) can only be digits 3 or 7 - trying digit 3 yielded a contradiction, so "
            "it must be the other digit");
  EXPECT_EQ(board->Log().back(), "        Contradiction:   - Cell (8,3) - Possible digits: 7");
}

}  // namespace
}  // namespace morva
