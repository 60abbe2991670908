/*
 * Turns puzzle text into boards and steps the solver over them pass by pass. Most file input goes
 * through ReadPuzzleSet, which reports a missing file as an empty list; CompletedGrid and
 * AdvancedFixture turn that into an exception. The two pass walkers advance the caller's own
 * board, so a callback sees what the earlier passes left.
 */
#include "support/board_fixtures.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "solver/solve.h"
#include "support/hostile_inputs.h"

namespace morva::testing {

DigitSet Digits(std::initializer_list<int> digits) {
  // Digit d is bit d itself, so {1, 9} sets bits 1 and 9 and leaves bit 0 alone.
  DigitSet set = EmptyDigitSet();
  for (int d : digits) set.set(static_cast<std::size_t>(d));
  return set;
}

std::unique_ptr<Board> BoardFromGivens(std::string_view puzzle, const std::string& note) {
  auto board = std::make_unique<Board>();
  for (int i = 0; i < 81 && i < static_cast<int>(puzzle.size()); ++i) {
    const char c = puzzle[static_cast<std::size_t>(i)];
    if (c >= '1' && c <= '9') board->SetAnswerAt(i, c - '0', note);
  }
  return board;
}

void SetCandidates(Cell& cell, std::initializer_list<int> digits) {
  cell.candidates = Digits(digits);
}

void PlaceAnswer(Cell& cell, int digit) { cell.Place(digit); }

std::string DescribeBoard(const Board& board) {
  std::ostringstream out;
  for (int r = 0; r < 9; ++r) {
    for (int c = 0; c < 9; ++c) {
      const Cell& cell = board.FindCell(r * 9 + c);
      std::string text;
      if (cell.answer != 0) {
        text = "=" + std::to_string(cell.answer);
      } else {
        for (int d = 1; d <= 9; ++d) {
          if (cell.candidates.test(static_cast<std::size_t>(d))) text += static_cast<char>('0' + d);
        }
        if (text.empty()) text = "!";
      }
      // Pads to ten columns: "=5" gets eight spaces, a cell with all nine candidates gets one.
      out << text << std::string(text.size() < 10 ? 10 - text.size() : 1, ' ');
      if (c == 2 || c == 5) out << "| ";
    }
    out << '\n';
    if (r == 2 || r == 5) out << std::string(100, '-') << '\n';
  }
  return out.str();
}

std::filesystem::path PuzzlesDir() {
  if (const char* env = std::getenv("MORVA_PUZZLES"); env != nullptr && *env != '\0') return env;
  return MORVA_PUZZLES_DIR;
}

std::vector<std::string> ReadPuzzleSet(const std::filesystem::path& file, std::size_t limit) {
  std::vector<std::string> puzzles;
  std::ifstream in(file);
  std::string line;
  while (puzzles.size() < limit && std::getline(in, line)) {
    // getline leaves the CR of a CRLF ending; dropping it first lets a blank CRLF line count as
    // empty.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Text past the 81st character is cut off, but a shorter line stays short, so CompletedGrid
    // checks the length.
    puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

std::string FixturePuzzle(const std::string& name) {
  GridDigits digits{};
  ReadPuzzleFile(std::filesystem::path(MORVA_FIXTURES_DIR) / name, digits);
  return Squares(digits);
}

std::string CompletedGrid() {
  const std::filesystem::path file =
      std::filesystem::path(MORVA_FIXTURES_DIR) / "grids" / "completed.txt";
  const std::vector<std::string> grids = ReadPuzzleSet(file, 1);
  if (grids.empty() || grids.front().size() != 81)
    throw std::runtime_error("cannot read the completed grid " + file.string());
  return grids.front();
}

std::string AdvancedFixture(const std::string& name) {
  const std::vector<std::string> lines =
      ReadPuzzleSet(std::string(MORVA_FIXTURES_DIR) + "/advanced/" + name + ".txt", 1);
  if (lines.size() != 1) throw std::runtime_error("cannot read the advanced fixture " + name);
  return lines[0];
}

void LoadForTheStage(Board& board, std::string_view puzzle, bool firstPass) {
  board.advancedStage = true;
  LoadPuzzleIntoBoard(board, ParsePuzzleText(puzzle.data(), puzzle.size()));
  if (!firstPass) return;
  std::vector<int> changed;
  InitialPass(board, changed);
}

void ForEachPass(Board& board, const std::function<bool(int pass)>& at) {
  for (int pass = 0; pass < 1000; ++pass) {
    // When `at` returns false the pass is not run, and the board stays as the callback left it.
    if (!at(pass) || SolvePass(board) == kNoTechnique) return;
  }
}

void ForEachStagePosition(Board& board, const std::function<bool(int pass)>& look) {
  for (int pass = 0; pass < 1000; ++pass) {
    // Which technique a pass uses is known only after it has run, so the board is saved first; a
    // pass that gets beyond the intersections is undone, shown to `look` and run again. Passes
    // that stop earlier keep their result and still count: if passes 0 and 1 do, `look` is first
    // called with 2.
    board.SaveAll();
    const TechniqueIndex technique = SolvePass(board);
    if (technique == kUsedDigits || technique == kPilesAndChains || technique == kIntersections) {
      continue;
    }
    board.RestoreAll();
    if (!look(pass) || SolvePass(board) == kNoTechnique) return;
  }
}

// GoogleTest accepts only letters, digits and underscores in a parameterised test's name.
std::string FixtureTestName(std::string name) {
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

}  // namespace morva::testing
