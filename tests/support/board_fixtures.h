#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"

namespace morva::testing {

/// A set of the given digits (10 bits).
DigitSet Digits(std::initializer_list<int> digits);

/// A new board with the givens of an 81-character puzzle ('1'-'9' a digit, '.' or '0'
/// empty) entered by SetAnswerAt with `note`. No pass is run.
std::unique_ptr<Board> BoardFromGivens(std::string_view puzzle, const std::string& note = "Given");

/// Overwrites a cell's candidates for a fixture; the answer and history are untouched.
void SetCandidates(Cell& cell, std::initializer_list<int> digits);

/// Gives a cell an answer for a fixture without writing any note.
void PlaceAnswer(Cell& cell, int digit);

/// A readable dump of the board: answers, and for unsolved cells their candidates.
std::string DescribeBoard(const Board& board);

/// The valid completed grid of tests/fixtures/grids/completed.txt, 81 digits '1'-'9'.
/// Fixtures blank some of its squares. Throws when the file cannot be read.
std::string CompletedGrid();

/// The 81 squares of a puzzle file below tests/fixtures ("window/simple.sudoku"), read as
/// the program reads a puzzle file, '.' for an empty square; 81 dots when it cannot be read.
std::string FixturePuzzle(const std::string& name);

/// The folder of the real puzzle sets (MORVA_PUZZLES in the environment, else the one the
/// build was configured with).
std::filesystem::path PuzzlesDir();

/// Up to `limit` puzzles of a set, one 81-character line each (empty lines and '#' lines
/// skipped). Empty when the file is absent.
std::vector<std::string> ReadPuzzleSet(const std::filesystem::path& file,
                                       std::size_t limit = static_cast<std::size_t>(-1));

/// The puzzle of a fixture of the advanced stage (tests/fixtures/advanced/NAME.txt, its first
/// line: 81 characters). Throws when it cannot be read.
std::string AdvancedFixture(const std::string& name);

/// Sets the board up as a solve with the advanced stage begins: the stage on, the givens of
/// an 81-character puzzle entered as a puzzle file's are, and (`firstPass`) the first pass.
void LoadForTheStage(Board& board, std::string_view puzzle, bool firstPass = true);

/// Calls at(pass) before every pass of the solve, from where the board stands until a pass
/// changes nothing (at most 1000 passes), and stops early once it returns false.
void ForEachPass(Board& board, const std::function<bool(int pass)>& at);

/// Calls look(pass) wherever a pass of the solve reaches the advanced stage (gets past the
/// intersections: the stage, the trial or the end), with the board put back as it was
/// before that pass; then the pass runs. Stops once look returns false or a pass changes
/// nothing (at most 1000 passes).
void ForEachStagePosition(Board& board, const std::function<bool(int pass)>& look);

/// A fixture's name as a test's name ("aic-one-cell" as "aic_one_cell"), for the tables of
/// fixtures of parameterised tests.
std::string FixtureTestName(std::string name);

}  // namespace morva::testing
