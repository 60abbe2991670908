#include "solver/solve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "solver/solver_fixtures.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::BoardFromCandidates;
using testing::BoardFromGivens;
using testing::CellsState;
using testing::DescribeBoard;
using testing::DescribeLog;
using testing::kEliminationOnly;
using testing::kSolvedGrid;
using testing::kTrialFixpoint;
using testing::LinesStartingWith;
using testing::SolvedGridWithOpenCells;

// Rows 4 and 5, columns 6 and 9 opened: a rectangle of 1 and 5 with two solutions, which no
// technique and no trial can settle.
std::unique_ptr<Board> Rectangle() {
  return SolvedGridWithOpenCells({{32, {1, 5}}, {35, {1, 5}}, {41, {1, 5}}, {44, {1, 5}}});
}

/// The cells whose number of candidates differs between a state and the board now, worked
/// out here rather than through the board's own change passes.
std::vector<int> CellsWithOtherCounts(const CellsState& before, const Board& board) {
  std::vector<int> cells;
  for (const Cell* cell : board.byIndex) {
    if (before.candidates[static_cast<std::size_t>(cell->index)].count() !=
        cell->candidates.count()) {
      cells.push_back(cell->index);
    }
  }
  return cells;
}

void ExpectSolvedGrid(const Board& board) {
  for (int i = 0; i < 81; ++i) {
    ASSERT_EQ(board.AnswerAt(i), kSolvedGrid[static_cast<std::size_t>(i)] - '0')
        << "cell " << i << "\n"
        << DescribeBoard(board);
  }
}

bool IsUsedDigitText(const std::string& line) {
  return line.starts_with("Digits already used in ") || line.starts_with("Islands in ") ||
         line.starts_with("Number of answers known: ");
}

TEST(SolveAllTest, CompleteBoardRunsNothingAndKeepsTheLog) {
  auto board = SolvedGridWithOpenCells({});
  board->AppendToLog("earlier text");
  const CellsState before(*board);
  EXPECT_TRUE(SolveAll(*board));
  EXPECT_EQ(board->Log(), std::vector<std::string>{"earlier text"});
  EXPECT_TRUE(CellsState(*board) == before);
}

TEST(SolveAllTest, EmptyBoardCannotBeSolvedAndLogsNothing) {
  Board board;
  const CellsState before(board);
  EXPECT_FALSE(SolveAll(board));
  EXPECT_TRUE(board.Log().empty()) << DescribeLog(board);
  EXPECT_TRUE(CellsState(board) == before);
}

TEST(SolveAllTest, UsedDigitsAloneSolveThePuzzleBehindTheEarlierLog) {
  auto board = BoardFromGivens(kEliminationOnly);
  board->AppendToLog("earlier text");
  board->resumeKind = 1;
  board->resumeUnit = 5;
  EXPECT_TRUE(SolveAll(*board));
  ExpectSolvedGrid(*board);
  ASSERT_GT(board->Log().size(), 1u);
  EXPECT_EQ(board->Log().front(), "earlier text");
  for (std::size_t i = 1; i < board->Log().size(); ++i) {
    EXPECT_TRUE(IsUsedDigitText(board->Log()[i])) << board->Log()[i];
  }
  EXPECT_EQ(board->resumeKind, 1);
  EXPECT_EQ(board->resumeUnit, 5);
}

TEST(SolveAllTest, GoesOnAfterTheTrialDecidesACell) {
  auto board = BoardFromCandidates(kTrialFixpoint);
  // The decided 7 in (8,3) gives (9,3) its 3; after that no trial decides anything, so the
  // puzzle stays unfinished, with every answer right.
  EXPECT_FALSE(SolveAll(*board));
  EXPECT_EQ(board->AnswerAt(65), 7);
  EXPECT_EQ(board->AnswerAt(74), 3);
  // The trial's branches and restores kept the bitboards with the cells.
  EXPECT_TRUE(board->BitboardsAgree());
  for (int i = 0; i < 81; ++i) {
    const int answer = board->AnswerAt(i);
    if (answer != 0) {
      EXPECT_EQ(answer, kSolvedGrid[static_cast<std::size_t>(i)] - '0') << i;
    }
  }
  EXPECT_EQ(
      LinesStartingWith(*board, "cell( 8, 3) can only be digits 3 or 7 - trying digit 3").size(),
      1u)
      << DescribeLog(*board);
}

// A batch thread solves every puzzle on one board, reset in between: after a puzzle whose
// trials filled the log, the memo and the trail, it must solve the next one exactly as a new
// board does.
TEST(SolveAllTest, AResetBoardSolvesTheNextPuzzleAsANewBoardDoes) {
  auto reused = BoardFromCandidates(kTrialFixpoint);
  SolveAll(*reused);
  reused->advancedStage = true;
  reused->resumeKind = 2;
  reused->keepLog = false;
  reused->Reset();
  EXPECT_EQ(reused->LogSize(), 0u);
  EXPECT_FALSE(reused->advancedStage);
  EXPECT_TRUE(reused->keepLog);
  EXPECT_EQ(reused->resumeKind, 0);
  EXPECT_EQ(reused->CountKnown(), 0);
  EXPECT_TRUE(reused->BitboardsAgree());
  for (int i = 0; i < 81; ++i) {
    const char c = kEliminationOnly[i];
    if (c != '.') reused->SetAnswerAt(i, c - '0', std::string("Given"));
  }
  auto fresh = BoardFromGivens(kEliminationOnly);

  EXPECT_EQ(SolveAll(*reused), SolveAll(*fresh));
  EXPECT_EQ(reused->Log(), fresh->Log());
  EXPECT_EQ(DescribeBoard(*reused), DescribeBoard(*fresh));
  EXPECT_EQ(reused->Tally().changes, fresh->Tally().changes);
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(reused->FindCell(i).History(), fresh->FindCell(i).History()) << "cell " << i;
  }
}

// Nothing of the solving reads the log: a board that keeps none (batch's text lines) comes
// to the same answers, candidates, histories and counts through a puzzle full of trials.
TEST(SolveAllTest, ABoardKeepingNoLogSolvesAsOneThatDoes) {
  auto quiet = BoardFromCandidates(kTrialFixpoint);
  auto logged = BoardFromCandidates(kTrialFixpoint);
  quiet->keepLog = false;
  EXPECT_EQ(SolveAll(*quiet), SolveAll(*logged));
  EXPECT_EQ(quiet->LogSize(), 0u);
  EXPECT_GT(logged->LogSize(), 0u);
  EXPECT_EQ(DescribeBoard(*quiet), DescribeBoard(*logged));
  EXPECT_EQ(quiet->Tally().changes, logged->Tally().changes);
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(quiet->FindCell(i).History(), logged->FindCell(i).History()) << "cell " << i;
  }
}

TEST(SolveAllTest, RectangleWithTwoSolutionsStaysOpen) {
  auto board = Rectangle();
  const CellsState before(*board);
  EXPECT_FALSE(SolveAll(*board));
  EXPECT_TRUE(CellsState(*board) == before) << DescribeBoard(*board);
}

TEST(SolveStepTest, SingleStepStopsAtTheFirstRowThatChangesEveryTime) {
  struct Step {
    std::vector<int> changed;
    std::vector<std::string> log;
    int resumeUnit;
  };
  const Step steps[] = {
      // Row 1 holds 1, 2, 5, 6, 8, 9: its three open cells lose them; no island yet.
      {{0, 2, 4},
       {
           "Digits already used in row 1: 1, 2, 5, 6, 8, 9 - Cell (1,1) - Possible digits: 3, 4, 7",
           "Digits already used in row 1: 1, 2, 5, 6, 8, 9 - Cell (1,3) - Possible digits: 3, 4, 7",
           "Digits already used in row 1: 1, 2, 5, 6, 8, 9 - Cell (1,5) - Possible digits: 3, 4, 7",
       },
       0},
      // Row 1 has nothing left to give, so the next step begins there and stops in row 2.
      {{9, 10, 11, 12, 13, 16},
       {
           "Digits already used in row 2: 3, 5, 8 - Cell (2,1) - Possible digits: 1, 2, 4, 6, 7, 9",
           "Digits already used in row 2: 3, 5, 8 - Cell (2,2) - Possible digits: 1, 2, 4, 6, 7, 9",
           "Digits already used in row 2: 3, 5, 8 - Cell (2,3) - Possible digits: 1, 2, 4, 6, 7, 9",
           "Digits already used in row 2: 3, 5, 8 - Cell (2,4) - Possible digits: 1, 2, 4, 6, 7, 9",
           "Digits already used in row 2: 3, 5, 8 - Cell (2,5) - Possible digits: 1, 2, 4, 6, 7, 9",
           "Digits already used in row 2: 3, 5, 8 - Cell (2,8) - Possible digits: 1, 2, 4, 6, 7, 9",
       },
       1},
  };
  auto board = BoardFromGivens(kEliminationOnly);
  board->AppendToLog("text of an earlier step");
  // Wherever the last command left it, a step starts its sweep at row 1.
  board->resumeKind = 2;
  board->resumeUnit = 6;
  int number = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE("step " + std::to_string(++number));
    std::vector<int> changed = {77};
    SolveStep(*board, changed, false);
    EXPECT_EQ(changed, step.changed);
    EXPECT_EQ(board->Log(), step.log) << DescribeLog(*board);
    EXPECT_EQ(board->resumeKind, 0);
    EXPECT_EQ(board->resumeUnit, step.resumeUnit);
  }
}

TEST(SolveStepTest, StepOnABoardThatCannotChangeReportsNothingAndEmptiesTheLog) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<Board>()> make;
    bool untilAnswer;
  };
  const Case cases[] = {
      {"empty board, single step", [] { return std::make_unique<Board>(); }, false},
      {"empty board, cell step", [] { return std::make_unique<Board>(); }, true},
      {"complete board, single step", [] { return SolvedGridWithOpenCells({}); }, false},
      {"complete board, cell step", [] { return SolvedGridWithOpenCells({}); }, true},
      // The trial would decide a cell here and a rectangle would fill the log with its
      // branches: a single step never runs it.
      {"trial fixed point, single step", [] { return BoardFromCandidates(kTrialFixpoint); }, false},
      {"rectangle, single step", Rectangle, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto board = c.make();
    board->AppendToLog("text of an earlier step");
    const CellsState before(*board);
    std::vector<int> changed = {3, 40};
    SolveStep(*board, changed, c.untilAnswer);
    EXPECT_TRUE(changed.empty());
    EXPECT_TRUE(board->Log().empty()) << DescribeLog(*board);
    EXPECT_TRUE(CellsState(*board) == before) << DescribeBoard(*board);
  }
}

TEST(SolveStepTest, CellStepReportsEveryCellChangedUntilTheFirstNewAnswer) {
  auto board = BoardFromGivens(kEliminationOnly);
  const int knownBefore = board->CountKnown();
  const CellsState before(*board);
  std::vector<int> changed;
  SolveStep(*board, changed, true);

  EXPECT_GT(board->CountKnown(), knownBefore);
  EXPECT_EQ(changed, CellsWithOtherCounts(before, *board));
  // The first pass only took candidates from row 1; those cells are reported although they
  // have no answer.
  for (int index : {0, 2, 4}) {
    EXPECT_NE(std::find(changed.begin(), changed.end(), index), changed.end()) << index;
  }
  EXPECT_NE(std::find_if(changed.begin(), changed.end(),
                         [&](int index) { return board->AnswerAt(index) == 0; }),
            changed.end());
  for (const std::string& line : board->Log()) EXPECT_TRUE(IsUsedDigitText(line)) << line;
}

TEST(SolveStepTest, CellStepRunsTheTrialOnceAndEndsRightAfterTheNextUsedDigitCall) {
  auto board = BoardFromCandidates(kTrialFixpoint);
  board->AppendToLog("text of an earlier step");
  std::vector<int> changed;
  SolveStep(*board, changed, true);

  // 65 was decided by the trial; the next used-digit pass stopped in row 8, where (8,9)
  // lost the 7.
  EXPECT_EQ(changed, (std::vector<int>{65, 71})) << DescribeBoard(*board);
  EXPECT_EQ(board->AnswerAt(65), 7);
  ASSERT_GE(board->Log().size(), 3u);
  const std::size_t n = board->Log().size();
  EXPECT_EQ(board->Log()[n - 3],
            "cell( 8, 3) can only be digits 3 or 7 - trying digit 3 yielded a contradiction, so "
            "it must be the other digit")
      << DescribeLog(*board);
  EXPECT_EQ(board->Log()[n - 2], "        Contradiction:   - Cell (8,3) - Possible digits: 7");
  EXPECT_EQ(board->Log()[n - 1],
            "Digits already used in row 8: 1, 2, 4, 5, 7, 8 - Cell (8,9) - Possible digits: 3, 9");
  EXPECT_EQ(LinesStartingWith(*board, "text of an earlier step").size(), 0u);
}

TEST(SolveStepTest, CellStepWithAnUndecidedTrialReportsNothingButLogsTheTrial) {
  auto board = Rectangle();
  const CellsState before(*board);
  std::vector<int> changed = {1};
  SolveStep(*board, changed, true);

  EXPECT_TRUE(changed.empty());
  EXPECT_TRUE(CellsState(*board) == before) << DescribeBoard(*board);
  // One trial only: each of the four cells is tried exactly once.
  const std::vector<std::string> trials = LinesStartingWith(*board, "cell( ");
  ASSERT_EQ(trials.size(), 4u) << DescribeLog(*board);
  for (const std::string& line : trials) {
    EXPECT_TRUE(line.ends_with(" - tried both digits and this cell always calculated the same"))
        << line;
  }
  EXPECT_GT(board->Log().size(), trials.size());
  EXPECT_EQ(board->Log().back(), trials.back());
}

TEST(InitialPassTest, OneSweepNamesEveryChangedCellInIncreasingOrder) {
  auto board = BoardFromGivens(kEliminationOnly);
  board->AppendToLog("earlier text");
  board->resumeKind = 1;
  board->resumeUnit = 4;
  const CellsState before(*board);
  std::vector<int> changed = {80, 2};

  InitialPass(*board, changed);

  EXPECT_EQ(changed, CellsWithOtherCounts(before, *board));
  // Every open square shares a unit with a given, so every one of them changed.
  std::vector<int> open;
  for (int i = 0; i < 81; ++i) {
    if (kEliminationOnly[i] == '.') open.push_back(i);
  }
  EXPECT_EQ(changed, open);
  // One sweep fixes some answers; running on would have finished the puzzle.
  EXPECT_GT(board->CountKnown(), before.answers.size() - open.size());
  EXPECT_LT(board->CountKnown(), 81);
  EXPECT_EQ(board->Log().front(), "earlier text");
  EXPECT_LE(LinesStartingWith(*board, "Number of answers known: ").size(), 3u);
  EXPECT_EQ(board->resumeKind, 1);
  EXPECT_EQ(board->resumeUnit, 4);
}

}  // namespace
}  // namespace morva
