// Arbitrary bytes as a puzzle file, taken through everything the window does with one:
// load the givens (however contradictory), the first pass, a few steps of both kinds and
// then solve all. After every call the model must still be a Sudoku board: the checks below
// abort with a description of the cell that broke a rule.
//
// The first 256 bytes are the puzzle file. Byte 256, when present, picks the kind of the
// third to sixth steps (bit k set: step k+3 runs until an answer); without it they alternate.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "model/board.h"
#include "model/digit_set.h"
#include "model/rule_check.h"
#include "solver/solve.h"

namespace {

using morva::Board;
using morva::Cell;
using morva::DigitSet;

[[noreturn]] void Fail(const char* call, int index, const char* what) {
  std::fprintf(stderr, "after %s, cell %d: %s\n", call, index, what);
  std::abort();
}

// {digit} as a 10-bit set.
DigitSet Only(int digit) {
  DigitSet set = morva::EmptyDigitSet();
  set.set(static_cast<std::size_t>(digit));
  return set;
}

// What a call may not undo: answers, candidates and histories as they stood before it.
struct Snapshot {
  int known = 0;
  std::array<int, 81> answers{};
  std::array<DigitSet, 81> candidates;
  std::array<std::size_t, 81> historyLength{};
  std::array<std::string, 81> lastHistoryLine;

  explicit Snapshot(const Board& board) : known(board.CountKnown()) {
    for (int i = 0; i < 81; ++i) {
      const Cell& cell = board.FindCell(i);
      const auto at = static_cast<std::size_t>(i);
      answers[at] = cell.answer;
      candidates[at] = cell.candidates;
      historyLength[at] = cell.HistorySize();
      if (cell.HistorySize() != 0) lastHistoryLine[at] = cell.HistoryLine(cell.HistorySize() - 1);
    }
  }
};

// The rules every cell keeps at all times.
void CheckCells(const Board& board, const char* call) {
  for (int i = 0; i < 81; ++i) {
    const Cell& cell = board.FindCell(i);
    if (cell.index != i) Fail(call, i, "FindCell returned another cell");
    if (cell.row != i / 9 || cell.column != i % 9 || cell.block != (i / 27) * 3 + (i % 9) / 3)
      Fail(call, i, "row, column or block does not match the index");
    if (cell.candidates.test(0)) Fail(call, i, "bit 0 is a candidate");
    if (cell.answer < 0 || cell.answer > 9) Fail(call, i, "answer outside 0..9");
    if (cell.answer != 0 && cell.candidates != morva::EmptyDigitSet() &&
        cell.candidates != Only(cell.answer))
      Fail(call, i, "a solved cell's candidates are neither {answer} nor empty");
  }
  const int known = board.CountKnown();
  if (known < 0 || known > 81) Fail(call, -1, "CountKnown outside 0..81");
}

// Outside a trial nothing is taken back: answers stay, candidates only shrink, histories
// only grow, and so the number of known answers never falls.
void CheckNothingUndone(const Board& board, const Snapshot& before, const char* call) {
  if (board.CountKnown() < before.known) Fail(call, -1, "CountKnown fell");
  for (int i = 0; i < 81; ++i) {
    const Cell& cell = board.FindCell(i);
    const auto at = static_cast<std::size_t>(i);
    if (before.answers[at] != 0 && cell.answer != before.answers[at])
      Fail(call, i, "a known answer changed");
    if ((cell.candidates & ~before.candidates[at]) != morva::EmptyDigitSet())
      Fail(call, i, "a candidate came back");
    if (cell.HistorySize() < before.historyLength[at]) Fail(call, i, "history lost lines");
    if (before.historyLength[at] != 0 &&
        cell.HistoryLine(before.historyLength[at] - 1) != before.lastHistoryLine[at])
      Fail(call, i, "an earlier history line was rewritten");
  }
}

// The changed-cell list names, in strictly increasing order, exactly the cells whose number
// of candidates the call changed.
void CheckChangedCells(const Board& board, const Snapshot& before, const std::vector<int>& changed,
                       const char* call) {
  int previous = -1;
  for (int index : changed) {
    if (index < 0 || index > 80) Fail(call, index, "changed-cell index outside 0..80");
    if (index <= previous) Fail(call, index, "changed cells not strictly increasing");
    previous = index;
  }
  std::size_t next = 0;
  for (int i = 0; i < 81; ++i) {
    const bool countChanged = board.FindCell(i).candidates.count() !=
                              before.candidates[static_cast<std::size_t>(i)].count();
    const bool listed = next < changed.size() && changed[next] == i;
    if (listed) ++next;
    if (countChanged != listed)
      Fail(call, i, countChanged ? "changed but not listed" : "listed but unchanged");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t length = size < morva::kPuzzleReadLimit ? size : morva::kPuzzleReadLimit;
  const morva::GridDigits digits =
      morva::ParsePuzzleText(reinterpret_cast<const char*>(data), length);

  Board board;
  morva::LoadPuzzleIntoBoard(board, digits);
  CheckCells(board, "LoadPuzzleIntoBoard");
  int givens = 0;
  for (int d : digits) givens += d != 0 ? 1 : 0;
  // On a new board every digit is still a candidate everywhere, so every given goes in,
  // even one that repeats a digit of its row, column or block.
  if (board.CountKnown() != givens) Fail("LoadPuzzleIntoBoard", -1, "a given was refused");

  std::vector<int> changed{-7};
  {
    const Snapshot before(board);
    morva::InitialPass(board, changed);
    CheckCells(board, "InitialPass");
    CheckNothingUndone(board, before, "InitialPass");
    CheckChangedCells(board, before, changed, "InitialPass");
  }

  const unsigned plan = size > morva::kPuzzleReadLimit ? data[morva::kPuzzleReadLimit] : 0xAAu;
  for (int step = 0; step < 6; ++step) {
    const bool untilAnswer = step < 2 ? step == 1 : ((plan >> (step - 2)) & 1u) != 0;
    const char* call = untilAnswer ? "SolveStep until an answer" : "SolveStep single";
    const Snapshot before(board);
    changed.assign(3, 99);  // the step must empty the list first
    morva::SolveStep(board, changed, untilAnswer);
    CheckCells(board, call);
    CheckNothingUndone(board, before, call);
    CheckChangedCells(board, before, changed, call);
  }

  const Snapshot before(board);
  const bool solved = morva::SolveAll(board);
  CheckCells(board, "SolveAll");
  CheckNothingUndone(board, before, "SolveAll");
  // Solved means every answer known and no digit twice in a unit: givens that clash can fill
  // the grid without solving it.
  if (solved != morva::IsSolvedGrid(board))
    Fail("SolveAll", -1, "the result does not say whether the grid is solved");
  return 0;
}
