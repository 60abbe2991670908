/*
 * Changes one cell's answer, candidates and notes while keeping the board's totals in step. A
 * typical change runs in a fixed order: refuse if it does not apply, call Trail so that a running
 * trial can undo it, write the fields, call Changed, then append the note. Writes to the answer
 * and candidates reach the bitboards through the fields themselves, while Changed handles the
 * change count, the memo and the known count. The text overloads build a record, hand it to the
 * record overloads and complete the caller's text from the result.
 */
#include "model/cell.h"

#include <algorithm>

#include "model/texts.h"

namespace morva {

// The unit mask has rows at bits 0..8, columns at 9..17 and blocks at 18..26: cell 40 is in row 4,
// column 4 and block 4, so bits 4, 13 and 22 are set.
Cell::Cell(std::int32_t i)
    : index(i),
      row(i / 9),
      column(i % 9),
      block((i / 27) * 3 + (i % 9) / 3),
      candidates(AllDigits()),
      units_(1u << row | 1u << (9 + column) | 1u << (18 + block)) {}

// Must run after the write, with `wasKnown` read before it: the difference moves the known count
// by +1, 0 or -1.
void Cell::Changed(bool wasKnown) {
  if (tally_ == nullptr) return;
  ++tally_->changes;
  tally_->memo.Forget(units_);
  tally_->known += static_cast<int>(IsKnown()) - static_cast<int>(wasKnown);
}

bool Cell::SetAnswer(int digit, Record& note) {
  if (!IsDigitInRange(digit) || !candidates.test(static_cast<std::size_t>(digit))) return false;
  Trail();
  const bool wasKnown = IsKnown();
  answer = digit;
  candidates = DigitSet().set(static_cast<std::size_t>(digit));
  Changed(wasKnown);
  AddNote(note);
  return true;
}

bool Cell::RemoveCandidate(int digit, Record& note) {
  if (!IsDigitInRange(digit) || !candidates.test(static_cast<std::size_t>(digit))) return false;
  Trail();
  candidates.reset(static_cast<std::size_t>(digit));
  // The removal leaves the answer alone, so the known count moves by 0 here; CheckSingle reports a
  // new answer itself.
  Changed(IsKnown());
  AddNote(note);
  CheckSingle();
  return true;
}

// With candidates {2,5,7} and digits {2,7,9}, 5 is left: the removal is noted first, then
// CheckSingle answers 5 and adds a second note.
bool Cell::RemoveCandidates(DigitSet digits, Record& note) {
  if (answer != 0) return false;
  if ((candidates & digits) == DigitSet()) return false;
  Trail();
  candidates &= ~digits;
  Changed(false);
  AddNote(note);
  CheckSingle();
  return true;
}

// Leaves a single remaining candidate unanswered, as CheckSingle is not called here.
bool Cell::KeepOnly(DigitSet digits) {
  if ((candidates & ~digits) == DigitSet()) return false;
  Trail();
  candidates &= digits;
  Changed(IsKnown());
  return true;
}

// The text forms: the same change, recorded as the caller's text, which is then completed in
// place exactly as the recorded note reads.
bool Cell::SetAnswer(int digit, std::string& note) {
  Record record = TextRecord(note);
  if (!SetAnswer(digit, record)) return false;
  AppendCellSuffix(note, index, record.left);
  return true;
}

bool Cell::RemoveCandidate(int digit, std::string& note) {
  Record record = TextRecord(note);
  if (!RemoveCandidate(digit, record)) return false;
  AppendCellSuffix(note, index, record.left);
  return true;
}

bool Cell::RemoveCandidates(DigitSet digits, std::string& note) {
  Record record = TextRecord(note);
  if (!RemoveCandidates(digits, record)) return false;
  AppendCellSuffix(note, index, record.left);
  return true;
}

bool Cell::CheckSingle() {
  if (answer != 0 || candidates.count() != 1) return false;
  Trail();
  answer = static_cast<std::int32_t>(candidates.find_first());
  Changed(false);
  Record note = MakeRecord(RecordKind::kSingle);
  note.digit = static_cast<std::uint8_t>(answer);
  AddNote(note);
  return true;
}

void Cell::AddNote(Record& note) {
  // A note alone also lengthens the history, so the old length must be saved before the append.
  Trail();
  note.cell = static_cast<std::uint8_t>(index);
  note.left = candidates;
  history_.push_back(note);
}

void Cell::AddNote(std::string& note) {
  Record record = TextRecord(note);
  AddNote(record);
  AppendCellSuffix(note, index, record.left);
}

void Cell::AddAnswerTo(DigitSet& digits) const {
  if (IsDigitInRange(answer)) digits.set(static_cast<std::size_t>(answer));
}

// Unlike SetAnswer, does not ask whether the digit is still a candidate.
bool Cell::Place(int digit) {
  if (digit < 1 || digit > 9) return false;
  Trail();
  const bool wasKnown = IsKnown();
  answer = digit;
  candidates = DigitSet().set(static_cast<std::size_t>(digit));
  Changed(wasKnown);
  return true;
}

std::string Cell::HistoryLine(std::size_t i) const { return RecordText(history_[i]); }

std::vector<std::string> Cell::History() const {
  std::vector<std::string> lines;
  lines.reserve(history_.size());
  for (const Record& note : history_) lines.push_back(RecordText(note));
  return lines;
}

void Cell::SaveState() {
  savedCandidates = candidates;
  savedAnswer = answer;
  savedHistorySize_ = history_.size();
}

bool Cell::RestoreState() {
  if (!savedCandidates) return false;
  const bool wasKnown = IsKnown();
  // Compared before the fields are overwritten; a restore that alters neither leaves the memo and
  // the change count as they are.
  const bool differs = candidates != *savedCandidates || answer != savedAnswer;
  candidates = *savedCandidates;
  savedCandidates.reset();
  answer = savedAnswer;
  history_.resize(std::min(history_.size(), savedHistorySize_));
  if (differs) Changed(wasKnown);
  return true;
}

// Reached through Trail, which has checked that a tally exists; the snapshot must precede the
// caller's write.
void Cell::JoinTrail() {
  SaveState();
  onTrail_ = true;
  tally_->trail.push_back(static_cast<std::uint8_t>(index));
}

// Does not call Changed, so the known count, change count and memo are left to the caller; the
// bitboards still follow the field writes.
void Cell::Reset() {
  // Long enough for most puzzles' notes about one cell.
  constexpr std::size_t kKeptHistory = 64;
  answer = 0;
  candidates = AllDigits();
  savedAnswer = 0;
  savedCandidates.reset();
  previousCandidates.reset();
  history_.clear();
  if (history_.capacity() > kKeptHistory) history_.shrink_to_fit();
  savedHistorySize_ = 0;
  onTrail_ = false;
}

void Cell::CopyStateFrom(const Cell& other) {
  // Field assignment copies the value only, and updates this cell's own bitboards, not those of
  // `other`.
  answer = other.answer;
  candidates = other.candidates;
  savedAnswer = other.savedAnswer;
  savedCandidates = other.savedCandidates;
  previousCandidates = other.previousCandidates;
  history_ = other.history_;
  savedHistorySize_ = other.savedHistorySize_;
  onTrail_ = other.onTrail_;
}

void Cell::Rewrite(int digit, DigitSet digits) {
  if (digit == answer && digits == candidates) return;
  Trail();
  const bool wasKnown = IsKnown();
  answer = digit;
  candidates = digits;
  Changed(wasKnown);
}

void Cell::CutHistory(std::size_t size, std::vector<Record>& cut) {
  if (size >= history_.size()) return;
  Trail();
  // Copied out before the resize destroys them: with 5 notes and size 3, notes 3 and 4 go to
  // `cut`, oldest first.
  cut.insert(cut.end(), history_.begin() + static_cast<std::ptrdiff_t>(size), history_.end());
  history_.resize(size);
}

void Cell::ExtendHistory(const Record* notes, std::size_t count) {
  Trail();
  // `notes` must not point into this cell's own history, since the insert may reallocate it.
  history_.insert(history_.end(), notes, notes + count);
}

void Cell::RememberCandidates() { previousCandidates = candidates; }

bool Cell::HasChanged() const {
  // False until RememberCandidates has run once.
  return previousCandidates && previousCandidates->count() != candidates.count();
}

}  // namespace morva
