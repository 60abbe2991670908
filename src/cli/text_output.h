#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "flow/puzzle_flow.h"
#include "model/messages.h"
#include "model/rule_check.h"

namespace morva::cli {

/// The board's log: the only read of it in the command line, so that a change of how the
/// board keeps it is mended here alone (a cell's history: HistoryOf, flow/puzzle_flow.h).
std::vector<std::string> LogOf(const Board& board);

/// One text a line, oldest first.
void WriteLines(std::ostream& out, const std::vector<std::string>& lines);

/// The lines of the board's log, of a cell's history (index 0..80) and of a pass, each
/// handed to `each` as a record, oldest first: the texts are built from the records where
/// they are written, never gathered into a list of their own.
template <typename Each>
void ForEachLogRecord(const Board& board, Each each) {
  for (std::size_t i = 0; i < board.LogSize(); ++i) each(board.LogRecord(i));
}
template <typename Each>
void ForEachHistoryRecord(const Board& board, int index, Each each) {
  const Cell& cell = board.FindCell(index);
  for (std::size_t i = 0; i < cell.HistorySize(); ++i) each(cell.HistoryRecord(i));
}
template <typename Each>
void ForEachPassRecord(const PassRecord& pass, Each each) {
  for (const Record& record : pass.records) each(record);
}

/// Writes one record's text and a line end, through `buffer`, which is reused line to line.
void WriteRecordLine(std::ostream& out, const Record& record, std::string& buffer);

/// The answers as nine rows of nine, '.' where a cell has no answer, blocks ruled off:
///
///   5 3 . | . 7 . | . . .
///   ...
///   ------+-------+------
void WriteGrid(std::ostream& out, const Board& board);

/// "History of cell (r,c):" and the cell's notes, oldest first. Row and column are 1-based.
void WriteCellHistory(std::ostream& out, const Board& board, int row, int column);

/// A heading naming the changed cells as (row,column), 1-based, then the pass's log texts.
void WritePass(std::ostream& out, const std::string& heading, const PassRecord& pass);

/// The batch line of one puzzle: its line number in the input, its 81 answers ('.' where
/// none) and "solved", "unsolved", or for givens that break the rules "invalid (WHAT)".
std::string BatchTextLine(long lineNumber, const Board& board, bool solved,
                          const std::optional<RuleClash>& clash);

}  // namespace morva::cli
