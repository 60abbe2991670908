#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/candidate_boards.h"
#include "model/digit_set.h"
#include "model/quiet_memo.h"
#include "model/record.h"

namespace morva {

/// What a board keeps count of as its cells change, so that no pass has to walk the board
/// to learn it: the cells with an answer and every change of any cell; the memo of
/// provable no-ops, whose entries for a cell's units every change of it clears; the
/// per-digit bitboards of the candidates and the unit counts (CandidateBoards); and the
/// trial's trail: while `trailing`, a cell saves its state before its first change and joins
/// `trail`, so that a restore puts back only the cells a branch changed.
struct CellTally {
  int known = 0;
  std::uint64_t changes = 0;
  QuietMemo memo;
  CandidateBoards boards;
  bool trailing = false;
  std::vector<std::uint8_t> trail;
};

/// A cell's candidates: a digit set that reads as one, and that passes every write on to
/// its board's bitboards, so the two never disagree whoever writes (the cell operations,
/// a restore, a test's fixture). A lone cell has no board.
class CandidateField {
 public:
  CandidateField() = default;
  explicit CandidateField(DigitSet set) : set_(set) {}
  CandidateField(const CandidateField&) = delete;
  CandidateField& operator=(const CandidateField& other) {
    Write(other.set_);
    return *this;
  }
  CandidateField& operator=(DigitSet set) {
    Write(set);
    return *this;
  }

  operator DigitSet() const { return set_; }
  DigitSet Get() const { return set_; }

  bool test(std::size_t bit) const { return set_.test(bit); }
  std::size_t count() const { return set_.count(); }
  std::size_t find_first() const { return set_.find_first(); }
  unsigned long to_ulong() const { return set_.to_ulong(); }
  DigitSet operator~() const { return ~set_; }

  CandidateField& set(std::size_t bit) { return Assign(DigitSet(set_).set(bit)); }
  CandidateField& reset(std::size_t bit) { return Assign(DigitSet(set_).reset(bit)); }
  CandidateField& set() { return Assign(DigitSet(set_).set()); }
  CandidateField& reset() { return Assign(DigitSet()); }
  CandidateField& operator&=(DigitSet other) { return Assign(set_ & other); }
  CandidateField& operator|=(DigitSet other) { return Assign(set_ | other); }

  friend bool operator==(const CandidateField& a, const CandidateField& b) {
    return a.set_ == b.set_;
  }

  /// Puts back a set the bitboards already hold: a trial's restore, which puts back the
  /// bitboards as a whole.
  void Restore(DigitSet set) { set_ = set; }

  /// Ties the field to a board's bitboards as cell `cell`, entering its digits there.
  void Attach(CandidateBoards* boards, int cell) {
    boards_ = boards;
    cell_ = static_cast<std::uint8_t>(cell);
    if (boards_ != nullptr) boards_->Update(cell_, DigitSet(), set_);
  }

 private:
  CandidateField& Assign(DigitSet set) {
    Write(set);
    return *this;
  }
  void Write(DigitSet set) {
    if (boards_ != nullptr) boards_->Update(cell_, set_, set);
    set_ = set;
  }

  DigitSet set_;
  CandidateBoards* boards_ = nullptr;
  std::uint8_t cell_ = 0;
};

/// A cell's answer (0 for none): a number that reads as one, and that passes every write on
/// to its board's bitboards, which keep count of the answers in each unit. A lone cell has
/// no board.
class AnswerField {
 public:
  AnswerField() = default;
  AnswerField(const AnswerField&) = delete;
  AnswerField& operator=(const AnswerField& other) {
    Write(other.value_);
    return *this;
  }
  AnswerField& operator=(std::int32_t value) {
    Write(value);
    return *this;
  }

  operator std::int32_t() const { return value_; }

  /// Puts back an answer the bitboards already hold, as CandidateField::Restore.
  void Restore(std::int32_t value) { value_ = value; }

  /// Ties the field to a board's bitboards as cell `cell`, entering its answer there.
  void Attach(CandidateBoards* boards, int cell) {
    boards_ = boards;
    cell_ = static_cast<std::uint8_t>(cell);
    if (boards_ != nullptr) boards_->SetAnswer(cell_, value_);
  }

 private:
  void Write(std::int32_t value) {
    if (boards_ != nullptr) boards_->SetAnswer(cell_, value);
    value_ = value;
  }

  std::int32_t value_ = 0;
  CandidateBoards* boards_ = nullptr;
  std::uint8_t cell_ = 0;
};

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
/// Changing operations take the note either as a record (what the techniques pass: the text
/// is built only when something shows it) or as a modifiable text; either way they complete
/// it in place with the cell and its remaining digits and append it to the history. A change
/// that does not apply is refused with false: no note, the caller's note untouched.
class Cell {
 public:
  explicit Cell(std::int32_t index);
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;

  std::int32_t index;
  std::int32_t row;
  std::int32_t column;
  std::int32_t block;
  AnswerField answer;
  CandidateField candidates;
  std::int32_t savedAnswer = 0;
  std::optional<DigitSet> savedCandidates;
  std::optional<DigitSet> previousCandidates;

  bool IsKnown() const { return answer != 0; }
  /// Unsolved and without any candidate: the position cannot be completed.
  bool IsContradiction() const { return answer == 0 && candidates == DigitSet(); }

  /// Answer `digit` with candidates {digit}; refused when digit is not a candidate.
  bool SetAnswer(int digit, Record& note);
  bool SetAnswer(int digit, std::string& note);
  /// Removes one candidate, then checks for a single remaining one.
  bool RemoveCandidate(int digit, Record& note);
  bool RemoveCandidate(int digit, std::string& note);
  /// Removes every digit of `digits` from an unsolved cell; `digits` is left as it was.
  bool RemoveCandidates(DigitSet digits, Record& note);
  bool RemoveCandidates(DigitSet digits, std::string& note);
  /// Narrows an unsolved cell to the digits it shares with `digits` (a Pile); refused when
  /// that removes nothing. The caller notes it with AddNote.
  bool KeepOnly(DigitSet digits);
  /// Gives an unsolved cell with exactly one candidate that digit as its answer.
  bool CheckSingle();
  /// Completes the note with this cell and its candidates and records it.
  void AddNote(Record& note);
  /// Completes the note with " - Cell (r,c) - Possible digits: ..." and records it.
  void AddNote(std::string& note);
  /// Sets bit `answer` in `digits`: bit 0 for a cell without an answer.
  void AddAnswerTo(DigitSet& digits) const;
  /// For a fixture: the answer and candidates {digit} without any note. Digits outside
  /// 1..9 are refused.
  bool Place(int digit);

  /// The notes about this cell, oldest first: how many, one of them (as text or as the
  /// record it is built from), all of them.
  std::size_t HistorySize() const { return history_.size(); }
  std::string HistoryLine(std::size_t i) const;
  const Record& HistoryRecord(std::size_t i) const { return history_[i]; }
  std::vector<std::string> History() const;

  /// Snapshot for a trial: answer, candidates and history.
  void SaveState();
  /// Puts back the last snapshot. Without one it refuses (returns false, changes nothing).
  bool RestoreState();
  void RememberCandidates();
  /// Compares candidate counts, not sets, with the remembered copy.
  bool HasChanged() const;

  /// Back to a new cell's state: every digit possible, no answer, no history, no snapshot.
  /// A history that grew long gives its memory back; a short one keeps it for reuse.
  void Reset();
  /// Saves the state once for the board's trial, before the first change while it trails.
  void Trail() {
    if (!onTrail_ && tally_ != nullptr && tally_->trailing) JoinTrail();
  }
  /// Takes the cell off the trail: its snapshot is dropped (false) or put back (true). A
  /// put-back snapshot is not passed on to the board: the board puts back its bitboards,
  /// counts and memo as they were at SaveAll, when every cell was as it is again now.
  void LeaveTrail(bool restore) {
    onTrail_ = false;
    if (restore && savedCandidates) {
      answer.Restore(savedAnswer);
      candidates.Restore(*savedCandidates);
      history_.resize(std::min(history_.size(), savedHistorySize_));
    }
    savedCandidates.reset();
  }
  /// Takes every state of `other` (answer, candidates, history, snapshots, whether it is on
  /// the trial's trail) but its place and its board: for a board copied to look ahead
  /// without touching the original. The board's totals are copied by the board, not
  /// counted again here.
  void CopyStateFrom(const Cell& other);

  /// Undo and Redo: the answer and candidates become these (a change like any other, so
  /// the board's counts only grow), and the history is cut back to `size` notes, the notes
  /// cut off appended to `cut`, or lengthened by `count` notes from `notes`.
  void Rewrite(int digit, DigitSet digits);
  void CutHistory(std::size_t size, std::vector<Record>& cut);
  void ExtendHistory(const Record* notes, std::size_t count);

  /// The board's running totals that this cell keeps up to date; none for a lone cell.
  void AttachTally(CellTally* tally) {
    tally_ = tally;
    CandidateBoards* boards = tally == nullptr ? nullptr : &tally->boards;
    answer.Attach(boards, index);
    candidates.Attach(boards, index);
  }

 private:
  // Trail's first change: the snapshot, and the cell onto the trail.
  void JoinTrail();
  // Called after every change of the answer or the candidates.
  void Changed(bool wasKnown);

  std::vector<Record> history_;
  // Between a save and its restore a history only grows, so its length is its snapshot.
  std::size_t savedHistorySize_ = 0;
  CellTally* tally_ = nullptr;
  // The bits of the cell's row, column and block in the memo.
  std::uint32_t units_;
  bool onTrail_ = false;
};

}  // namespace morva
