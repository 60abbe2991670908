/*
 * Holds the 81 cells of one board and keeps what is derived from them in step: the flat cell and
 * unit tables, the shared tally and the log. The constructor links the cells to the tables and the
 * tally once, and later work changes their state, not the links. SaveAll and RestoreAll form a
 * checkpoint pair around a trial, while CopyFrom moves the whole state between boards. Log entries
 * stay records until LogLine or Log turns them into text.
 */
#include "model/board.h"

#include <algorithm>
#include <utility>

#include "model/texts.h"

namespace morva {

Board::Board()
    : byIndex(allCells.get<board_index::ByIndex>()),
      byRow(allCells.get<board_index::ByRow>()),
      byColumn(allCells.get<board_index::ByColumn>()),
      byBlock(allCells.get<board_index::ByBlock>()),
      memo(tally_.memo),
      store_(MakeCells(std::make_index_sequence<81>{})) {
  // The cells must be in the container before its orderings are read below, since the flat tables
  // are filled from them.
  for (Cell& cell : store_) allCells.insert(&cell);
  tally_.trail.reserve(81);
  // The flat tables, read once from the container's orderings.
  std::size_t i = 0;
  for (Cell* cell : byIndex) {
    // Every cell points at this board's own tally, which is why CopyFrom assigns the tally's
    // contents and leaves the pointers alone.
    cell->AttachTally(&tally_);
    cells_[i++] = cell;
  }
  for (int number = 0; number <= 8; ++number) {
    // Rows take slots 0 to 8, columns 9 to 17 and blocks 18 to 26, so column 4 is slot 13.
    const auto n = static_cast<std::size_t>(number);
    FillUnit(byRow, number, units_[n]);
    FillUnit(byColumn, number, units_[9 + n]);
    FillUnit(byBlock, number, units_[18 + n]);
  }
}

Board::~Board() = default;

void Board::CopyFrom(const Board& other) {
  if (&other == this) return;
  for (std::size_t i = 0; i < cells_.size(); ++i) cells_[i]->CopyStateFrom(*other.cells_[i]);
  log_ = other.log_;
  resumeKind = other.resumeKind;
  resumeUnit = other.resumeUnit;
  advancedStage = other.advancedStage;
  keepLog = other.keepLog;
  // This brings the memo along too, as memo refers to a member of the tally. The trail holds cell
  // indices, not pointers, so it means the same cells on this board.
  tally_ = other.tally_;
  memoSaved_ = other.memoSaved_;
  savedMemo_ = other.savedMemo_;
  savedBoards_ = other.savedBoards_;
  savedKnown_ = other.savedKnown_;
}

Cell& Board::FindCell(int index) {
  // An index out of range is clamped, so -1 gives cell 0 and 100 gives cell 80. Callers that must
  // refuse such an index check it first.
  return *cells_[static_cast<std::size_t>(std::clamp(index, 0, 80))];
}

const Cell& Board::FindCell(int index) const {
  return *cells_[static_cast<std::size_t>(std::clamp(index, 0, 80))];
}

template <typename Ordering>
bool Board::FillUnit(Ordering& ordering, int key, UnitCells& cells) {
  if (!IsUnitNumber(key)) return false;
  // Cells with the same key are adjacent in the ordering, so the unit is read in one run from the
  // first of them.
  auto it = ordering.lower_bound(key);
  for (Cell*& place : cells) place = *it++;
  return true;
}

bool Board::CellsOfRow(int row, UnitCells& cells) {
  if (!IsUnitNumber(row)) return false;
  cells = Unit(UnitKind::kRow, row);
  return true;
}
bool Board::CellsOfColumn(int column, UnitCells& cells) {
  if (!IsUnitNumber(column)) return false;
  cells = Unit(UnitKind::kColumn, column);
  return true;
}
bool Board::CellsOfBlock(int block, UnitCells& cells) {
  if (!IsUnitNumber(block)) return false;
  cells = Unit(UnitKind::kBlock, block);
  return true;
}

bool Board::BitboardsAgree() const {
  CandidateBoards rebuilt;
  for (const Cell* cell : cells_) {
    rebuilt.SetAnswer(cell->index, cell->answer);
    rebuilt.Update(cell->index, DigitSet(), cell->candidates);
    // A known cell may keep its own answer as a candidate or none at all: with answer 5, {5} and
    // {} pass but {5,7} fails.
    if (cell->IsKnown() &&
        (cell->candidates & ~DigitSet().set(static_cast<std::size_t>(cell->answer))) !=
            DigitSet()) {
      return false;
    }
  }
  return rebuilt == tally_.boards;
}

int Board::CountKnown() const { return tally_.known; }

int Board::CountChanged() const {
  return static_cast<int>(
      std::count_if(cells_.begin(), cells_.end(), [](const Cell* c) { return c->HasChanged(); }));
}

bool Board::AnyChanged() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const Cell* c) { return c->HasChanged(); });
}

bool Board::AnyContradiction() const {
  return std::any_of(cells_.begin(), cells_.end(),
                     [](const Cell* c) { return c->IsContradiction(); });
}

// Appends in index order without clearing what the list already holds.
void Board::CollectChanged(std::vector<int>& changed) const {
  for (const Cell* cell : cells_) {
    if (cell->HasChanged()) changed.push_back(cell->index);
  }
}

void Board::RememberAllCandidates() {
  for (Cell* cell : cells_) cell->RememberCandidates();
}

void Board::SaveAll() {
  // Cells on an earlier trail leave it without going back, so their present state becomes part of
  // the new checkpoint.
  for (const std::uint8_t index : tally_.trail) cells_[index]->LeaveTrail(false);
  tally_.trail.clear();
  tally_.trailing = true;
  savedMemo_ = memo;
  memoSaved_ = true;
  savedBoards_ = tally_.boards;
  savedKnown_ = tally_.known;
}

void Board::RestoreAll() {
  if (tally_.trailing) {
    // Only the cells on the trail changed since SaveAll: with them put back, the board is
    // as it was then, and so are its bitboards and counts, which are put back whole.
    for (const std::uint8_t index : tally_.trail) cells_[index]->LeaveTrail(true);
    // The change count moves forward by the cells put back instead of returning to its saved
    // value, so a restore counts as change.
    tally_.changes += tally_.trail.size();
    tally_.trail.clear();
    tally_.trailing = false;
    tally_.boards = savedBoards_;
    tally_.known = savedKnown_;
  } else {
    // With no trail running, as on a second restore after one SaveAll, each cell goes back by its
    // own saved state.
    for (Cell* cell : cells_) cell->RestoreState();
  }
  // The cells are as they were at SaveAll, so the memo goes back with them: what was known
  // to change nothing then does so again.
  if (memoSaved_) {
    memo = savedMemo_;
    memoSaved_ = false;
  }
}

void Board::Reset() {
  // Long enough for most puzzles' logs.
  constexpr std::size_t kKeptLog = 4096;
  for (Cell& cell : store_) cell.Reset();
  // Set after the cells are reset, so the counts end at zero whatever the cells did to the shared
  // tally.
  tally_.known = 0;
  tally_.changes = 0;
  tally_.trailing = false;
  tally_.trail.clear();
  log_.clear();
  // A log of ordinary size keeps its memory for the next puzzle; only an unusually large one asks
  // to give it back.
  if (log_.capacity() > kKeptLog) log_.shrink_to_fit();
  memo = QuietMemo();
  memoSaved_ = false;
  savedMemo_ = QuietMemo();
  savedKnown_ = 0;
  resumeKind = 0;
  resumeUnit = 0;
  advancedStage = false;
  keepLog = true;
}

void Board::AppendToLog(const std::string& text) {
  if (keepLog) log_.push_back(TextRecord(text));
}

void Board::ClearLog() { log_.clear(); }

void Board::LogKnownCount() {
  if (!keepLog) return;
  Record record = MakeRecord(RecordKind::kKnownCount);
  record.number = static_cast<std::uint32_t>(CountKnown());
  log_.push_back(record);
}

// The index is not checked, so it must be below the log's size.
std::string Board::LogLine(std::size_t i) const { return RecordText(log_[i]); }

std::vector<std::string> Board::Log() const {
  std::vector<std::string> lines;
  lines.reserve(log_.size());
  for (const Record& record : log_) lines.push_back(RecordText(record));
  return lines;
}

bool Board::SetAnswerAt(int index, int digit, std::string note) {
  // Without this check the clamping in FindCell would write the answer into cell 0 or 80.
  if (!IsCellIndex(index)) return false;
  return FindCell(index).SetAnswer(digit, note);
}

bool Board::SetAnswerAt(int index, int digit, Record note) {
  if (!IsCellIndex(index)) return false;
  return FindCell(index).SetAnswer(digit, note);
}

bool Board::IsPossible(int index, int digit) const {
  if (!IsCellIndex(index) || !IsDigitInRange(digit)) return false;
  const Cell& cell = FindCell(index);
  // A known cell admits no digit but its answer, and even that one must still be among its
  // candidates.
  if (cell.answer != 0 && cell.answer != digit) return false;
  return cell.candidates.test(static_cast<std::size_t>(digit));
}

// Returns the answer of a known cell and leaves the text alone. An open cell returns 0 and appends
// nine characters, one place per digit, so {1,4,9} gives "1  4    9". A bad index also returns 0,
// but appends nothing.
int Board::PossibilitiesText(int index, std::string& text) const {
  if (!IsCellIndex(index)) return 0;
  const Cell& cell = FindCell(index);
  if (cell.answer != 0) return cell.answer;
  for (int d = 1; d <= 9; ++d) {
    text += cell.candidates.test(static_cast<std::size_t>(d)) ? DigitChar(d) : ' ';
  }
  return 0;
}

int Board::AnswerAt(int index) const {
  if (!IsCellIndex(index)) return 0;
  return FindCell(index).answer;
}

void EnterGivens(Board& board, const GridDigits& givens, const Record& note) {
  for (int index = 0; index < 81; ++index) {
    const int digit = givens[static_cast<std::size_t>(index)];
    // Zero marks an empty cell. The result is not looked at, so a refused digit does not stop the
    // ones after it.
    if (digit != 0) board.SetAnswerAt(index, digit, note);
  }
}

}  // namespace morva
