#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/digit_set.h"

namespace morva {

/// One square of the puzzle: its place, its answer once known, the digits still possible
/// there and the notes that explain every change made to it.
///
/// Index, row, column and block:
///
///        col 0 1 2   3 4 5   6 7 8
///   row 0    0 1 2 | 3 4 5 | 6 7 8      index  = 9 * row + column
///   row 1    9 ...   block 1 ...        block  = (index / 27) * 3 + (index % 9) / 3
///   row 2   18 ...                      blocks are numbered row-major:
///          ------+-------+------          0 1 2
///   row 3   27     block 4                3 4 5
///    ...                                  6 7 8
///
/// A cell is never copied or moved: the board hands out references to the one cell.
/// Changing operations take the note as a modifiable text, complete it in place with the
/// cell's position and remaining digits, and append a copy to `history`. A change that does
/// not apply is refused with false: no note, the caller's text untouched.
class Cell {
 public:
  explicit Cell(std::int32_t index);
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  std::int32_t index;
  std::int32_t row;
  std::int32_t column;
  std::int32_t block;
  std::int32_t answer = 0;
  DigitSet candidates;
  std::int32_t savedAnswer = 0;
  std::optional<DigitSet> savedCandidates;
  std::optional<DigitSet> previousCandidates;

  bool IsKnown() const { return answer != 0; }
  /// Unsolved and without any candidate: the position cannot be completed.
  bool IsContradiction() const { return answer == 0 && candidates.none(); }

  /// Answer `digit` with candidates {digit}; refused when digit is not a candidate.
  bool SetAnswer(int digit, std::string& note);
  /// Removes one candidate, then checks for a single remaining one.
  bool RemoveCandidate(int digit, std::string& note);
  /// Removes every digit of `digits` from an unsolved cell; `digits` is left as it was.
  bool RemoveCandidates(const DigitSet& digits, std::string& note);
  /// Gives an unsolved cell with exactly one candidate that digit as its answer.
  bool CheckSingle();
  /// Completes the note with " - Cell (r,c) - Possible digits: ..." and records it.
  void AddNote(std::string& note);
  /// Sets bit `answer` in `digits`: bit 0 for a cell without an answer.
  void AddAnswerTo(DigitSet& digits) const;

  /// The notes about this cell, oldest first: how many, one of them, all of them.
  std::size_t HistorySize() const { return history_.size(); }
  std::string HistoryLine(std::size_t i) const { return history_[i]; }
  std::vector<std::string> History() const { return history_; }

  /// Snapshot for a trial: answer, candidates and history.
  void SaveState();
  /// Puts back the last snapshot. Without one it refuses (returns false, changes nothing).
  bool RestoreState();
  void RememberCandidates();
  /// Compares candidate counts, not sets, with the remembered copy.
  bool HasChanged() const;

 private:
  std::vector<std::string> history_;
  std::vector<std::string> savedHistory_;
};

}  // namespace morva
