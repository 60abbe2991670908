#include "model/cell.h"

#include "model/texts.h"

namespace morva {

Cell::Cell(std::int32_t i)
    : index(i),
      row(i / 9),
      column(i % 9),
      block((i / 27) * 3 + (i % 9) / 3),
      candidates(AllDigits()) {}

bool Cell::SetAnswer(int digit, std::string& note) {
  if (!IsDigitInRange(digit) || !candidates.test(static_cast<std::size_t>(digit))) return false;
  answer = digit;
  candidates.reset();
  candidates.set(static_cast<std::size_t>(digit));
  AddNote(note);
  return true;
}

bool Cell::RemoveCandidate(int digit, std::string& note) {
  if (!IsDigitInRange(digit) || !candidates.test(static_cast<std::size_t>(digit))) return false;
  candidates.reset(static_cast<std::size_t>(digit));
  AddNote(note);
  CheckSingle();
  return true;
}

bool Cell::RemoveCandidates(const DigitSet& digits, std::string& note) {
  if (answer != 0) return false;
  // A set of another size cannot be combined bit for bit; it is refused like a set that
  // holds none of the candidates.
  if (digits.size() != candidates.size() || !candidates.intersects(digits)) return false;
  candidates -= digits;
  AddNote(note);
  CheckSingle();
  return true;
}

bool Cell::CheckSingle() {
  if (answer != 0 || candidates.count() != 1) return false;
  answer = static_cast<std::int32_t>(candidates.find_first());
  std::string note = kOnlyOnePossibility;
  note += DigitChar(answer);
  AddNote(note);
  return true;
}

void Cell::AddNote(std::string& note) {
  note += kCellSuffixStart;
  note += std::to_string(row + 1);
  note += kRowColumnSeparator;
  note += std::to_string(column + 1);
  note += kPossibleDigits;
  FormatDigits(note, candidates);
  history_.push_back(note);
}

void Cell::AddAnswerTo(DigitSet& digits) const {
  if (IsDigitInRange(answer) && static_cast<std::size_t>(answer) < digits.size()) {
    digits.set(static_cast<std::size_t>(answer));
  }
}

void Cell::SaveState() {
  savedCandidates = candidates;
  savedAnswer = answer;
  savedHistory_ = history_;
}

bool Cell::RestoreState() {
  if (!savedCandidates) return false;
  candidates = *savedCandidates;
  savedCandidates.reset();
  answer = savedAnswer;
  // Between a save and its restore the history only grows by appends, so the saved list is
  // a prefix of the current one: cutting it back gives the same copy without reallocating.
  if (history_.size() >= savedHistory_.size() &&
      std::equal(savedHistory_.begin(), savedHistory_.end(), history_.begin())) {
    history_.resize(savedHistory_.size());
  } else {
    history_ = savedHistory_;
  }
  return true;
}

void Cell::RememberCandidates() { previousCandidates = candidates; }

bool Cell::HasChanged() const {
  return previousCandidates && previousCandidates->count() != candidates.count();
}

}  // namespace morva
