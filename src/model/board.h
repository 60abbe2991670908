#pragma once

#include <array>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "model/cell.h"

namespace morva {

/// The nine cells of one unit (row, column or block) in increasing index order.
using UnitCells = std::array<Cell*, 9>;

namespace board_index {
struct ByIndex {};
struct ByRow {};
struct ByColumn {};
struct ByBlock {};
}  // namespace board_index

/// The board's container: pointers to the 81 cells, ordered four ways at once. The three
/// non-unique orderings place a new element after its equals, and the cells are inserted in
/// index order, so every row, column and block stands in increasing index order.
using CellContainer = boost::multi_index_container<
    Cell*, boost::multi_index::indexed_by<
               boost::multi_index::ordered_unique<
                   boost::multi_index::tag<board_index::ByIndex>,
                   boost::multi_index::member<Cell, std::int32_t, &Cell::index>>,
               boost::multi_index::ordered_non_unique<
                   boost::multi_index::tag<board_index::ByRow>,
                   boost::multi_index::member<Cell, std::int32_t, &Cell::row>>,
               boost::multi_index::ordered_non_unique<
                   boost::multi_index::tag<board_index::ByColumn>,
                   boost::multi_index::member<Cell, std::int32_t, &Cell::column>>,
               boost::multi_index::ordered_non_unique<
                   boost::multi_index::tag<board_index::ByBlock>,
                   boost::multi_index::member<Cell, std::int32_t, &Cell::block>>>>;

/// The puzzle model: owns the 81 cells, finds the cells of any unit with one search,
/// offers the board-wide passes used to detect change and to save and restore a trial,
/// and keeps the log of texts about the solving of the whole puzzle.
class Board {
 public:
  Board();
  ~Board();
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;

  // The container comes first so that the four ordering references below bind to a
  // constructed object.
  CellContainer allCells;
  CellContainer::index<board_index::ByIndex>::type& byIndex;
  CellContainer::index<board_index::ByRow>::type& byRow;
  CellContainer::index<board_index::ByColumn>::type& byColumn;
  CellContainer::index<board_index::ByBlock>::type& byBlock;
  /// Where the used-digit elimination goes on: unit kind (0 rows, 1 columns, 2 blocks)...
  std::int32_t resumeKind = 0;
  /// ...and unit number 0..8.
  std::int32_t resumeUnit = 0;

  static constexpr bool IsCellIndex(int index) { return index >= 0 && index <= 80; }
  static constexpr bool IsUnitNumber(int unit) { return unit >= 0 && unit <= 8; }

  /// The cell with this index (a lower-bound search). An index outside 0..80 is clamped
  /// into that range, so a stray key never reads past the container.
  Cell& FindCell(int index);
  const Cell& FindCell(int index) const;

  /// Fill `cells` with the unit's cells in increasing index order. A unit number outside
  /// 0..8 is refused: false, `cells` untouched.
  bool CellsOfRow(int row, UnitCells& cells);
  bool CellsOfColumn(int column, UnitCells& cells);
  bool CellsOfBlock(int block, UnitCells& cells);

  int CountKnown() const;
  int CountChanged() const;
  bool AnyChanged() const;
  bool AnyContradiction() const;
  /// Appends the index of every changed cell in increasing order; `changed` is not emptied.
  void CollectChanged(std::vector<int>& changed) const;
  void RememberAllCandidates();
  void SaveAll();
  /// Restores every saved cell; cells without a snapshot are left as they are.
  void RestoreAll();

  void AppendToLog(const std::string& text);
  /// The same, for a text the caller has no further use for: it is moved, not copied.
  void AppendToLog(std::string&& text);
  void ClearLog();
  void LogKnownCount();
  /// The log, oldest first: how many lines, one of them, all of them.
  std::size_t LogSize() const { return log_.size(); }
  std::string LogLine(std::size_t i) const { return log_[i]; }
  std::vector<std::string> Log() const { return log_; }

  // Accessors by cell index for the window. An index outside 0..80 is refused: false or 0,
  // nothing changed.
  bool SetAnswerAt(int index, int digit, std::string note);
  bool IsPossible(int index, int digit) const;
  int PossibilitiesText(int index, std::string& text) const;
  int AnswerAt(int index) const;

 private:
  std::vector<std::string> log_;

  template <typename Ordering>
  static bool FillUnit(Ordering& ordering, int key, UnitCells& cells);
};

}  // namespace morva
