#pragma once

#include <algorithm>
#include <array>
// GCC 12 without link-time optimisation sees a null pointer on a path of the container's
// insert that never runs (the header node), and warns inside Boost's own header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>
#pragma GCC diagnostic pop
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/cell.h"
#include "model/grid.h"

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

/// The puzzle model: owns the 81 cells, finds the cells of any unit, offers the board-wide
/// passes used to detect change and to save and restore a trial, and keeps the log about
/// the solving of the whole puzzle.
///
/// The container of record orders the cells four ways; from it the board builds, once, flat
/// tables of the cells by index and of the 27 units, so that every lookup on the solving
/// path is one array read. The cells keep a running count of known answers and of changes
/// (CellTally), so no pass walks the board to learn them.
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
  /// Whether SOLVE PUZZLE and the steps try the advanced stage (fish, wings, colouring, the
  /// unique rectangle, chains) after the intersections and before the trial. Off unless
  /// asked for, so that every text stays as it was without it.
  bool advancedStage = false;
  /// Whether the log keeps what the techniques write to it (on for a new board). Nothing of
  /// the solving reads the log back; `batch`'s text lines never show it, and a long
  /// puzzle's log is most of the memory it needs.
  bool keepLog = true;

  /// Makes this board an exact copy of `other`: every cell with its history, the log, the
  /// resume position, the totals and the memo. A look-ahead (what the next step would do)
  /// runs on the copy, so the board the user sees is never touched.
  void CopyFrom(const Board& other);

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
  /// Starts the trial's snapshot: from here each cell saves its state before its first
  /// change (the trail), and the memo, the bitboards with their counts and the number of
  /// known answers are saved. A second SaveAll starts the snapshot again from the board as
  /// it is then.
  void SaveAll();
  /// Puts back every cell the trail holds, and the memo, bitboards, counts and known
  /// answers as saved; a cell that did not change since SaveAll is not touched. Without a
  /// SaveAll, every cell that saved its own snapshot is restored and the others are left as
  /// they are.
  void RestoreAll();
  /// Back to a new board's state, for the next puzzle: every cell as new, no log, no memo,
  /// no trial, the resume position and the advanced stage as a new board has them. Memory
  /// a long puzzle needed is given back; a short one's is kept for reuse.
  void Reset();

  /// The unit's cells in increasing index order; the number 0..8 must be in range.
  const UnitCells& Unit(UnitKind kind, int number) const {
    return units_[static_cast<std::size_t>(UnitIndex(kind, number))];
  }
  /// The cells in index order.
  const std::array<Cell*, 81>& Cells() const { return cells_; }
  /// The running totals the cells keep.
  const CellTally& Tally() const { return tally_; }
  /// The candidates as per-digit bitboards (model/candidate_boards.h), kept by the cells.
  const CandidateBoards& Bitboards() const { return tally_.boards; }
  /// Whether the bitboards are exactly what the cells' candidates say, and every answered
  /// cell holds no candidate but its answer (so a candidate bit is a place that may hold
  /// the digit). Checked by the techniques in debug builds.
  bool BitboardsAgree() const;
  /// The memo of provable no-ops (model/quiet_memo.h), kept with the cells' totals: every
  /// change of a cell clears its units' entries.
  QuietMemo& memo;

  void AppendToLog(const std::string& text);
  void AppendToLog(const Record& record) {
    if (keepLog) log_.push_back(record);
  }
  void ClearLog();
  /// Undo and Redo: exchanges the log with `log`.
  void SwapLog(std::vector<Record>& log) { log_.swap(log); }
  void LogKnownCount();
  /// The log, oldest first: how many lines, one of them (as text or as the record it is
  /// built from), all of them.
  std::size_t LogSize() const { return log_.size(); }
  std::string LogLine(std::size_t i) const;
  const Record& LogRecord(std::size_t i) const { return log_[i]; }
  std::vector<std::string> Log() const;
  /// The records of the log from line `from` on.
  std::vector<Record> LogRecords(std::size_t from = 0) const {
    return {log_.begin() + static_cast<std::ptrdiff_t>(std::min(from, log_.size())), log_.end()};
  }

  // Accessors by cell index for the window. An index outside 0..80 is refused: false or 0,
  // nothing changed.
  bool SetAnswerAt(int index, int digit, std::string note);
  /// The same with a recorded note.
  bool SetAnswerAt(int index, int digit, Record note);
  bool IsPossible(int index, int digit) const;
  int PossibilitiesText(int index, std::string& text) const;
  int AnswerAt(int index) const;

 private:
  std::vector<Record> log_;
  // The cells themselves, by value and in index order; the container of record and the
  // tables below point into this array.
  std::array<Cell, 81> store_;
  std::array<Cell*, 81> cells_{};
  std::array<UnitCells, 27> units_{};
  CellTally tally_;
  // The trial's snapshot of the memo, the bitboards and counts, and the known answers.
  bool memoSaved_ = false;
  QuietMemo savedMemo_;
  CandidateBoards savedBoards_;
  int savedKnown_ = 0;

  template <std::size_t... I>
  static std::array<Cell, 81> MakeCells(std::index_sequence<I...>) {
    return {Cell(static_cast<std::int32_t>(I))...};
  }
  template <typename Ordering>
  static bool FillUnit(Ordering& ordering, int key, UnitCells& cells);
};

/// Enters every non-zero digit of `givens` as its square's answer, each with `note`.
void EnterGivens(Board& board, const GridDigits& givens, const Record& note);

}  // namespace morva
