/*
 * Exercises the pointing and box/line deductions at three levels: the helpers for cells, masks and
 * block lines, then each pass alone, then FindIntersections, which joins both passes with a search
 * for islands. Boards are shaped mainly by small helpers that take candidates away, so a table row
 * can describe a position by the lines or places where a digit remains. The passes work on
 * BlockViews whose cells point into the board, so their removals show in the board itself. The
 * pass tests shape a second board into the expected state and compare descriptions, along with the
 * exact log lines. Blocks, rows, columns and places count from 0 in the code and from 1 in
 * messages.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "model/board.h"
#include "support/board_fixtures.h"
#include "techniques/block_view.h"
#include "techniques/box_line_reduction.h"
#include "techniques/intersections.h"
#include "techniques/pointing_pairs.h"

namespace morva {
namespace {

using testing::DescribeBoard;
using testing::Digits;
using testing::PlaceAnswer;
using testing::SetCandidates;

using Log = std::vector<std::string>;

constexpr bool kRows = true;
constexpr bool kColumns = false;

// The views hold pointers to the board's cells, so the board must outlive them, and later changes
// to candidates show through without a rebuild. The masks are not computed here; FillRowMask and
// FillColumnMask set them for one digit at a time.
std::array<BlockView, 9> ViewsOf(Board& board) {
  std::array<BlockView, 9> views{};
  for (int b = 0; b <= 8; ++b) board.CellsOfBlock(b, views[static_cast<std::size_t>(b)].cells);
  return views;
}

// The digit itself is the bit index, with no shift by one. Working on the candidate set directly
// leaves no note in the cell and no line in the log, which the tests later compare exactly.
void Drop(Board& board, int index, int digit) {
  board.FindCell(index).candidates.reset(static_cast<std::size_t>(digit));
}

// Leaves `digit` in `block` only on the listed block lines ("02": lines 0 and 2), where a
// block line is a row (rows) or a column (columns) inside the block.
void KeepInBlockLines(Board& board, int block, bool rows, int digit, std::string_view lines) {
  // Candidates on the listed lines stay as they were and missing ones are not restored, so
  // successive calls narrow further. For block 4 with rows and "02", grid row 4 (cells 39 to 41)
  // loses the digit, since 4 % 3 = 1 is not listed. An empty list clears the digit from the whole
  // block.
  UnitCells cells{};
  board.CellsOfBlock(block, cells);
  for (Cell* cell : cells) {
    const int line = rows ? cell->row % 3 : cell->column % 3;
    if (lines.find(static_cast<char>('0' + line)) == std::string_view::npos) {
      Drop(board, cell->index, digit);
    }
  }
}

// Leaves `digit` in a row or column only at the listed places 0..8.
void KeepInLine(Board& board, bool rows, int line, int digit, const std::vector<int>& places) {
  // For a column the places are grid rows: column 3 with places 6 and 8 keeps cells 57 and 75 and
  // drops the digit from the other seven cells.
  for (int k = 0; k < 9; ++k) {
    if (std::find(places.begin(), places.end(), k) != places.end()) continue;
    Drop(board, rows ? 9 * line + k : 9 * k + line, digit);
  }
}

void DropFromBlock(Board& board, int block, int digit) {
  // The choice of rows does not matter here: with no line listed, columns would clear the same
  // nine cells.
  KeepInBlockLines(board, block, kRows, digit, "");
}

TEST(MayHold, CountsOnlyCandidatesOfAnUnsolvedCellOrOfTheCellWhoseAnswerIsTheDigit) {
  struct Case {
    const char* name;
    std::initializer_list<int> candidates;
    int answer;
    bool expected;
  };
  // Two conditions must hold together: the digit is still a candidate, and the cell is either
  // unsolved (answer 0) or solved with that very digit. An answer of 5 without candidate 5 fails,
  // and so does candidate 5 left beside an answer of 3.
  const Case cases[] = {
      {"unsolved, digit among others", {3, 5}, 0, true},
      {"unsolved, digit alone", {5}, 0, true},
      {"answer is the digit", {5}, 5, true},
      {"answer is another digit", {3, 5}, 3, false},
      {"digit not a candidate", {3, 7}, 0, false},
      {"answer is the digit but its candidate was removed", {}, 5, false},
  };
  for (const Case& c : cases) {
    Cell cell(40);
    SetCandidates(cell, c.candidates);
    cell.answer = c.answer;
    EXPECT_EQ(MayHold(cell, 5), c.expected) << c.name;
  }
}

TEST(BlockMasks, EachFillWritesEveryBitForItsOwnDigit) {
  Board board;
  std::array<BlockView, 9> views = ViewsOf(board);
  BlockView& view = views[4];
  // A new cell holds all nine digits, so the block is emptied first; otherwise the masks below
  // would read 0b111.
  for (Cell* cell : view.cells) SetCandidates(*cell, {});
  SetCandidates(*view.cells[1], {1});  // block row 0, block column 1
  SetCandidates(*view.cells[8], {2});  // block row 2, block column 2

  // Bit n stands for block line n, counted from the lowest bit. Digit 1 at place 1 is block row 0
  // and block column 1, which gives 0b001 and 0b010.
  FillRowMask(view, 1);
  FillColumnMask(view, 1);
  EXPECT_EQ(view.rowMask.to_ulong(), 0b001u);
  EXPECT_EQ(view.columnMask.to_ulong(), 0b010u);

  // A mask left from digit 1 must not leak into the masks of digit 2.
  FillRowMask(view, 2);
  FillColumnMask(view, 2);
  EXPECT_EQ(view.rowMask.to_ulong(), 0b100u);
  EXPECT_EQ(view.columnMask.to_ulong(), 0b100u);

  // No cell of the block holds digit 3, so a fill has to clear old bits as well as set new ones.
  FillRowMask(view, 3);
  FillColumnMask(view, 3);
  EXPECT_TRUE(view.rowMask.none());
  EXPECT_TRUE(view.columnMask.none());
}

TEST(RemoveFromBlockLine, RemovesFromTheThreeCellsOfTheLineEachWithItsOwnNote) {
  struct Case {
    bool rows;
    int line;
    std::array<int, 3> places;
  };
  const Case cases[] = {
      {kRows, 0, {0, 1, 2}},    {kRows, 1, {3, 4, 5}},    {kRows, 2, {6, 7, 8}},
      {kColumns, 0, {0, 3, 6}}, {kColumns, 1, {1, 4, 7}}, {kColumns, 2, {2, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows ? "block row " : "block column ") + std::to_string(c.line));
    Board board;
    std::array<BlockView, 9> views = ViewsOf(board);
    BlockView& view = views[4];
    const std::string message = "Some deduction";
    // Both calls go to the same view, so the second one meets the block as the first left it and
    // has to report that nothing was removed.
    auto remove = [&] {
      return c.rows ? RemoveFromBlockRow(view, c.line, 6, TextRecord(message))
                    : RemoveFromBlockColumn(view, c.line, 6, TextRecord(message));
    };

    EXPECT_TRUE(remove());
    EXPECT_EQ(message, "Some deduction");
    for (std::size_t p = 0; p < 9; ++p) {
      const Cell& cell = *view.cells[p];
      const bool onLine =
          std::find(c.places.begin(), c.places.end(), static_cast<int>(p)) != c.places.end();
      if (onLine) {
        EXPECT_EQ(cell.candidates, Digits({1, 2, 3, 4, 5, 7, 8, 9})) << "place " << p;
        ASSERT_EQ(cell.History().size(), 1u) << "place " << p;
        // A note is the message plus the cell's own position and remaining digits. If that suffix
        // were added to the shared message, the second cell's note would also carry the first
        // cell's.
        EXPECT_EQ(cell.History()[0], "Some deduction - Cell (" + std::to_string(cell.row + 1) +
                                         "," + std::to_string(cell.column + 1) +
                                         ") - Possible digits: 1, 2, 3, 4, 5, 7, 8, 9");
      } else {
        EXPECT_EQ(cell.candidates, testing::Digits({1, 2, 3, 4, 5, 6, 7, 8, 9})) << "place " << p;
        EXPECT_TRUE(cell.History().empty()) << "place " << p;
      }
    }
    // Nothing left to remove: refused, and no further notes.
    EXPECT_FALSE(remove());
    for (Cell* cell : view.cells) EXPECT_LE(cell->History().size(), 1u);
  }
}

TEST(RemoveFromBlockLine, OneCellHoldingTheDigitIsEnough) {
  Board board;
  std::array<BlockView, 9> views = ViewsOf(board);
  // This takes 6 out of block row 1, and the two drops then leave cell 1 as its only holder in
  // block row 0. Removing from row 0 therefore succeeds on one cell, while row 1 has nothing to
  // give and returns false.
  KeepInBlockLines(board, 0, kRows, 6, "02");
  Drop(board, 0, 6);
  Drop(board, 2, 6);
  EXPECT_TRUE(RemoveFromBlockRow(views[0], 0, 6, TextRecord("m")));
  EXPECT_FALSE(MayHold(board.FindCell(1), 6));
  EXPECT_FALSE(RemoveFromBlockRow(views[0], 1, 6, TextRecord("m")));
}

// One band (rows: blocks 0, 1, 2) or stack (columns: blocks 0, 3, 6), with digit 9 standing
// on the listed block lines of each of its three blocks before and after the pass.
struct PointingCase {
  const char* name;
  bool rows;
  bool singleStep;
  // Entry j describes block j of GroupOf in the notation of KeepInBlockLines; "" means the block
  // does not hold the digit at all.
  std::array<const char*, 3> before;
  std::array<const char*, 3> after;
  // Lines of the whole call in order. A message is repeated for each removal it caused, so the
  // count matters as much as the text.
  Log log;
};

// Blocks are numbered row by row, so a band is consecutive and a stack steps by three. The order
// ties the strings of a case to blocks: for columns, the second string shapes block 3, which
// messages call block 4.
std::array<int, 3> GroupOf(bool rows) {
  return rows ? std::array<int, 3>{0, 1, 2} : std::array<int, 3>{0, 3, 6};
}

// A kept block line keeps its three cells, so the masks in the other direction are either full or
// empty. Only the direction under test can therefore yield a deduction.
void ShapeGroup(Board& board, bool rows, const std::array<const char*, 3>& lines) {
  const std::array<int, 3> blocks = GroupOf(rows);
  for (std::size_t j = 0; j < 3; ++j) KeepInBlockLines(board, blocks[j], rows, 9, lines[j]);
}

// The message names both other blocks even when just one of them loses the digit, and it is logged
// once per block that does. The double space belongs to the expected text.
const std::string kOneBlockRow1 =
    "In block 1, Digit 9 can only exist in row 1 therefore it cannot exist in that row  in "
    "blocks 2, 3";
// The current block comes first and its partner second. This form is logged once per line taken
// from the third block, so clearing rows 1 and 3 writes it twice.
const std::string kTwoBlocksRows13 =
    "In blocks 1, 2, Digit 9 can only exist in rows 1, 3 therefore it cannot exist in that row "
    "in block 3";

// Masks are filled before the removals and then kept. With "0", "01", "012", block 1 takes row 1
// from both others; block 2 is then left with row 2 alone but still counts as two lines, so block
// 3 keeps row 2. In single step a one-block removal ends the search, while a two-block removal
// ends only the current block's turn: block 1 clears row 1 of block 3, then block 2, paired with
// block 1, clears row 3.
const PointingCase kPointingCases[] = {
    {"one block, both others lose the line",
     kRows,
     false,
     {"0", "012", "012"},
     {"0", "12", "12"},
     {kOneBlockRow1, kOneBlockRow1}},
    {"one block, only the second other block holds the digit on the line",
     kRows,
     false,
     {"02", "1", "012"},
     {"02", "1", "02"},
     {"In block 2, Digit 9 can only exist in row 2 therefore it cannot exist in that row  in "
      "blocks 1, 3"}},
    {"two blocks, the third loses both lines; the reversed pair removes nothing",
     kRows,
     false,
     {"02", "02", "012"},
     {"02", "02", "1"},
     {kTwoBlocksRows13, kTwoBlocksRows13}},
    {"two blocks matched with the second other block",
     kRows,
     false,
     {"01", "012", "01"},
     {"01", "2", "01"},
     {"In blocks 1, 3, Digit 9 can only exist in rows 1, 2 therefore it cannot exist in that row "
      "in block 2",
      "In blocks 1, 3, Digit 9 can only exist in rows 1, 2 therefore it cannot exist in that row "
      "in block 2"}},
    {"two blocks, the target holds the digit on one of the two lines only",
     kRows,
     false,
     {"12", "12", "02"},
     {"12", "12", "0"},
     {"In blocks 1, 2, Digit 9 can only exist in rows 2, 3 therefore it cannot exist in that row "
      "in block 3"}},
    {"two-line masks that differ", kRows, false, {"02", "01", "012"}, {"02", "01", "012"}, {}},
    {"a block without the digit", kRows, false, {"", "012", "012"}, {"", "012", "012"}, {}},
    {"three lines everywhere", kRows, false, {"012", "012", "012"}, {"012", "012", "012"}, {}},
    {"masks are not refreshed after a removal",
     kRows,
     false,
     {"0", "01", "012"},
     {"0", "1", "12"},
     {kOneBlockRow1, kOneBlockRow1}},
    {"single step: one block, only the first other block loses the line",
     kRows,
     true,
     {"0", "012", "012"},
     {"0", "12", "012"},
     {kOneBlockRow1}},
    {"single step: the blocks after the one that removed are not examined",
     kRows,
     true,
     {"0", "012", "2"},
     {"0", "12", "2"},
     {kOneBlockRow1}},
    {"single step: the first other block holds nothing, the second loses the line",
     kRows,
     true,
     {"1", "02", "012"},
     {"1", "02", "02"},
     {"In block 1, Digit 9 can only exist in row 2 therefore it cannot exist in that row  in "
      "blocks 2, 3"}},
    {"single step: two blocks stop after one line, the next current block takes the other",
     kRows,
     true,
     {"02", "02", "012"},
     {"02", "02", "1"},
     {kTwoBlocksRows13,
      "In blocks 2, 1, Digit 9 can only exist in rows 1, 3 therefore it cannot exist in that row "
      "in block 3"}},
    {"columns: one block",
     kColumns,
     false,
     {"2", "012", "012"},
     {"2", "01", "01"},
     {"In block 1, Digit 9 can only exist in column 3 therefore it cannot exist in that column  in "
      "blocks 4, 7",
      "In block 1, Digit 9 can only exist in column 3 therefore it cannot exist in that column  in "
      "blocks 4, 7"}},
    {"columns: two blocks",
     kColumns,
     false,
     {"012", "01", "01"},
     {"2", "01", "01"},
     {"In blocks 4, 7, Digit 9 can only exist in columns 1, 2 therefore it cannot exist in that "
      "column in block 1",
      "In blocks 4, 7, Digit 9 can only exist in columns 1, 2 therefore it cannot exist in that "
      "column in block 1"}},
};

TEST(PointingPairsAndTriples, BandsAndStacksOfOneDigit) {
  for (const PointingCase& c : kPointingCases) {
    SCOPED_TRACE(c.name);
    Board board;
    ShapeGroup(board, c.rows, c.before);
    Board expected;
    ShapeGroup(expected, c.rows, c.after);
    std::array<BlockView, 9> views = ViewsOf(board);

    Log log;
    PointingPairsAndTriples(board, views, c.singleStep);
    log = board.Log();

    EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
    EXPECT_EQ(log, c.log);
  }
}

const std::string kDigit4InBlock8 =
    "In block 8, Digit 4 can only exist in row 1 therefore it cannot exist in that row  in "
    "blocks 7, 9";

TEST(PointingPairsAndTriples, EachChangedCellNotesTheMessageWithItsOwnPosition) {
  Board board;
  KeepInBlockLines(board, 7, kRows, 4, "0");  // grid row 7 in the middle block of the bottom band
  std::array<BlockView, 9> views = ViewsOf(board);
  Log log;
  PointingPairsAndTriples(board, views, false);
  log = board.Log();

  // The log gets one line per block that lost the digit, without cell details, while notes are
  // written per cell: two log lines against six notes.
  EXPECT_EQ(log, (Log{kDigit4InBlock8, kDigit4InBlock8}));
  for (int index = 0; index < 81; ++index) {
    const Cell& cell = board.FindCell(index);
    // Block 7 covers columns 3 to 5, so the rest of row 6 is the part lying in blocks 6 and 8.
    const bool loses = cell.row == 6 && (cell.column < 3 || cell.column > 5);
    if (!loses) {
      EXPECT_TRUE(cell.History().empty()) << "cell " << index;
      continue;
    }
    EXPECT_EQ(cell.History(),
              Log{kDigit4InBlock8 + " - Cell (7," + std::to_string(cell.column + 1) +
                  ") - Possible digits: 1, 2, 3, 5, 6, 7, 8, 9"})
        << "cell " << index;
  }
}

TEST(PointingPairsAndTriples, SingleStepsTakeOneBlockAtATimeAndEndThePass) {
  Board board;
  KeepInBlockLines(board, 7, kRows, 4, "0");
  // A later deduction of the same band: digit 7 only in the bottom row of block 7.
  KeepInBlockLines(board, 6, kRows, 7, "2");
  std::array<BlockView, 9> views = ViewsOf(board);

  Board expected;
  KeepInBlockLines(expected, 7, kRows, 4, "0");
  KeepInBlockLines(expected, 6, kRows, 7, "2");
  // Only the first other block changes in this step: block 6 loses 4 on its top row, and block 8
  // keeps it.
  KeepInBlockLines(expected, 6, kRows, 4, "12");

  Log log;
  PointingPairsAndTriples(board, views, true);
  log = board.Log();
  EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
  EXPECT_EQ(log, Log{kDigit4InBlock8});

  // The same deduction again: nothing more in block 7, so block 9 loses the digit.
  KeepInBlockLines(expected, 8, kRows, 4, "12");
  log.clear();
  // The board's log accumulates over calls, so it is emptied to compare the lines of one call at a
  // time.
  board.ClearLog();
  PointingPairsAndTriples(board, views, true);
  log = board.Log();
  EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
  EXPECT_EQ(log, Log{kDigit4InBlock8});

  // Only now is the digit 7 reached.
  KeepInBlockLines(expected, 7, kRows, 7, "01");
  log.clear();
  board.ClearLog();
  // Both outer blocks now hold 4 on block rows 1 and 2, which is a matching pair, but the middle
  // block has no 4 there to lose. The search therefore moves on to digit 7.
  PointingPairsAndTriples(board, views, true);
  log = board.Log();
  EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
  EXPECT_EQ(log, Log{"In block 7, Digit 7 can only exist in row 3 therefore it cannot exist in "
                     "that row  in blocks 8, 9"});
}

TEST(PointingPairsAndTriples, AnAnswerCountsAsAPlaceOfItsDigit) {
  Board board;
  // Clearing has to come before the answer. MayHold also wants the digit among the candidates, so
  // dropping 5 afterwards would hide the solved cell from the masks.
  DropFromBlock(board, 0, 5);
  PlaceAnswer(board.FindCell(10), 5);  // block row 1, block column 1 of block 1
  std::array<BlockView, 9> views = ViewsOf(board);
  Log log;
  PointingPairsAndTriples(board, views, false);
  log = board.Log();

  Board expected;
  DropFromBlock(expected, 0, 5);
  PlaceAnswer(expected.FindCell(10), 5);
  // Cell 10 is the only place for 5 in its block, so it fixes a row and a column at once. Starting
  // at 3 skips that block: cells 12 to 17 lose the digit, and so do cells 28 to 73 in steps of
  // nine.
  for (int k = 3; k < 9; ++k) {
    Drop(expected, 9 + k, 5);      // row 2 beyond block 1
    Drop(expected, 9 * k + 1, 5);  // column 2 below block 1
  }
  EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
  const std::string row =
      "In block 1, Digit 5 can only exist in row 2 therefore it cannot exist in that row  in "
      "blocks 2, 3";
  const std::string column =
      "In block 1, Digit 5 can only exist in column 2 therefore it cannot exist in that column  "
      "in blocks 4, 7";
  // Rows are handled before columns, and each direction logs once for each of its two other
  // blocks.
  EXPECT_EQ(log, (Log{row, row, column, column}));
  EXPECT_EQ(board.FindCell(10).answer, 5);
}

// Digit `digit` confined to `places` of one line; the block of the segment loses it on
// `lostLines`, given as block lines (rows for a row, columns for a column).
struct BoxLineCase {
  const char* name;
  bool rows;
  int line;
  int digit;
  // Positions along the line: columns for a row, rows for a column.
  std::vector<int> places;
  int answerPlace;              // -1, or the place whose cell has the digit as its answer
  std::vector<int> clearLines;  // block lines of `block` without the digit beforehand
  // The block containing the places. In cases without a deduction lostLines is empty, so this
  // value has no effect.
  int block;
  std::string lostLines;
  Log log;
};

const BoxLineCase kBoxLineCases[] = {
    {"two places in the centre block",
     kRows,
     4,
     2,
     {3, 5},
     -1,
     {},
     4,
     "02",
     {"Box/Line Reduction for row 5 - digit 2 limited to cells 4, 6",
      "Box/Line Reduction for row 5 - digit 2 limited to cells 4, 6"}},
    {"a column",
     kColumns,
     3,
     8,
     {6, 8},
     -1,
     {},
     7,
     "12",
     {"Box/Line Reduction for column 4 - digit 8 limited to cells 7, 9",
      "Box/Line Reduction for column 4 - digit 8 limited to cells 7, 9"}},
    {"one place is treated like two or three",
     kRows,
     0,
     6,
     {7},
     -1,
     {},
     2,
     "12",
     {"Box/Line Reduction for row 1 - digit 6 limited to cells 8",
      "Box/Line Reduction for row 1 - digit 6 limited to cells 8"}},
    {"three places",
     kColumns,
     8,
     1,
     {0, 1, 2},
     -1,
     {},
     2,
     "01",
     {"Box/Line Reduction for column 9 - digit 1 limited to cells 1, 2, 3",
      "Box/Line Reduction for column 9 - digit 1 limited to cells 1, 2, 3"}},
    {"a block line that no longer holds the digit logs nothing",
     kRows,
     4,
     2,
     {3, 5},
     -1,
     {0},
     4,
     "2",
     {"Box/Line Reduction for row 5 - digit 2 limited to cells 4, 6"}},
    {"four places", kRows, 4, 2, {3, 4, 5, 6}, -1, {}, 4, "", {}},
    {"two segments", kRows, 4, 2, {2, 3}, -1, {}, 4, "", {}},
    {"no place", kRows, 4, 2, {}, -1, {}, 4, "", {}},
    {"the digit is already placed in the line", kRows, 4, 2, {3, 4, 5}, 4, {}, 4, "", {}},
};

void ShapeLine(Board& board, const BoxLineCase& c) {
  KeepInLine(board, c.rows, c.line, c.digit, c.places);
  if (c.answerPlace >= 0) {
    const int index = c.rows ? 9 * c.line + c.answerPlace : 9 * c.answerPlace + c.line;
    PlaceAnswer(board.FindCell(index), c.digit);
  }
  std::string kept = "012";
  // Erasing at npos throws, so clearLines must hold distinct values from 0 to 2. {0} turns "012"
  // into "12"; an empty list keeps all three lines, and the call below then removes nothing.
  for (int t : c.clearLines) kept.erase(kept.find(static_cast<char>('0' + t)), 1);
  KeepInBlockLines(board, c.block, c.rows, c.digit, kept);
}

TEST(BoxLineReduction, LinesWhosePlacesOfADigitLieInOneBlock) {
  for (const BoxLineCase& c : kBoxLineCases) {
    SCOPED_TRACE(c.name);
    Board board;
    ShapeLine(board, c);
    Board expected;
    ShapeLine(expected, c);
    std::string kept = "012";
    // Turns the lines lost into the lines kept: "02" leaves "1".
    for (char t : c.lostLines) kept.erase(kept.find(t), 1);
    KeepInBlockLines(expected, c.block, c.rows, c.digit, kept);
    // The line itself keeps its places.
    KeepInLine(expected, c.rows, c.line, c.digit, c.places);
    std::array<BlockView, 9> views = ViewsOf(board);

    Log log;
    BoxLineReduction(board, views, false);
    log = board.Log();

    EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
    EXPECT_EQ(log, c.log);
  }
}

TEST(BoxLineReduction, SingleStepClearsBothBlockLinesThenEndsThePass) {
  Board board;
  KeepInLine(board, kRows, 4, 2, {3, 5});
  KeepInLine(board, kRows, 8, 7, {0, 1});
  std::array<BlockView, 9> views = ViewsOf(board);

  Board expected;
  KeepInLine(expected, kRows, 4, 2, {3, 5});
  KeepInLine(expected, kRows, 8, 7, {0, 1});
  KeepInBlockLines(expected, 4, kRows, 2, "1");
  KeepInLine(expected, kRows, 4, 2, {3, 5});

  Log log;
  BoxLineReduction(board, views, true);
  log = board.Log();
  EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
  const std::string row5 = "Box/Line Reduction for row 5 - digit 2 limited to cells 4, 6";
  // Both removals belong to one deduction, so a single step makes them together, whereas a
  // pointing step stops after one block. Row 9 has not been reached yet.
  EXPECT_EQ(log, (Log{row5, row5}));

  KeepInBlockLines(expected, 6, kRows, 7, "2");
  KeepInLine(expected, kRows, 8, 7, {0, 1});
  log.clear();
  board.ClearLog();
  // Row 5 has nothing left to remove, so this call gets as far as row 9. That is block row 8 % 3 =
  // 2, so block 6 keeps 7 only on its bottom row.
  BoxLineReduction(board, views, true);
  log = board.Log();
  EXPECT_EQ(DescribeBoard(board), DescribeBoard(expected));
  const std::string row9 = "Box/Line Reduction for row 9 - digit 7 limited to cells 1, 2";
  EXPECT_EQ(log, (Log{row9, row9}));
}

// Digit 4 points from block 8 along grid row 7; digit 2 is confined in row 5 to the centre
// block, which only box/line reduction finds (block 6 has no 2 to pair with block 4).
void ShapeBothDeductions(Board& board) {
  KeepInBlockLines(board, 7, kRows, 4, "0");
  KeepInLine(board, kRows, 4, 2, {3, 5});
  // Without this, blocks 3 and 5 would both hold 2 on block rows 0 and 2 only. The pointing pass
  // would pair them and clear the centre block itself, and BoxLineRan could no longer tell the
  // passes apart.
  DropFromBlock(board, 5, 2);
}

// Box/line reduction has run when the centre block lost 2 above and below row 5.
bool BoxLineRan(const Board& board) {
  // Cells 30 and 50 lie in grid rows 3 and 5, one on either side of the searched row.
  return !board.FindCell(30).candidates.test(2) && !board.FindCell(50).candidates.test(2);
}

TEST(FindIntersections, SingleStepRunsBoxLineOnlyWhenPointingFixedNoAnswer) {
  struct Case {
    const char* name;
    PassMode mode;
    // Further shaping, applied after ShapeBothDeductions; lambdas without captures convert to this
    // plain function pointer.
    void (*extra)(Board&);
    bool boxLineRuns;
    bool result;
  };
  // An answer fixed after pointing ends a single step before box/line reduction, while Repeat goes
  // on regardless. The result tells whether an answer was fixed, not whether candidates went: the
  // first case loses candidates in both passes and still returns false.
  const Case cases[] = {
      {"pointing only removes candidates", SingleStep, [](Board&) {}, true, false},
      {"a removal leaves one candidate", SingleStep,
       [](Board& board) {
         // Cell 54 starts grid row 6, in the path of the pointing 4. Losing that digit leaves 6
         // alone, which becomes the answer.
         SetCandidates(board.FindCell(54), {4, 6});
       },
       false, true},
      {"an island after pointing", SingleStep,
       [](Board& board) {
         KeepInBlockLines(board, 6, kRows, 4, "0");
         // KeepInBlockLines has just removed this 4, so it is put back by hand. Cell 63 lies below
         // the pointing row: once block 6 loses 4 on row 6, this is the digit's last place there,
         // although the cell still has eight other candidates.
         board.FindCell(63).candidates.set(4);
       },
       false, true},
      {"other modes always run box/line", Repeat,
       [](Board& board) {
         SetCandidates(board.FindCell(54), {4, 6});
       },
       true, true},
      {"an unknown mode behaves as Repeat", static_cast<PassMode>(7),
       [](Board& board) {
         SetCandidates(board.FindCell(54), {4, 6});
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Board board;
    ShapeBothDeductions(board);
    c.extra(board);
    EXPECT_EQ(FindIntersections(board, c.mode), c.result);
    EXPECT_EQ(BoxLineRan(board), c.boxLineRuns) << DescribeBoard(board);
  }
}

TEST(FindIntersections, IslandsAfterPointingAreNamedAndFixed) {
  Board board;
  ShapeBothDeductions(board);
  KeepInBlockLines(board, 6, kRows, 4, "0");
  board.FindCell(63).candidates.set(4);

  EXPECT_TRUE(FindIntersections(board, SingleStep));
  EXPECT_EQ(board.FindCell(63).answer, 4);
  // The text lists 4 alone although the cell held all nine digits, so the candidates are cut down
  // before the message is completed.
  EXPECT_EQ(board.Log().back(),
            "Finding islands after PointingPairsAndTriples: this is the only cell with 4 - Cell "
            "(8,1) - Possible digits: 4");
}

TEST(FindIntersections, IslandsAfterBoxLineReductionAreNamedAndFixed) {
  Board board;
  // Cell 40 is now the only place for 2 in its row, but not in its block; it becomes an island
  // once box/line reduction has cleared the rows above and below.
  KeepInLine(board, kRows, 4, 2, {4});
  // If block 5 kept its 2s, it would pair with block 3 in the pointing pass, and the island would
  // be reported under that pass instead.
  DropFromBlock(board, 5, 2);

  EXPECT_TRUE(FindIntersections(board, Repeat));
  EXPECT_EQ(board.FindCell(40).answer, 2);
  // Rows are searched in order on current candidates, so row 6 already sees what row 5 removed,
  // unlike the masks of the pointing pass. It logs once because the middle row of that block lost
  // its 2s when the board was shaped.
  EXPECT_EQ(board.Log(),
            (Log{"Box/Line Reduction for row 5 - digit 2 limited to cells 5",
                 "Box/Line Reduction for row 5 - digit 2 limited to cells 5",
                 // Row 6 is left with 2 only inside block 4.
                 "Box/Line Reduction for row 6 - digit 2 limited to cells 1, 2, 3",
                 "Finding islands after BoxLineReduction: this is the only cell with 2 - Cell "
                 "(5,5) - Possible digits: 2"}));
}

TEST(FindIntersections, SingleStepSearchesIslandsInAllNineBlocks) {
  Board board;
  KeepInBlockLines(board, 2, kRows, 3, "");
  board.FindCell(8).candidates.set(3);  // only 3 of block 3
  KeepInBlockLines(board, 7, kRows, 5, "");
  board.FindCell(67).candidates.set(5);  // only 5 of block 8

  // A single step limits the removals of the pointing pass but not the island search, so two
  // blocks far apart are both answered in one call.
  EXPECT_TRUE(FindIntersections(board, SingleStep));
  EXPECT_EQ(board.FindCell(8).answer, 3);
  EXPECT_EQ(board.FindCell(67).answer, 5);
  const std::string island3 =
      "Finding islands after PointingPairsAndTriples: this is the only cell with 3 - Cell "
      "(1,9) - Possible digits: 3";
  const std::string island5 =
      "Finding islands after PointingPairsAndTriples: this is the only cell with 5 - Cell "
      "(8,5) - Possible digits: 5";
  // The size is unsigned, so with fewer than two lines the subtraction below would wrap round to a
  // huge index; the assertion stops the test first.
  ASSERT_GE(board.Log().size(), 2u);
  // Islands are logged after the removals and in block order, so the last two lines are fixed
  // while the earlier ones are left open.
  EXPECT_EQ(board.Log()[board.Log().size() - 2], island3);
  EXPECT_EQ(board.Log().back(), island5);
}

TEST(FindIntersections, NothingToFindChangesNothing) {
  Board board;
  // On a new board each digit stands on three lines of every block and at nine places of every row
  // and column, so neither pass finds a confined digit. The second call can reuse the board
  // because the first must leave it unchanged.
  EXPECT_FALSE(FindIntersections(board, SingleStep));
  EXPECT_FALSE(FindIntersections(board, Repeat));
  EXPECT_TRUE(board.Log().empty());
  for (int index = 0; index < 81; ++index) EXPECT_TRUE(board.FindCell(index).History().empty());
}

}  // namespace
}  // namespace morva
