#include "model/board.h"

#include <algorithm>
#include <utility>

#include "model/texts.h"

namespace morva {

Board::Board()
    : byIndex(allCells.get<board_index::ByIndex>()),
      byRow(allCells.get<board_index::ByRow>()),
      byColumn(allCells.get<board_index::ByColumn>()),
      byBlock(allCells.get<board_index::ByBlock>()) {
  for (std::int32_t i = 0; i < 81; ++i) allCells.insert(new Cell(i));
}

Board::~Board() {
  log_.clear();
  for (Cell* cell : byIndex) delete cell;
}

Cell& Board::FindCell(int index) { return **byIndex.lower_bound(std::clamp(index, 0, 80)); }

const Cell& Board::FindCell(int index) const {
  return **byIndex.lower_bound(std::clamp(index, 0, 80));
}

template <typename Ordering>
bool Board::FillUnit(Ordering& ordering, int key, UnitCells& cells) {
  if (!IsUnitNumber(key)) return false;
  auto it = ordering.lower_bound(key);
  for (Cell*& place : cells) place = *it++;
  return true;
}

bool Board::CellsOfRow(int row, UnitCells& cells) { return FillUnit(byRow, row, cells); }
bool Board::CellsOfColumn(int column, UnitCells& cells) {
  return FillUnit(byColumn, column, cells);
}
bool Board::CellsOfBlock(int block, UnitCells& cells) { return FillUnit(byBlock, block, cells); }

int Board::CountKnown() const {
  return static_cast<int>(
      std::count_if(byIndex.begin(), byIndex.end(), [](const Cell* c) { return c->IsKnown(); }));
}

int Board::CountChanged() const {
  return static_cast<int>(
      std::count_if(byIndex.begin(), byIndex.end(), [](const Cell* c) { return c->HasChanged(); }));
}

bool Board::AnyChanged() const {
  return std::any_of(byIndex.begin(), byIndex.end(), [](const Cell* c) { return c->HasChanged(); });
}

bool Board::AnyContradiction() const {
  return std::any_of(byIndex.begin(), byIndex.end(),
                     [](const Cell* c) { return c->IsContradiction(); });
}

void Board::CollectChanged(std::vector<int>& changed) const {
  for (const Cell* cell : byIndex) {
    if (cell->HasChanged()) changed.push_back(cell->index);
  }
}

void Board::RememberAllCandidates() {
  for (Cell* cell : byIndex) cell->RememberCandidates();
}

void Board::SaveAll() {
  for (Cell* cell : byIndex) cell->SaveState();
}

void Board::RestoreAll() {
  for (Cell* cell : byIndex) cell->RestoreState();
}

void Board::AppendToLog(const std::string& text) { log_.push_back(text); }

void Board::AppendToLog(std::string&& text) { log_.push_back(std::move(text)); }

void Board::ClearLog() { log_.clear(); }

void Board::LogKnownCount() { log_.push_back(kAnswersKnown + std::to_string(CountKnown())); }

bool Board::SetAnswerAt(int index, int digit, std::string note) {
  if (!IsCellIndex(index)) return false;
  return FindCell(index).SetAnswer(digit, note);
}

bool Board::IsPossible(int index, int digit) const {
  if (!IsCellIndex(index) || !IsDigitInRange(digit)) return false;
  const Cell& cell = FindCell(index);
  if (cell.answer != 0 && cell.answer != digit) return false;
  return cell.candidates.test(static_cast<std::size_t>(digit));
}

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

}  // namespace morva
