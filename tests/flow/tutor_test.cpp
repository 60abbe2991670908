#include "flow/tutor.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

/// Everything a learner can see of a tutor, and everything the next step depends on: each
/// cell's answer, candidates and history, the log, the squares, the list box.
std::string Screen(const Tutor& tutor) {
  std::ostringstream out;
  const Board& board = tutor.GetBoard();
  for (const Cell* cell : board.Cells()) {
    const SquareView& square = tutor.Square(cell->index);
    out << cell->index << ' ' << cell->answer << ' ' << CandidateDigits(*cell) << " | "
        << square.state << ' ' << square.savedState << ' ' << square.typedDigit << ' '
        << square.rejectedDigit << ' ' << square.marked << '\n';
    for (const std::string& note : cell->History()) out << "  " << note << '\n';
  }
  out << "known " << board.CountKnown() << " possibilities " << tutor.PossibilitiesShown()
      << "\nlog\n";
  for (const std::string& line : board.Log()) out << line << '\n';
  out << "list\n";
  for (const std::string& line : tutor.ListLines()) out << line << '\n';
  return out.str();
}

GridDigits Puzzle(const std::string& path) {
  GridDigits digits{};
  EXPECT_TRUE(ReadPuzzleFile(path, digits)) << path;
  return digits;
}

GridDigits PuzzleLine(const std::string& line) { return ParsePuzzleText(line.data(), line.size()); }

/// The puzzles the tests step through: the sample, one the techniques cannot finish, and
/// the first top95 puzzles when the sets are there.
std::vector<GridDigits> Puzzles() {
  std::vector<GridDigits> puzzles = {
      Puzzle(MORVA_SAMPLE_PUZZLE),
      Puzzle(std::string(MORVA_FIXTURES_DIR) + "/cli/unsolvable.sudoku")};
  for (const std::string& line : testing::ReadPuzzleSet(testing::PuzzlesDir() / "top95.txt", 4))
    puzzles.push_back(PuzzleLine(line));
  return puzzles;
}

using Command = std::function<void(Tutor&)>;

struct NamedCommand {
  const char* name;
  Command run;
};

const std::vector<NamedCommand>& UndoableCommands() {
  static const std::vector<NamedCommand> commands = {
      {"single step", [](Tutor& t) { t.SingleStep(); }},
      {"solve cell step", [](Tutor& t) { t.SolveCellStep(); }},
      {"solve puzzle", [](Tutor& t) { t.SolvePuzzle(); }},
      {"typed digit",
       [](Tutor& t) {
         for (int i = 0; i < 81; ++i) {
           if (t.GetBoard().AnswerAt(i) == 0 && t.Square(i).state != kSquarePossibilities) {
             t.TypeDigit(i, 5);
             return;
           }
         }
       }},
      {"hint marks",
       [](Tutor& t) {
         t.MarkSquares({0, 40, 80});
       }},
  };
  return commands;
}

// Undo after each undoable command gives back the screen and board from before it, Redo the
// one after it, in every state a session passes through.
TEST(TutorUndo, EachCommandUndoesAndRedoesExactly) {
  for (const GridDigits& givens : Puzzles()) {
    for (const NamedCommand& command : UndoableCommands()) {
      SCOPED_TRACE(command.name);
      Tutor tutor;
      tutor.Enter(givens);
      EXPECT_FALSE(tutor.CanUndo());
      for (int n = 0; n < 6; ++n) {
        if (n == 3) tutor.ShowPossibilities(true);
        const std::string before = Screen(tutor);
        command.run(tutor);
        const std::string after = Screen(tutor);
        if (before == after) continue;
        ASSERT_TRUE(tutor.CanUndo());
        ASSERT_TRUE(tutor.Undo());
        ASSERT_EQ(Screen(tutor), before) << "step " << n;
        ASSERT_TRUE(tutor.CanRedo());
        ASSERT_TRUE(tutor.Redo());
        ASSERT_EQ(Screen(tutor), after) << "step " << n;
        // Take the next command from the state after this one.
        tutor.SingleStep();
      }
    }
  }
}

// Stepping to the end and undoing to the start passes the same screens both ways, and the
// steps taken again after the Undo are the steps taken the first time.
TEST(TutorUndo, WholeSessionBackAndForth) {
  for (const bool advanced : {false, true}) {
    for (const GridDigits& givens : Puzzles()) {
      SCOPED_TRACE(advanced ? "advanced stage" : "techniques of the texts");
      Tutor tutor;
      tutor.SetAdvancedStage(advanced);
      tutor.Enter(givens);
      std::vector<std::string> screens = {Screen(tutor)};
      std::vector<std::vector<Record>> logs;
      for (int n = 0; n < 300; ++n) {
        const PassRecord step = n % 3 == 2 ? tutor.SolveCellStep() : tutor.SingleStep();
        screens.push_back(Screen(tutor));
        logs.push_back(step.records);
        if (step.changed.empty()) break;
      }
      for (std::size_t n = screens.size() - 1; n > 0; --n) {
        ASSERT_TRUE(tutor.Undo());
        ASSERT_EQ(Screen(tutor), screens[n - 1]) << "undo to " << n - 1;
      }
      EXPECT_FALSE(tutor.CanUndo());
      for (std::size_t n = 1; n < screens.size(); ++n) {
        ASSERT_TRUE(tutor.Redo());
        ASSERT_EQ(Screen(tutor), screens[n]) << "redo to " << n;
      }
      EXPECT_FALSE(tutor.CanRedo());
      // Back to the start, and step afresh: the same texts as the first time.
      while (tutor.Undo()) {
      }
      for (std::size_t n = 0; n < logs.size(); ++n) {
        const PassRecord step = n % 3 == 2 ? tutor.SolveCellStep() : tutor.SingleStep();
        ASSERT_EQ(step.records, logs[n]) << "step " << n + 1;
        ASSERT_EQ(Screen(tutor), screens[n + 1]);
      }
    }
  }
}

TEST(TutorUndo, NewCommandAfterUndoDropsRedo) {
  Tutor tutor;
  tutor.Enter(Puzzle(MORVA_SAMPLE_PUZZLE));
  tutor.SingleStep();
  tutor.SingleStep();
  ASSERT_TRUE(tutor.Undo());
  EXPECT_TRUE(tutor.CanRedo());
  tutor.MarkSquares({3});
  EXPECT_FALSE(tutor.CanRedo());
  EXPECT_TRUE(tutor.Undo());
  EXPECT_TRUE(tutor.Undo());
  EXPECT_FALSE(tutor.Undo());
}

// With the undo history off every command does to the board and the screen what it does
// with it on, peeking still changes nothing, and there is nothing to undo; turned on again,
// the next command is undoable.
TEST(TutorUndo, HistoryOffChangesNothingButUndo) {
  for (const GridDigits& givens : Puzzles()) {
    for (const NamedCommand& command : UndoableCommands()) {
      SCOPED_TRACE(command.name);
      Tutor recorded;
      Tutor unrecorded;
      unrecorded.SetUndoHistory(false);
      recorded.Enter(givens);
      unrecorded.Enter(givens);
      for (int n = 0; n < 4; ++n) {
        const std::string before = Screen(unrecorded);
        const PassRecord peeked = unrecorded.PeekStep(n % 2 == 1);
        ASSERT_EQ(Screen(unrecorded), before);
        const PassRecord expected = recorded.PeekStep(n % 2 == 1);
        ASSERT_EQ(peeked.changed, expected.changed);
        ASSERT_EQ(peeked.records, expected.records);
        command.run(recorded);
        command.run(unrecorded);
        ASSERT_EQ(Screen(unrecorded), Screen(recorded)) << "step " << n;
        EXPECT_FALSE(unrecorded.CanUndo());
      }
      unrecorded.SetUndoHistory(true);
      const std::string before = Screen(unrecorded);
      unrecorded.MarkSquares({0, 80});
      ASSERT_TRUE(unrecorded.Undo());
      EXPECT_EQ(Screen(unrecorded), before);
    }
  }
}

/// Entering another puzzle, Clear, Reset and Type in Puzzle: each leaves the board behind.
const std::vector<NamedCommand>& Restarts() {
  static const std::vector<NamedCommand> restarts = {
      {"enter",
       [](Tutor& t) {
         t.Enter(Puzzle(std::string(MORVA_FIXTURES_DIR) + "/cli/unsolvable.sudoku"));
       }},
      {"clear", [](Tutor& t) { t.Clear(); }},
      {"reset", [](Tutor& t) { t.Reset(); }},
      {"type in", [](Tutor& t) { t.BeginTyping(); }},
  };
  return restarts;
}

// Entering, Clear, Reset and typing in start a new history; views alone record nothing.
TEST(TutorUndo, NewHistoryAndViews) {
  for (const NamedCommand& restart : Restarts()) {
    SCOPED_TRACE(restart.name);
    Tutor tutor;
    tutor.Enter(Puzzle(MORVA_SAMPLE_PUZZLE));
    tutor.SingleStep();
    tutor.SingleStep();
    tutor.Undo();
    restart.run(tutor);
    EXPECT_FALSE(tutor.CanUndo());
    EXPECT_FALSE(tutor.CanRedo());
  }
  Tutor tutor;
  tutor.Enter(Puzzle(MORVA_SAMPLE_PUZZLE));
  tutor.ShowPossibilities(true);
  tutor.ShowHistory();
  tutor.ShowCellHistory(0);
  tutor.ShowTexts({"a hint"});
  tutor.ShowAnswers();
  EXPECT_FALSE(tutor.CanUndo());
}

// Nothing on screen from a board that is gone: entering, Clear and Reset empty the list
// box and take every mark away.
TEST(TutorMend, EnterClearResetLeaveNoTextsOrMarks) {
  for (const NamedCommand& command : Restarts()) {
    SCOPED_TRACE(command.name);
    Tutor tutor;
    tutor.Enter(Puzzle(MORVA_SAMPLE_PUZZLE));
    tutor.SingleStep();
    ASSERT_FALSE(tutor.ListRecords().empty());
    command.run(tutor);
    EXPECT_TRUE(tutor.ListRecords().empty());
    if (command.name != std::string("enter")) {
      for (int i = 0; i < 81; ++i) EXPECT_FALSE(tutor.Square(i).marked) << i;
    }
  }
}

// PeekStep tells what SINGLE STEP and SOLVE CELL STEP would do and leaves all as it was.
TEST(TutorPeek, TellsTheNextStepAndChangesNothing) {
  for (const GridDigits& givens : Puzzles()) {
    Tutor tutor;
    tutor.Enter(givens);
    for (int n = 0; n < 40; ++n) {
      const bool untilAnswer = n % 4 == 3;
      const std::string before = Screen(tutor);
      const bool couldUndo = tutor.CanUndo();
      const PassRecord peeked = tutor.PeekStep(untilAnswer);
      ASSERT_EQ(Screen(tutor), before);
      ASSERT_EQ(tutor.CanUndo(), couldUndo);
      const PassRecord taken = untilAnswer ? tutor.SolveCellStep() : tutor.SingleStep();
      ASSERT_EQ(peeked.changed, taken.changed);
      ASSERT_EQ(peeked.records, taken.records);
      if (taken.changed.empty()) break;
    }
  }
}

// The step flow on a tutor is the step flow on a bare board, record for record.
TEST(TutorFlow, StepFlowMatchesTheBoardFlow) {
  for (const GridDigits& givens : Puzzles()) {
    for (const bool untilAnswer : {false, true}) {
      Board board;
      const StepOutcome plain = RunStepFlow(board, givens, untilAnswer, 1000);
      Tutor tutor;
      const StepOutcome tutored = RunStepFlow(tutor, givens, untilAnswer, 1000);
      ASSERT_EQ(plain.initial.records, tutored.initial.records);
      ASSERT_EQ(plain.steps.size(), tutored.steps.size());
      for (std::size_t n = 0; n < plain.steps.size(); ++n) {
        ASSERT_EQ(plain.steps[n].changed, tutored.steps[n].changed);
        ASSERT_EQ(plain.steps[n].records, tutored.steps[n].records);
      }
      EXPECT_EQ(AnswersText(board, '.'), AnswersText(tutor.GetBoard(), '.'));
    }
  }
}

// A tutor that has solved one puzzle steps through the next as a new tutor does: entering
// a puzzle leaves nothing of the last one on the board (memo, counts, trail, log).
TEST(TutorFlow, TheNextPuzzleStepsAsOnANewTutor) {
  const std::vector<GridDigits> puzzles = Puzzles();
  Tutor used;
  for (std::size_t p = 0; p + 1 < puzzles.size(); ++p) {
    SCOPED_TRACE(p);
    used.Enter(puzzles[p]);
    used.SingleStep();
    used.SolvePuzzle();
    for (const bool untilAnswer : {false, true}) {
      Tutor fresh;
      const StepOutcome expected = RunStepFlow(fresh, puzzles[p + 1], untilAnswer, 1000);
      const StepOutcome stepped = RunStepFlow(used, puzzles[p + 1], untilAnswer, 1000);
      ASSERT_EQ(stepped.initial.records, expected.initial.records);
      ASSERT_EQ(stepped.steps.size(), expected.steps.size());
      for (std::size_t n = 0; n < expected.steps.size(); ++n) {
        ASSERT_EQ(stepped.steps[n].changed, expected.steps[n].changed) << "step " << n + 1;
        ASSERT_EQ(stepped.steps[n].records, expected.steps[n].records) << "step " << n + 1;
      }
      EXPECT_EQ(Screen(used), Screen(fresh));
    }
  }
}

}  // namespace
}  // namespace morva
