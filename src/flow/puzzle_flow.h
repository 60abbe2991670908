#pragma once

#include <functional>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "model/board.h"
#include "model/messages.h"  // kReadFromFileNote

namespace morva {

/// What one pass or step changed: the changed cell indices in increasing order, and the
/// records of the board's log right after it (texts are built only when asked for).
struct PassRecord {
  std::vector<int> changed;
  std::vector<Record> records;
  /// The log lines as text.
  std::vector<std::string> Log() const;
};

/// Enters every non-zero digit into a new board with the note "Read from File".
void LoadPuzzleIntoBoard(Board& board, const GridDigits& digits);

/// Enters the givens as the window does, each with `givenNote` ("Read from File" for a
/// puzzle file, "Puzzle Input By User" for one typed in), on a new board and runs the first
/// pass. The board must be new.
PassRecord EnterPuzzle(Board& board, const GridDigits& givens,
                       const std::string& givenNote = kReadFromFileNote);

/// The solve flow: enter the puzzle, first pass, then SolveAll.
struct SolveOutcome {
  PassRecord initial;
  bool solved = false;
};
SolveOutcome RunSolveFlow(Board& board, const GridDigits& givens);

/// The step flow: enter the puzzle, first pass, then SolveStep up to `maxSteps` times,
/// stopping after the first step that changes no cell (that step is kept).
struct StepOutcome {
  PassRecord initial;
  std::vector<PassRecord> steps;
};
/// Told of the first pass and of every step as it ends, with the board as it left it: what a
/// caller needs beyond the outcome (a lesson draws the grid after each step).
using PassObserver = std::function<void(const Board& board, const PassRecord& pass)>;
StepOutcome RunStepFlow(Board& board, const GridDigits& givens, bool untilAnswer, int maxSteps,
                        const PassObserver& observer = {},
                        const std::string& givenNote = kReadFromFileNote);

/// The 81 answers in index order, `empty` where a cell has none.
std::string AnswersText(const Board& board, char empty);

/// A square's notes (index 0..80), oldest first: the one read of a history for the terminal
/// and the lesson.
std::vector<std::string> HistoryOf(const Board& board, int index);

/// A cell's candidates as digits in increasing order, "" for none.
std::string CandidateDigits(const Cell& cell);

}  // namespace morva
