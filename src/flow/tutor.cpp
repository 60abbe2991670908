#include "flow/tutor.h"

#include <utility>

#include "model/texts.h"
#include "solver/solve.h"

namespace morva {

namespace {

std::vector<Record> TextRecords(const std::vector<std::string>& lines) {
  std::vector<Record> records;
  records.reserve(lines.size());
  for (const std::string& line : lines) records.push_back(TextRecord(line));
  return records;
}

}  // namespace

void RefreshSquareState(SquareView& view, int answer, bool showPossibilities, bool revealAnswer) {
  if (revealAnswer && answer != 0) {
    view.state = kSquareKnown;
    return;
  }
  if (showPossibilities && view.state != kSquarePossibilities && view.state != kSquareKnown) {
    view.savedState = view.state;
    view.state = kSquarePossibilities;
  } else if (!showPossibilities && view.state == kSquarePossibilities) {
    view.state = view.savedState;
  }
}

/// A cell as it stood on one side of a command: what Undo or Redo puts back.
struct Tutor::CellBefore {
  std::uint8_t index = 0;
  std::int8_t answer = 0;
  DigitSet candidates;
  std::uint32_t historySize = 0;
};

struct Tutor::UndoStep {
  /// The cells that differ between the two sides, as they are on the side not shown.
  std::vector<CellBefore> cells;
  /// The notes the side not shown has beyond the one shown, cell after cell as in `cells`.
  std::vector<Record> notes;
  /// The board's log on the side not shown (a step empties the log, so it is kept whole).
  bool hasLog = false;
  std::vector<Record> log;
  /// The squares that differ, as they are on the side not shown.
  std::vector<std::pair<std::uint8_t, SquareView>> squares;
  bool possibilitiesShown = false;
  /// The list box on the side not shown, when the command filled it anew.
  bool hasList = false;
  std::vector<Record> list;
};

Tutor::Tutor() : board_(std::make_unique<Board>()) {}
Tutor::~Tutor() = default;

std::vector<std::string> Tutor::ListLines() const {
  std::vector<std::string> lines;
  lines.reserve(list_.size());
  for (const Record& record : list_) lines.push_back(RecordText(record));
  return lines;
}

void Tutor::NewBoard() {
  // Reset makes the board a new board's equal, and costs a fraction of building one (the
  // four orderings of its container): a puzzle entered at once after the tutor is made
  // would build two.
  board_->Reset();
  board_->advancedStage = advancedStage_;
}

void Tutor::SetAdvancedStage(bool on) {
  advancedStage_ = on;
  board_->advancedStage = on;
}

void Tutor::NewHistory() {
  steps_.clear();
  done_ = 0;
  pending_.reset();
}

void Tutor::SetList(std::vector<Record> lines) {
  if (pending_ && !pending_->hasList) {
    pending_->hasList = true;
    pending_->list = std::move(list_);
  }
  list_ = std::move(lines);
  ++listRevision_;
}

void Tutor::RefreshAll(bool showPossibilities, bool revealAnswer) {
  for (int i = 0; i < 81; ++i) {
    RefreshSquareState(squares_[static_cast<std::size_t>(i)], board_->AnswerAt(i),
                       showPossibilities, revealAnswer);
  }
}

void Tutor::MarkNewAnswers(const std::vector<int>& changed) {
  for (SquareView& square : squares_) square.marked = false;
  for (const int index : changed) {
    if (Board::IsCellIndex(index) && board_->AnswerAt(index) != 0)
      squares_[static_cast<std::size_t>(index)].marked = true;
  }
  RefreshAll(possibilitiesShown_, false);
}

// ---- Entering a puzzle ------------------------------------------------------------------

void Tutor::Clear() {
  ++revision_;
  NewHistory();
  givens_.fill(0);
  givenNote_ = kReadFromFileNote;
  NewBoard();
  possibilitiesShown_ = false;
  for (SquareView& square : squares_) {
    square.typedDigit = 0;
    square.rejectedDigit = 0;
    square.state = kSquareEmpty;
    // Marks and texts of the board that is gone would read as wrong explanations.
    square.marked = false;
    RefreshSquareState(square, 0, false, false);
  }
  SetList({});
}

Tutor::Entered Tutor::Enter(const GridDigits& digits, int squaresRead, const std::string& note) {
  Clear();
  givenNote_ = note;
  const Record given = TextRecord(note);
  for (int j = 0; j < squaresRead && j < 81; ++j) {
    const int digit = digits[static_cast<std::size_t>(j)];
    SquareView& square = squares_[static_cast<std::size_t>(j)];
    givens_[static_cast<std::size_t>(j)] = digit;
    if (digit != 0) {
      board_->SetAnswerAt(j, digit, given);
      square.state = kSquareKnown;
    }
    RefreshSquareState(square, board_->AnswerAt(j), false, true);
  }
  return FinishEntry();
}

Tutor::Entered Tutor::FinishEntry() {
  input_ = InputState::PuzzleLoaded;
  Entered entered;
  // The clash is judged on the givens alone, before the first pass adds answers.
  entered.clash = FindFirstClash(*board_);
  InitialPass(*board_, entered.initial.changed);
  entered.initial.records = board_->LogRecords();
  MarkNewAnswers(entered.initial.changed);
  return entered;
}

void Tutor::Reset() {
  ++revision_;
  NewHistory();
  NewBoard();
  possibilitiesShown_ = false;
  const Record reset = TextRecord(std::string(kUserResetNote));
  for (int i = 0; i < 81; ++i) {
    SquareView& square = squares_[static_cast<std::size_t>(i)];
    // A given digit of 0 changes nothing: 0 is never a candidate.
    board_->SetAnswerAt(i, givens_[static_cast<std::size_t>(i)], reset);
    square.state = kSquareEmpty;
    square.marked = false;
    RefreshSquareState(square, board_->AnswerAt(i), false, true);
  }
  SetList({});
}

void Tutor::BeginTyping() {
  Clear();
  givenNote_ = kPuzzleInputByUserNote;
  input_ = InputState::TypingIn;
}

Tutor::Entered Tutor::FinishTyping() {
  ++revision_;
  const Record given = TextRecord(std::string(kPuzzleInputByUserNote));
  for (int i = 0; i < 81; ++i) {
    SquareView& square = squares_[static_cast<std::size_t>(i)];
    if (square.typedDigit != 0) {
      board_->SetAnswerAt(i, square.typedDigit, given);
      square.state = kSquareKnown;
    } else {
      square.state = kSquareEmpty;
    }
  }
  return FinishEntry();
}

Tutor::Typed Tutor::TypeDigit(int index, int value) {
  if (input_ == InputState::NoPuzzle || !Board::IsCellIndex(index)) return Typed::NoPuzzle;
  ++revision_;
  // Only a puzzle's squares are undoable; the givens being typed in are not yet one.
  const bool undoable = input_ == InputState::PuzzleLoaded;
  if (undoable) Begin();
  SquareView& square = squares_[static_cast<std::size_t>(index)];
  square.marked = false;
  Typed result = Typed::Shown;
  if (square.state == kSquarePossibilities) {
    result = Typed::Ignored;
  } else {
    if (input_ == InputState::TypingIn) givens_[static_cast<std::size_t>(index)] = value;
    if (value == 0) {
      square.state = kSquareEmpty;
      square.typedDigit = 0;
      result = Typed::TextKept;
    } else if (!board_->IsPossible(index, value)) {
      square.state = kSquareRejected;
      square.rejectedDigit = value;
    } else if (input_ == InputState::TypingIn) {
      square.state = kSquareTyped;
      square.typedDigit = value;
    } else if (board_->AnswerAt(index) != 0 && board_->AnswerAt(index) == value) {
      square.state = kSquareKnown;
    } else {
      square.state = kSquareTyped;
      square.typedDigit = value;
    }
  }
  if (undoable) Commit();
  return result;
}

// ---- Solving commands -------------------------------------------------------------------

PassRecord Tutor::SingleStep() {
  ++revision_;
  Begin();
  for (SquareView& square : squares_) square.marked = false;
  PassRecord step;
  SolveStep(*board_, step.changed, false);
  step.records = board_->LogRecords();
  // Every changed cell is marked, whether or not it has reached an answer.
  for (const int index : step.changed) {
    if (Board::IsCellIndex(index)) squares_[static_cast<std::size_t>(index)].marked = true;
  }
  RefreshAll(possibilitiesShown_, true);
  SetList(step.records);
  Commit();
  return step;
}

PassRecord Tutor::SolveCellStep() {
  ++revision_;
  Begin();
  PassRecord step;
  SolveStep(*board_, step.changed, true);
  step.records = board_->LogRecords();
  MarkNewAnswers(step.changed);
  Commit();
  return step;
}

Tutor::Solved Tutor::SolvePuzzle() {
  ++revision_;
  Begin();
  Solved result;
  result.solved = SolveAll(*board_);
  // A grid with a digit twice in a unit is never reported solved, nor merely unsolved. The
  // givens' own clash is the one the learner was told of; answers found from such givens
  // may clash earlier in the grid, but they are not where the fault lies.
  if (!result.solved) {
    result.clash = FindFirstClash(givens_);
    if (!result.clash) result.clash = FindFirstClash(*board_);
  }
  possibilitiesShown_ = false;
  RefreshAll(false, true);
  Commit();
  return result;
}

// ---- Views ------------------------------------------------------------------------------

void Tutor::ShowAnswers() {
  ++revision_;
  possibilitiesShown_ = false;
  RefreshAll(false, true);
}

void Tutor::ShowPossibilities(bool shown) {
  ++revision_;
  possibilitiesShown_ = shown;
  RefreshAll(shown, false);
}

void Tutor::ShowHistory() {
  ++revision_;
  SetList(board_->LogRecords());
}

void Tutor::ShowCellHistory(int index) {
  if (!Board::IsCellIndex(index)) return;
  ++revision_;
  const Cell& cell = board_->FindCell(index);
  std::vector<Record> notes;
  notes.reserve(cell.HistorySize());
  for (std::size_t i = 0; i < cell.HistorySize(); ++i) notes.push_back(cell.HistoryRecord(i));
  SetList(std::move(notes));
}

bool Tutor::ShowCellAnswer(int index) {
  if (board_->AnswerAt(index) == 0) return false;
  ++revision_;
  squares_[static_cast<std::size_t>(index)].state = kSquareKnown;
  return true;
}

void Tutor::ShowTexts(const std::vector<std::string>& lines) {
  ++revision_;
  SetList(TextRecords(lines));
}

// ---- Hints ------------------------------------------------------------------------------

void Tutor::MarkSquares(const std::vector<int>& cells) { MarkSquares(cells, {}, false); }

void Tutor::MarkSquares(const std::vector<int>& cells, const std::vector<std::string>& lines) {
  MarkSquares(cells, lines, true);
}

void Tutor::MarkSquares(const std::vector<int>& cells, const std::vector<std::string>& lines,
                        bool showLines) {
  ++revision_;
  Begin();
  for (SquareView& square : squares_) square.marked = false;
  for (const int index : cells) {
    if (Board::IsCellIndex(index)) squares_[static_cast<std::size_t>(index)].marked = true;
  }
  if (showLines) SetList(TextRecords(lines));
  Commit();
}

PassRecord Tutor::PeekStep(bool untilAnswer) {
  // The step is taken and its record swapped straight back, as Undo would: the board is
  // left cell for cell, note for note, as it was.
  const std::uint64_t revision = revision_;
  Snapshot();
  PassRecord step;
  SolveStep(*board_, step.changed, untilAnswer);
  step.records = board_->LogRecords();
  const std::unique_ptr<UndoStep> undo = std::move(pending_);
  TakeChangedCells(*undo);
  Swap(*undo);
  revision_ = revision;
  return step;
}

Rating Tutor::RateGivens() const { return RatePuzzle(givens_, advancedStage_); }

// ---- Undo and Redo ----------------------------------------------------------------------

void Tutor::Begin() {
  if (undoHistory_) Snapshot();
}

void Tutor::Snapshot() {
  pending_ = std::make_unique<UndoStep>();
  UndoStep& step = *pending_;
  cellsBefore_.clear();
  cellsBefore_.reserve(81);
  for (const Cell* cell : board_->Cells()) {
    cellsBefore_.push_back({static_cast<std::uint8_t>(cell->index),
                            static_cast<std::int8_t>(cell->answer), cell->candidates,
                            static_cast<std::uint32_t>(cell->HistorySize())});
  }
  step.hasLog = true;
  step.log = board_->LogRecords();
  squaresBefore_ = squares_;
  step.possibilitiesShown = possibilitiesShown_;
}

void Tutor::Commit() {
  if (!pending_) return;
  std::unique_ptr<UndoStep> step = std::move(pending_);
  TakeChangedCells(*step);
  // A log that the command left alone is not kept twice.
  if (step->log.size() == board_->LogSize() && step->cells.empty()) {
    step->hasLog = false;
    step->log.clear();
  }
  for (std::size_t i = 0; i < 81; ++i) {
    if (!(squaresBefore_[i] == squares_[i]))
      step->squares.emplace_back(static_cast<std::uint8_t>(i), squaresBefore_[i]);
  }
  const bool nothing = step->cells.empty() && !step->hasLog && step->squares.empty() &&
                       !step->hasList && step->possibilitiesShown == possibilitiesShown_;
  if (nothing) return;
  step->log.shrink_to_fit();
  step->cells.shrink_to_fit();
  step->squares.shrink_to_fit();
  steps_.resize(done_);  // a new command after an Undo drops the Redo steps
  steps_.push_back(std::move(step));
  ++done_;
}

void Tutor::TakeChangedCells(UndoStep& step) {
  for (const CellBefore& before : cellsBefore_) {
    const Cell& cell = board_->FindCell(before.index);
    if (cell.answer != before.answer || cell.candidates != before.candidates ||
        cell.HistorySize() != before.historySize)
      step.cells.push_back(before);
  }
  cellsBefore_.clear();
}

void Tutor::Swap(UndoStep& step) {
  ++revision_;
  std::vector<Record> cut;
  std::size_t next = 0;
  for (CellBefore& other : step.cells) {
    Cell& cell = board_->FindCell(other.index);
    const CellBefore shown{other.index, static_cast<std::int8_t>(cell.answer), cell.candidates,
                           static_cast<std::uint32_t>(cell.HistorySize())};
    if (other.historySize < shown.historySize) {
      cell.CutHistory(other.historySize, cut);
    } else if (other.historySize > shown.historySize) {
      const std::size_t count = other.historySize - shown.historySize;
      cell.ExtendHistory(step.notes.data() + next, count);
      next += count;
    }
    cell.Rewrite(other.answer, other.candidates);
    other = shown;
  }
  step.notes = std::move(cut);
  step.notes.shrink_to_fit();
  if (step.hasLog) board_->SwapLog(step.log);
  for (auto& [index, square] : step.squares) std::swap(squares_[index], square);
  std::swap(possibilitiesShown_, step.possibilitiesShown);
  if (step.hasList) {
    std::swap(list_, step.list);
    ++listRevision_;
  }
}

bool Tutor::Undo() {
  if (!CanUndo()) return false;
  Swap(*steps_[--done_]);
  return true;
}

bool Tutor::Redo() {
  if (!CanRedo()) return false;
  Swap(*steps_[done_++]);
  return true;
}

std::size_t Tutor::HistoryBytes() const {
  std::size_t bytes = steps_.capacity() * sizeof(steps_[0]);
  for (const auto& step : steps_) {
    bytes += sizeof(UndoStep) + step->cells.capacity() * sizeof(CellBefore) +
             step->notes.capacity() * sizeof(Record) + step->log.capacity() * sizeof(Record) +
             step->squares.capacity() * sizeof(step->squares[0]) +
             step->list.capacity() * sizeof(Record);
  }
  return bytes;
}

// ---- The step flow ----------------------------------------------------------------------

StepOutcome RunStepFlow(Tutor& tutor, const GridDigits& givens, bool untilAnswer, int maxSteps,
                        const PassObserver& observer, const std::string& givenNote) {
  StepOutcome outcome;
  // Nothing here is ever undone: recording the undo of each step (the 81 cells and the log
  // before it, the squares after) cost about a fifth of morva-cli step.
  const bool undoHistory = tutor.UndoHistory();
  tutor.SetUndoHistory(false);
  outcome.initial = tutor.Enter(givens, 81, givenNote).initial;
  if (observer) observer(tutor.GetBoard(), outcome.initial);
  for (int n = 0; n < maxSteps; ++n) {
    PassRecord step = untilAnswer ? tutor.SolveCellStep() : tutor.SingleStep();
    const bool changedNothing = step.changed.empty();
    if (observer) observer(tutor.GetBoard(), step);
    outcome.steps.push_back(std::move(step));
    if (changedNothing) break;
  }
  tutor.SetUndoHistory(undoHistory);
  return outcome;
}

}  // namespace morva
