#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/board_fixtures.h"

namespace morva::testing {

/// A complete, valid grid that the solver fixtures open up. Row 3 reads 1 9 8 5 4 2 3 6 7.
inline constexpr std::string_view kSolvedGrid =
    "354678912"
    "672193548"
    "198542367"
    "839761425"
    "426835791"
    "715924836"
    "961357284"
    "287419653"
    "543286179";

/// kSolvedGrid with forty squares open, solved by used digits and islands alone, but not in
/// one sweep. Row 1 reads . 5 . 6 . 8 9 1 2 and row 2 . . . . . 3 5 . 8.
inline constexpr const char* kEliminationOnly =
    ".5.6.8912.....35.8198.4...783...1.2.4....5.91...92.83.9...57.84.8.4.96.35...8617.";

/// A fixed point of every technique but the trial: eleven open cells in rows 3, 8 and 9 of
/// kSolvedGrid, in the form BoardFromCandidates reads. The trial decides (8,3), index 65, as
/// 7: assuming 3 there leaves (9,6) without a digit.
inline constexpr std::string_view kTrialFixpoint =
    "3 5 4 6 7 8 9 1 2 "
    "6 7 2 1 9 3 5 4 8 "
    "1 9 8 5 4 2 36 67 37 "
    "8 3 9 7 6 1 4 2 5 "
    "4 2 6 8 3 5 7 9 1 "
    "7 1 5 9 2 4 8 3 6 "
    "9 6 1 3 5 7 2 8 4 "
    "2 8 37 4 1 69 36 5 379 "
    "5 4 37 2 8 69 1 67 379";

/// One square of kSolvedGrid left open with the candidates a fixture gives it.
struct OpenCell {
  int index;
  std::vector<int> candidates;
};

/// kSolvedGrid entered as givens, except the open cells, which get the listed candidates
/// and no answer. No pass is run, so a fixture may list a digit its units already hold.
inline std::unique_ptr<Board> SolvedGridWithOpenCells(const std::vector<OpenCell>& open) {
  std::string puzzle(kSolvedGrid);
  for (const OpenCell& cell : open) puzzle[static_cast<std::size_t>(cell.index)] = '.';
  auto board = BoardFromGivens(puzzle);
  for (const OpenCell& openCell : open) {
    Cell& cell = board->FindCell(openCell.index);
    cell.candidates = EmptyDigitSet();
    for (int d : openCell.candidates) cell.candidates.set(static_cast<std::size_t>(d));
  }
  return board;
}

/// A board from 81 blank-separated entries in index order: one digit is an answer, several
/// digits are the candidates of an unsolved cell. Histories start empty.
inline std::unique_ptr<Board> BoardFromCandidates(std::string_view grid) {
  auto board = std::make_unique<Board>();
  std::istringstream in{std::string(grid)};
  std::string entry;
  for (int index = 0; index < 81 && in >> entry; ++index) {
    Cell& cell = board->FindCell(index);
    if (entry.size() == 1) {
      PlaceAnswer(cell, entry[0] - '0');
      continue;
    }
    cell.candidates = EmptyDigitSet();
    for (char c : entry) cell.candidates.set(static_cast<std::size_t>(c - '0'));
  }
  return board;
}

/// Everything a trial must put back: each cell's answer, candidates and history.
struct CellsState {
  std::vector<int> answers;
  std::vector<DigitSet> candidates;
  std::vector<std::vector<std::string>> histories;

  explicit CellsState(const Board& board) {
    for (const Cell* cell : board.byIndex) {
      answers.push_back(cell->answer);
      candidates.push_back(cell->candidates);
      histories.push_back(cell->History());
    }
  }

  bool operator==(const CellsState&) const = default;
};

/// The indices of the cells whose answer, candidates or history differ between two states.
inline std::vector<int> DifferingCells(const CellsState& before, const CellsState& after) {
  std::vector<int> differing;
  for (std::size_t i = 0; i < before.answers.size(); ++i) {
    if (before.answers[i] != after.answers[i] || before.candidates[i] != after.candidates[i] ||
        before.histories[i] != after.histories[i]) {
      differing.push_back(static_cast<int>(i));
    }
  }
  return differing;
}

/// The log lines that begin with `start`, in log order.
inline std::vector<std::string> LinesStartingWith(const Board& board, std::string_view start) {
  std::vector<std::string> lines;
  for (const std::string& line : board.Log()) {
    if (line.starts_with(start)) lines.push_back(line);
  }
  return lines;
}

/// The board's log, one line a row, for failure messages.
inline std::string DescribeLog(const Board& board) {
  std::string text;
  for (const std::string& line : board.Log()) text += "  [" + line + "]\n";
  return text;
}

}  // namespace morva::testing
