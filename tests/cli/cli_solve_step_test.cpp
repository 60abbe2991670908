// The solve and step commands of the built program: text output and exit status.
#include <gtest/gtest.h>

#include "cli/text_output.h"
#include "cli_fixtures.h"
#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

// The grid the program prints for 81 answers ('.' where none), built here by hand.
std::vector<std::string> GridLines(const std::string& answers) {
  // Gives 11 lines of 21 characters each: nine rows and two rules, the rules going in before rows
  // 4 and 7. The answers are indexed as row * 9 + column with no bounds check, so the string must
  // hold at least 81 characters.
  std::vector<std::string> lines;
  for (int row = 0; row < 9; ++row) {
    if (row == 3 || row == 6) lines.push_back("------+-------+------");
    std::string line;
    for (int column = 0; column < 9; ++column) {
      // The bar comes before the blank that separates the squares, so a row reads "1 2 3 | 4 5 6 |
      // 7 8 9" with no blank at either end.
      if (column == 3 || column == 6) line += " |";
      if (column != 0) line += ' ';
      line += answers[static_cast<std::size_t>(row * 9 + column)];
    }
    lines.push_back(line);
  }
  return lines;
}

GridDigits DigitsOf(const std::string& puzzle) {
  return ParsePuzzleText(puzzle.data(), puzzle.size());
}

// The log of the solve flow, run here on the library, for comparison with the program.
std::vector<std::string> LibrarySolveLog(const std::string& puzzle) {
  Board board;
  RunSolveFlow(board, DigitsOf(puzzle));
  return board.Log();
}

// One puzzle in two forms: the program reads the fixture file and the library gets the puzzle
// string. Both must hold the same squares, or the comparison of the two runs means nothing.
struct SolveCase {
  const char* fixture;
  std::string puzzle;
  int status;
  const char* verdict;
};

// The parameterized tests run under the name Fixtures/SolveText, so the plain TESTs below can use
// the suite name SolveText without clashing with this class.
class SolveText : public ::testing::TestWithParam<SolveCase> {};

TEST_P(SolveText, PrintsLogThenGridThenVerdict) {
  const SolveCase& c = GetParam();
  const CliRun run = RunCli({"solve", CliFixture(c.fixture).string()});
  EXPECT_EQ(run.status, c.status);
  EXPECT_EQ(run.err, "");

  const std::vector<std::string> log = LibrarySolveLog(c.puzzle);
  // With an empty log here, a program that prints no log at all would still match.
  ASSERT_FALSE(log.empty());
  std::vector<std::string> expected = log;
  expected.push_back("");
  // LibrarySolveLog keeps only the log of its board, so the flow runs a second time to get the
  // answers for the grid.
  Board board;
  RunSolveFlow(board, DigitsOf(c.puzzle));
  for (const std::string& line : GridLines(AnswersText(board, '.'))) expected.push_back(line);
  expected.push_back("");
  expected.push_back(c.verdict);
  EXPECT_EQ(SplitLines(run.out), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SolveText,
                         ::testing::Values(SolveCase{"solvable.sudoku", kSolvablePuzzle, 0,
                                                     "Puzzle Solved"},
                                           SolveCase{"unsolvable.sudoku", kUnsolvablePuzzle, 1,
                                                     "Unable to solve puzzle!"}));

TEST(SolveText, SolvedGridIsTheSolution) {
  const CliRun run = RunCli({"solve", CliFixture("solvable.sudoku").string()});
  const std::vector<std::string> lines = SplitLines(run.out);
  // This grid comes from the stored solution and not from a library run, so an error that the
  // program and the library share still shows up here.
  const std::vector<std::string> grid = GridLines(kSolvableSolution);
  // The output ends with the 11 grid lines, a blank line and the verdict. The check for 13 lines
  // keeps the iterators below from going before the first one.
  ASSERT_GE(lines.size(), grid.size() + 2);
  const std::vector<std::string> printed(lines.end() - 2 - static_cast<long>(grid.size()),
                                         lines.end() - 2);
  EXPECT_EQ(printed, grid);
}

TEST(SolveText, UnsolvedGridKeepsDotsAndGivens) {
  const CliRun run = RunCli({"solve", CliFixture("unsolvable.sudoku").string()});
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_GE(lines.size(), 13u);
  std::string answers;
  // From 13 lines before the end up to the last two is just the grid. Keeping only dots and digits
  // drops the bars, blanks and rules, which leaves one character per square in reading order.
  for (auto it = lines.end() - 13; it != lines.end() - 2; ++it) {
    for (char ch : *it) {
      if (ch == '.' || (ch >= '1' && ch <= '9')) answers += ch;
    }
  }
  ASSERT_EQ(answers.size(), 81u);
  EXPECT_NE(answers.find('.'), std::string::npos);
  for (std::size_t i = 0; i < 81; ++i) {
    if (kUnsolvablePuzzle[i] != '.') {
      EXPECT_EQ(answers[i], kUnsolvablePuzzle[i]) << "square " << i;
    }
  }
}

TEST(SolveText, HistoriesFollowInTheOrderAsked) {
  // Row 1, column 2 holds the given 2; row 2, column 3 is empty in the puzzle.
  const CliRun run = RunCli(
      {"solve", CliFixture("solvable.sudoku").string(), "--history", "1,2", "--history", "2,3"});
  EXPECT_EQ(run.status, 0);
  Board board;
  RunSolveFlow(board, DigitsOf(kSolvablePuzzle));
  // Each history starts with a blank line, which is why the expected text opens with a line break.
  std::string expected = "\nHistory of cell (1,2):\n";
  expected += "Read from File - Cell (1,2) - Possible digits: 2\n";
  // FindCell counts squares from 0 in reading order: (1,2) is 0 * 9 + 1 = 1, and (2,3) is 1 * 9 +
  // 2 = 11. A given has just the note of its entry.
  ASSERT_EQ(board.FindCell(1).History().size(), 1u);
  expected += "\nHistory of cell (2,3):\n";
  // More than one note is needed for the loop below to show that the notes come out complete and
  // in order.
  ASSERT_GT(board.FindCell(11).History().size(), 1u);
  for (const std::string& note : board.FindCell(11).History()) expected += note + "\n";
  // If the output were shorter than the expected text, the unsigned subtraction below would wrap
  // and substr would throw.
  ASSERT_GE(run.out.size(), expected.size());
  EXPECT_EQ(run.out.substr(run.out.size() - expected.size()), expected);
}

TEST(SolveText, ShortFileWarnsAndStillRuns) {
  const CliRun run = RunCli({"solve", CliFixture("short.sudoku").string()});
  // The warning goes to the error output but does not count as a failed command: the status is the
  // 1 of an unsolved puzzle, not the 2 of an error.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "morva-cli: warning: '" + CliFixture("short.sudoku").string() +
                         "': only 27 of 81 squares found in the first 256 bytes; the other "
                         "squares are empty\n");
  EXPECT_NE(run.out.find("Unable to solve puzzle!"), std::string::npos);
}

// Step output: "Initial pass - changed cells: (r,c) ..." then "Step n - changed cells: ...",
// each followed by its log texts, then the grid.
struct StepBlock {
  std::string heading;
  std::vector<std::string> log;
};

// A heading opens a block and an empty line closes it. Lines outside a block are dropped, so the
// grid after the last blank line does not end up in the last step's log.
std::vector<StepBlock> ParseStepBlocks(const std::string& out) {
  std::vector<StepBlock> blocks;
  bool inBlock = false;
  for (const std::string& line : SplitLines(out)) {
    // Both the start and the middle of the line must match, so a log text that has only one of
    // them is not taken for a heading. rfind with position 0 tests the start of the line alone.
    if (line.find(" - changed cells:") != std::string::npos &&
        (line.rfind("Step ", 0) == 0 || line.rfind("Initial pass", 0) == 0)) {
      blocks.push_back({line, {}});
      inBlock = true;
    } else if (line.empty()) {
      inBlock = false;
    } else if (inBlock) {
      blocks.back().log.push_back(line);
    }
  }
  return blocks;
}

// The options go to the program, while untilAnswer and maxSteps tell the library the same thing. A
// new case must keep the two in agreement.
struct StepCase {
  std::vector<std::string> options;
  bool untilAnswer;
  int maxSteps;
  const char* headings;  // tests/fixtures/cli/step/NAME.headings: every heading, as printed
};

class StepText : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepText, EachStepShowsItsCellsAndTexts) {
  const StepCase& c = GetParam();
  std::vector<std::string> args{"step", CliFixture("solvable.sudoku").string()};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const CliRun run = RunCli(args);

  Board board;
  const StepOutcome outcome =
      RunStepFlow(board, DigitsOf(kSolvablePuzzle), c.untilAnswer, c.maxSteps);
  EXPECT_EQ(run.status, IsSolvedGrid(board) ? 0 : 1);
  EXPECT_EQ(run.err, "");

  const std::vector<StepBlock> blocks = ParseStepBlocks(run.out);
  // Block 0 is the initial pass, so steps[n] is found in block n + 1. With --steps 0 the initial
  // pass is the only block.
  ASSERT_EQ(blocks.size(), outcome.steps.size() + 1);
  const std::vector<std::string> headings =
      SplitLines(ReadFile(CliFixture(std::string("step/") + c.headings + ".headings")));
  ASSERT_EQ(headings.size(), blocks.size());
  EXPECT_EQ(blocks[0].log, outcome.initial.Log());
  for (std::size_t n = 0; n < outcome.steps.size(); ++n) {
    EXPECT_EQ(blocks[n + 1].log, outcome.steps[n].Log());
  }
  for (std::size_t n = 0; n < blocks.size(); ++n) EXPECT_EQ(blocks[n].heading, headings[n]);
  const std::vector<std::string> lines = SplitLines(run.out);
  const std::vector<std::string> grid = GridLines(AnswersText(board, '.'));
  // Unlike solve, step prints no verdict, so the grid is the very end of the output.
  ASSERT_GE(lines.size(), grid.size());
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<long>(grid.size()), lines.end()),
            grid);
}

INSTANTIATE_TEST_SUITE_P(
    Options, StepText,
    ::testing::Values(StepCase{{}, false, 1000, "solvable"},
                      StepCase{{"--until-answer"}, true, 1000, "solvable-until-answer"},
                      StepCase{{"--steps", "3"}, false, 3, "solvable-steps-3"},
                      StepCase{{"--steps", "0"}, false, 0, "solvable-steps-0"}));

// The whole text of a step run, byte for byte: each pass's heading and log, the blank line
// after each, then the grid.
TEST(StepText, TheSampleIsPrintedExactlyAsItWas) {
  const CliRun run = RunCli({"step", MORVA_SAMPLE_PUZZLE});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, ReadFile(CliFixture("step/sample.out")));
}

TEST(StepText, RunsUntilAStepChangesNothing) {
  const CliRun run = RunCli({"step", CliFixture("solvable.sudoku").string(), "--until-answer"});
  EXPECT_EQ(run.status, 0);
  const std::vector<StepBlock> blocks = ParseStepBlocks(run.out);
  // Three blocks are the least that show the rule: the initial pass, a step that changes something
  // and the closing step that changes nothing.
  ASSERT_GE(blocks.size(), 3u);
  // The initial pass has no number, so with 3 blocks the last heading is "Step 2".
  EXPECT_EQ(blocks.back().heading,
            "Step " + std::to_string(blocks.size() - 1) + " - changed cells: none");
  // The bounds leave out the initial pass and the last block; each step between them must have
  // changed a cell.
  for (std::size_t n = 1; n + 1 < blocks.size(); ++n) {
    EXPECT_EQ(blocks[n].heading.find("none"), std::string::npos) << blocks[n].heading;
  }
}

TEST(StepText, StopsWhenTheStepsRunOut) {
  const CliRun run = RunCli({"step", CliFixture("solvable.sudoku").string(), "--steps", "2"});
  EXPECT_EQ(run.status, 1);
  const std::vector<StepBlock> blocks = ParseStepBlocks(run.out);
  ASSERT_EQ(blocks.size(), 3u);
  // The opening parenthesis shows that step 2 still changed a cell, so it was the limit that ended
  // the run.
  EXPECT_EQ(blocks[2].heading.rfind("Step 2 - changed cells: (", 0), 0u) << blocks[2].heading;
}

}  // namespace
}  // namespace morva::testing
