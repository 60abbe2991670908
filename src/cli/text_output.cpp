/*
 * Writes boards, logs, histories and passes as plain text. Records go one at a time through
 * WriteRecordLine, with a buffer owned by the calling function, so no list of texts is built up.
 */
#include "cli/text_output.h"

#include "model/texts.h"

namespace morva::cli {

std::vector<std::string> LogOf(const Board& board) { return board.Log(); }

void WriteLines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << line << '\n';
}

void WriteRecordLine(std::ostream& out, const Record& record, std::string& buffer) {
  // AppendRecordText adds to the end, so the previous line has to go first.
  buffer.clear();
  AppendRecordText(buffer, record);
  buffer += '\n';
  out << buffer;
}

void WriteGrid(std::ostream& out, const Board& board) {
  const std::string answers = AnswersText(board, '.');
  for (int row = 0; row < 9; ++row) {
    if (row == 3 || row == 6) out << "------+-------+------\n";
    for (int column = 0; column < 9; ++column) {
      // The bar comes before the blank that separates columns, which puts one space on each side
      // of it.
      if (column == 3 || column == 6) out << " |";
      if (column != 0) out << ' ';
      out << answers[static_cast<std::size_t>(row * 9 + column)];
    }
    out << '\n';
  }
}

void WriteCellHistory(std::ostream& out, const Board& board, int row, int column) {
  out << "History of cell (" << row << ',' << column << "):\n";
  std::string buffer;
  // Turns the 1-based pair into an index from 0 to 80: (3,5) gives 2 * 9 + 4 = 22. Both numbers
  // must be within 1 to 9, as they are not checked here.
  ForEachHistoryRecord(board, (row - 1) * 9 + (column - 1),
                       [&](const Record& record) { WriteRecordLine(out, record, buffer); });
}

void WritePass(std::ostream& out, const std::string& heading, const PassRecord& pass) {
  out << heading << " - changed cells:";
  if (pass.changed.empty()) out << " none";
  for (int index : pass.changed) out << " (" << index / 9 + 1 << ',' << index % 9 + 1 << ')';
  out << '\n';
  std::string buffer;
  ForEachPassRecord(pass, [&](const Record& record) { WriteRecordLine(out, record, buffer); });
}

std::string BatchTextLine(long lineNumber, const Board& board, bool solved,
                          const std::optional<RuleClash>& clash) {
  std::string text = std::to_string(lineNumber) + ' ' + AnswersText(board, '.');
  // A clash decides the line whatever solved says.
  if (clash) return text + " invalid (" + DescribeClash(*clash) + ")";
  return text + (solved ? " solved" : " unsolved");
}

}  // namespace morva::cli
