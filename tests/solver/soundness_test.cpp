// Runs the solving commands over real puzzle sets and holds every answer and every remaining
// candidate against the solution found by an independent exhaustive search.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "solver/solve.h"
#include "solver/solver_fixtures.h"
#include "support/backtracking_solver.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::BoardFromGivens;
using testing::PuzzlesDir;
using testing::ReadPuzzleSet;
using testing::SolveByBacktracking;

struct PuzzleSet {
  const char* file;
  std::size_t limit;
};

const PuzzleSet kSets[] = {
    {"top95.txt", static_cast<std::size_t>(-1)},
    {"hardest.txt", static_cast<std::size_t>(-1)},
    {"diabolical.txt", 300},
};

// Every step that changes something removes at least one of the at most 729 candidates, so a
// run of steps longer than this can only be a step that reports change forever.
constexpr int kStepBound = 1000;

struct Puzzle {
  std::string set;
  std::size_t line;  // 1-based place in the set
  std::string givens;
  std::string solution;
};

std::vector<Puzzle> LoadSet(const PuzzleSet& set) {
  std::vector<Puzzle> puzzles;
  std::size_t line = 0;
  for (const std::string& givens : ReadPuzzleSet(PuzzlesDir() / set.file, set.limit)) {
    ++line;
    const testing::BacktrackingResult result = SolveByBacktracking(givens);
    // Only a unique solution says which digit belongs in each cell.
    EXPECT_TRUE(result.unique) << set.file << " puzzle " << line << " " << givens;
    if (result.unique) puzzles.push_back({set.file, line, givens, result.solution});
  }
  return puzzles;
}

/// Empty when every answer and every unsolved cell agree with the solution; otherwise names
/// the first cell that does not.
std::string FirstFault(const Board& board, const Puzzle& puzzle) {
  for (const Cell* cell : board.byIndex) {
    const int right = puzzle.solution[static_cast<std::size_t>(cell->index)] - '0';
    std::ostringstream fault;
    if (cell->answer != 0 && cell->answer != right) {
      fault << "wrong answer " << cell->answer << " (solution " << right << ")";
    } else if (cell->answer == 0 && !cell->candidates.test(static_cast<std::size_t>(right))) {
      fault << "the solution's " << right << " was removed from the candidates";
    } else {
      continue;
    }
    return fault.str() + " in cell (" + std::to_string(cell->row + 1) + "," +
           std::to_string(cell->column + 1) + ")";
  }
  return {};
}

void ExpectSound(const Board& board, const Puzzle& puzzle, const std::string& when) {
  const std::string fault = FirstFault(board, puzzle);
  EXPECT_TRUE(fault.empty()) << puzzle.set << " puzzle " << puzzle.line << " " << puzzle.givens
                             << "\n  after " << when << ": " << fault << "\n"
                             << testing::DescribeBoard(board);
}

// The oracle itself, on grids whose answer is known by construction.
TEST(BacktrackingSolverTest, FindsTheSolutionAndTellsWhetherItIsTheOnlyOne) {
  const std::string solved(testing::kSolvedGrid);
  std::string rectangle = solved;  // 1 5 / 5 1 in rows 4 and 5, columns 6 and 9: two ways
  for (int i : {32, 35, 41, 44}) rectangle[static_cast<std::size_t>(i)] = '.';
  struct Case {
    const char* name;
    std::string puzzle;
    bool solvable;
    bool unique;
  };
  const Case cases[] = {
      {"complete grid", solved, true, true},
      {"forty open squares", testing::kEliminationOnly, true, true},
      {"empty grid", std::string(81, '.'), true, false},
      {"rectangle with two fillings", rectangle, true, false},
      {"two 1s in row 1", "11" + std::string(79, '.'), false, false},
      {"two 7s in block 1 only",
       "7........"
       ".7......." +
           std::string(63, '.'),
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::BacktrackingResult result = SolveByBacktracking(c.puzzle);
    EXPECT_EQ(result.solvable, c.solvable);
    EXPECT_EQ(result.unique, c.unique);
    if (c.unique) {
      EXPECT_EQ(result.solution, solved);
    }
    if (!c.solvable) {
      EXPECT_TRUE(result.solution.empty());
    }
  }
}

enum class Command { kSolvePuzzle, kSingleStep, kCellStep };

const char* CommandName(Command command) {
  switch (command) {
    case Command::kSolvePuzzle:
      return "SOLVE PUZZLE";
    case Command::kSingleStep:
      return "SINGLE STEP";
    case Command::kCellStep:
      return "SOLVE CELL STEP";
  }
  return "";
}

/// A board as the window has it after reading a puzzle: the givens and the initial pass.
std::unique_ptr<Board> EnteredBoard(const Puzzle& puzzle) {
  auto board = BoardFromGivens(puzzle.givens, "Read from File");
  std::vector<int> changed;
  InitialPass(*board, changed);
  ExpectSound(*board, puzzle, "the initial pass");
  return board;
}

/// Repeats the step until one reports no changed cell, checking the board after each.
void StepToTheEnd(Board& board, const Puzzle& puzzle, bool untilAnswer) {
  const char* command = CommandName(untilAnswer ? Command::kCellStep : Command::kSingleStep);
  std::vector<int> changed;
  int steps = 0;
  do {
    ASSERT_LT(steps, kStepBound) << command << " keeps reporting changed cells: " << puzzle.set
                                 << " puzzle " << puzzle.line << " " << puzzle.givens;
    SolveStep(board, changed, untilAnswer);
    ++steps;
    ExpectSound(board, puzzle, std::string(command) + " number " + std::to_string(steps));
  } while (!changed.empty());
}

// Readable parameter values in the test list.
void PrintTo(const PuzzleSet& set, std::ostream* out) { *out << set.file; }
void PrintTo(Command command, std::ostream* out) { *out << CommandName(command); }

class SoundnessTest : public ::testing::TestWithParam<std::tuple<PuzzleSet, Command>> {
 protected:
  void SetUp() override {
    const PuzzleSet& set = std::get<0>(GetParam());
    if (!std::filesystem::is_regular_file(PuzzlesDir() / set.file)) {
      GTEST_SKIP() << "no puzzle set " << (PuzzlesDir() / set.file);
    }
  }
};

TEST_P(SoundnessTest, OnlyRightAnswersAndEveryRunComesToAnEnd) {
  const auto& [set, command] = GetParam();
  const std::vector<Puzzle> puzzles = LoadSet(set);
  int finished = 0;
  for (const Puzzle& puzzle : puzzles) {
    auto board = EnteredBoard(puzzle);
    if (command == Command::kSolvePuzzle) {
      const bool solved = SolveAll(*board);
      EXPECT_EQ(solved, board->CountKnown() == 81) << puzzle.set << " puzzle " << puzzle.line;
      ExpectSound(*board, puzzle, "SOLVE PUZZLE");
    } else {
      StepToTheEnd(*board, puzzle, command == Command::kCellStep);
      if (HasFatalFailure()) return;
    }
    if (board->CountKnown() == 81) ++finished;
  }
  std::cout << set.file << ": " << CommandName(command) << " finishes " << finished << " of "
            << puzzles.size() << "\n";
  RecordProperty("finished", std::to_string(finished) + " of " + std::to_string(puzzles.size()));
}

std::string ParamName(const ::testing::TestParamInfo<SoundnessTest::ParamType>& info) {
  std::string name = std::get<0>(info.param).file;
  name = name.substr(0, name.find('.'));
  switch (std::get<1>(info.param)) {
    case Command::kSolvePuzzle:
      return name + "_SolvePuzzle";
    case Command::kSingleStep:
      return name + "_SingleSteps";
    case Command::kCellStep:
      return name + "_CellSteps";
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(RealSets, SoundnessTest,
                         ::testing::Combine(::testing::ValuesIn(kSets),
                                            ::testing::Values(Command::kSolvePuzzle,
                                                              Command::kSingleStep,
                                                              Command::kCellStep)),
                         ParamName);

}  // namespace
}  // namespace morva
