/*
 * Takes a puzzle from its givens through the first pass, then either to a full solve or through a
 * bounded run of steps, and turns board contents into text. Both flows start with EnterPuzzle on
 * the caller's board, which keeps the result. Each recorded pass copies the board's log as
 * records, which become text only when Log is called.
 */
#include "flow/puzzle_flow.h"

#include "model/rule_check.h"
#include "model/texts.h"
#include "solver/solve.h"

namespace morva {

std::vector<std::string> PassRecord::Log() const {
  std::vector<std::string> lines;
  lines.reserve(records.size());
  for (const Record& record : records) lines.push_back(RecordText(record));
  return lines;
}

void LoadPuzzleIntoBoard(Board& board, const GridDigits& digits) {
  // One record for every given: the text is looked up once, not once per square.
  static const Record readFromFile = TextRecord(kReadFromFileNote);
  EnterGivens(board, digits, readFromFile);
}

PassRecord EnterPuzzle(Board& board, const GridDigits& givens, const std::string& givenNote) {
  // The note's text is looked up once, not once per given.
  EnterGivens(board, givens, TextRecord(givenNote));
  PassRecord initial;
  InitialPass(board, initial.changed);
  initial.records = board.LogRecords();
  return initial;
}

SolveOutcome RunSolveFlow(Board& board, const GridDigits& givens) {
  SolveOutcome outcome;
  outcome.initial = EnterPuzzle(board, givens);
  outcome.solved = SolveAll(board);
  return outcome;
}

StepOutcome RunStepFlow(Board& board, const GridDigits& givens, bool untilAnswer, int maxSteps,
                        const PassObserver& observer, const std::string& givenNote) {
  StepOutcome outcome;
  outcome.initial = EnterPuzzle(board, givens, givenNote);
  if (observer) observer(board, outcome.initial);
  for (int n = 0; n < maxSteps; ++n) {
    PassRecord step;
    SolveStep(board, step.changed, untilAnswer);
    // SolveStep empties the log, so these records must be copied before the next step runs.
    step.records = board.LogRecords();
    // Read before the move below, which empties step.changed and would end the loop after one
    // step.
    const bool changedNothing = step.changed.empty();
    if (observer) observer(board, step);
    outcome.steps.push_back(std::move(step));
    if (changedNothing) break;
  }
  return outcome;
}

std::string AnswersText(const Board& board, char empty) {
  std::string text(81, empty);
  for (const Cell* cell : board.byIndex) {
    // Placed by the cell's own index, so iteration order does not matter.
    if (cell->answer != 0) text[static_cast<std::size_t>(cell->index)] = DigitChar(cell->answer);
  }
  return text;
}

std::string CandidateDigits(const Cell& cell) {
  std::string digits;
  // Each digit is its own bit position, so bit 0 is skipped: bits 2 and 5 give "25".
  for (std::size_t d = 1; d <= 9; ++d) {
    if (cell.candidates.test(d)) digits += DigitChar(static_cast<int>(d));
  }
  return digits;
}

std::vector<std::string> HistoryOf(const Board& board, int index) {
  return board.FindCell(index).History();
}

}  // namespace morva
