/*
 * Checks a Board from the outside: unit lookups, guarded accessors, change tracking, log and trial
 * snapshot. The tests edit cells through FindCell, or answers through SetAnswerAt, and read the
 * effect back through the board. A new cell has nine candidates and no answer, and an answer of 0
 * means unsolved. The snapshot depends on call order: after SaveAll, a changed cell leaves its
 * index in the trail that Tally() exposes, and RestoreAll undoes those changes and ends the trial.
 */
#include "model/board.h"

#include <gtest/gtest.h>

#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::Digits;

// Dereferences every entry, so it may only be called after a lookup that returned true; after a
// refused one the pointers can still be null.
std::vector<int> Indices(const UnitCells& cells) {
  std::vector<int> indices;
  for (const Cell* cell : cells) indices.push_back(cell->index);
  return indices;
}

// The lookup is a pointer to member, which lets one loop drive rows, columns and blocks alike.
// Keys count from 0.
struct UnitCase {
  const char* name;
  bool (Board::*lookup)(int, UnitCells&);
  int key;
  std::vector<int> expected;
};

// An index is row * 9 + column. Block 4 starts at row 3, column 3, so its first cell is 3 * 9 + 3
// = 30, and its next two rows start at 39 and 48.
TEST(BoardUnitsTest, UnitsComeInIncreasingIndexOrder) {
  const UnitCase cases[] = {
      {"row 0", &Board::CellsOfRow, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"row 8", &Board::CellsOfRow, 8, {72, 73, 74, 75, 76, 77, 78, 79, 80}},
      {"column 2", &Board::CellsOfColumn, 2, {2, 11, 20, 29, 38, 47, 56, 65, 74}},
      {"block 0", &Board::CellsOfBlock, 0, {0, 1, 2, 9, 10, 11, 18, 19, 20}},
      {"block 4", &Board::CellsOfBlock, 4, {30, 31, 32, 39, 40, 41, 48, 49, 50}},
      {"block 8", &Board::CellsOfBlock, 8, {60, 61, 62, 69, 70, 71, 78, 79, 80}},
  };
  Board board;
  for (const UnitCase& c : cases) {
    UnitCells cells{};
    // ASSERT rather than EXPECT: a failed lookup must end the test before Indices follows null
    // pointers.
    ASSERT_TRUE((board.*c.lookup)(c.key, cells)) << c.name;
    EXPECT_EQ(Indices(cells), c.expected) << c.name;
  }
}

TEST(BoardUnitsTest, OutOfRangeKeysAreRefusedWithoutTouchingTheRoom) {
  Board board;
  for (auto lookup : {&Board::CellsOfRow, &Board::CellsOfColumn, &Board::CellsOfBlock}) {
    for (int key : {-1, 9, 1000}) {
      // The braces set all pointers to null, so a first entry that is still null afterwards shows
      // that the refused call did not write there.
      UnitCells cells{};
      EXPECT_FALSE((board.*lookup)(key, cells));
      EXPECT_EQ(cells[0], nullptr);
    }
  }
}

// FindCell returns a reference and so has no way to refuse a key: -3 becomes 0 and 81 becomes 80.
// The accessors that take an index refuse such keys instead.
TEST(BoardTest, FindCellFindsEveryIndexAndClampsStrayKeys) {
  Board board;
  for (int i = 0; i < 81; ++i) EXPECT_EQ(board.FindCell(i).index, i);
  EXPECT_EQ(board.FindCell(-3).index, 0);
  EXPECT_EQ(board.FindCell(81).index, 80);
  int visited = 0;
  for (const Cell* cell : board.byIndex) EXPECT_EQ(cell->index, visited++);
  EXPECT_EQ(visited, 81);
}

TEST(BoardTest, NewBoardHasNothingKnownChangedOrLogged) {
  Board board;
  EXPECT_EQ(board.CountKnown(), 0);
  EXPECT_EQ(board.CountChanged(), 0);
  EXPECT_FALSE(board.AnyChanged());
  EXPECT_FALSE(board.AnyContradiction());
  EXPECT_TRUE(board.Log().empty());
  EXPECT_EQ(board.resumeKind, 0);
  EXPECT_EQ(board.resumeUnit, 0);
  std::string text;
  // The return value is the cell's answer, 0 here, while the candidates go into the string.
  EXPECT_EQ(board.PossibilitiesText(33, text), 0);
  EXPECT_EQ(text, "123456789");
}

TEST(BoardTest, PossibilitiesTextLeavesBlanksForRemovedDigits) {
  Board board;
  std::string note = "N";
  board.FindCell(0).RemoveCandidate(5, note);
  // The prefix shows that the text is appended, not assigned. A removed digit leaves a blank, so
  // the digits after it keep their positions.
  std::string text = ">";
  EXPECT_EQ(board.PossibilitiesText(0, text), 0);
  EXPECT_EQ(text, ">1234 6789");
  EXPECT_FALSE(board.IsPossible(0, 5));
  EXPECT_TRUE(board.IsPossible(0, 6));
}

TEST(BoardTest, AccessorsAfterSetAnswerAt) {
  Board board;
  const std::string note = "Read from File";
  EXPECT_TRUE(board.SetAnswerAt(10, 3, note));
  EXPECT_EQ(note, "Read from File");  // the window's own text is not completed
  // Index 10 is row 1, column 1 counted from 0, which the history writes as (2,2).
  EXPECT_EQ(board.FindCell(10).History(),
            std::vector<std::string>{"Read from File - Cell (2,2) - Possible digits: 3"});
  EXPECT_EQ(board.AnswerAt(10), 3);
  std::string text;
  EXPECT_EQ(board.PossibilitiesText(10, text), 3);
  // An answered cell adds nothing to the text; its digit comes back as the return value only.
  EXPECT_EQ(text, "");
  EXPECT_TRUE(board.IsPossible(10, 3));
  EXPECT_FALSE(board.IsPossible(10, 4));
  // 0 is refused as an answer, so the earlier answer's single history line stays the only one.
  EXPECT_FALSE(board.SetAnswerAt(10, 0, note));
  EXPECT_EQ(board.FindCell(10).History().size(), 1u);
}

TEST(BoardTest, AccessorsRefuseIndicesAndDigitsOutOfRange) {
  Board board;
  std::string text;
  // These are the nearest indices on either side of the valid range 0 to 80.
  for (int index : {-1, 81}) {
    EXPECT_FALSE(board.SetAnswerAt(index, 1, "N"));
    EXPECT_FALSE(board.IsPossible(index, 1));
    EXPECT_EQ(board.PossibilitiesText(index, text), 0);
    EXPECT_EQ(board.AnswerAt(index), 0);
  }
  EXPECT_EQ(text, "");
  EXPECT_FALSE(board.IsPossible(0, 10));
  EXPECT_FALSE(board.SetAnswerAt(0, 10, "N"));
  EXPECT_EQ(board.CountKnown(), 0);
}

TEST(BoardTest, CollectChangedAppendsInIndexOrderBehindWhatTheListHeld) {
  Board board;
  board.RememberAllCandidates();
  std::string a = "A", b = "B";
  // Cell 50 is changed before cell 7, so the expected 7, 50 can only come from index order. The 99
  // shows that the list is not cleared first.
  board.FindCell(50).RemoveCandidate(1, a);
  board.FindCell(7).RemoveCandidate(2, b);
  std::vector<int> changed{99};
  board.CollectChanged(changed);
  EXPECT_EQ(changed, (std::vector<int>{99, 7, 50}));
  EXPECT_EQ(board.CountChanged(), 2);
  EXPECT_TRUE(board.AnyChanged());
}

TEST(BoardTest, RestoreAllBringsBackEveryCellButKeepsTheLog) {
  auto board = testing::BoardFromGivens(
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
  board->AppendToLog("before");
  const std::string before = testing::DescribeBoard(*board);
  // These are copies, taken before the trial starts, so later edits to the cells cannot alter what
  // the restored histories are compared with.
  std::vector<std::vector<std::string>> histories;
  for (const Cell* cell : board->byIndex) histories.push_back(cell->History());

  board->SaveAll();
  for (int i = 0; i < 81; ++i) {
    std::string note = "Trial";
    Cell& cell = board->FindCell(i);
    // An unsolved cell takes its lowest candidate; the bit position is the digit itself. The
    // answers need not fit the puzzle, since the aim is only to disturb the cells before the
    // restore.
    if (!cell.IsKnown()) cell.SetAnswer(static_cast<int>(cell.candidates.find_first()), note);
    cell.RemoveCandidate(cell.answer, note);
  }
  board->AppendToLog("during");
  board->RestoreAll();

  EXPECT_EQ(testing::DescribeBoard(*board), before);
  for (const Cell* cell : board->byIndex) {
    EXPECT_EQ(cell->History(), histories[static_cast<std::size_t>(cell->index)]) << cell->index;
  }
  // The log is not part of the snapshot: a line written during the trial outlives the restore.
  EXPECT_EQ(board->Log(), (std::vector<std::string>{"before", "during"}));
}

// The trial's snapshot is a trail: only the cells that change after SaveAll save their
// state, once each, and a restore puts back exactly those.
TEST(BoardTest, SaveAllTrailsOnlyTheCellsThatChange) {
  Board board;
  board.SaveAll();
  EXPECT_TRUE(board.Tally().trail.empty());
  std::string note = "T";
  board.FindCell(30).RemoveCandidate(4, note);
  board.FindCell(30).RemoveCandidate(5, note);
  board.FindCell(2).SetAnswer(9, note);
  board.FindCell(7).RemoveCandidate(0, note);  // refused: no change, no trail
  // The order is that of first change, not of index: 30 comes before 2, and its second removal
  // adds no further entry.
  EXPECT_EQ(board.Tally().trail, (std::vector<std::uint8_t>{30, 2}));
  board.RestoreAll();
  EXPECT_TRUE(board.Tally().trail.empty());
  EXPECT_EQ(board.FindCell(30).candidates, AllDigits());
  // The history is rewound along with the candidates, so both removal lines are gone.
  EXPECT_EQ(board.FindCell(30).HistorySize(), 0u);
  EXPECT_EQ(board.AnswerAt(2), 0);
  EXPECT_EQ(board.CountKnown(), 0);
  EXPECT_TRUE(board.BitboardsAgree());
  // After the restore nothing trails any more.
  board.FindCell(30).RemoveCandidate(4, note);
  EXPECT_TRUE(board.Tally().trail.empty());
  // With no trial open there is nothing to undo, so the removal of 4 stands.
  board.RestoreAll();
  EXPECT_FALSE(board.FindCell(30).candidates.test(4));
}

TEST(BoardTest, RestoreAllWithoutSnapshotChangesNothing) {
  Board board;
  std::string note = "N";
  board.FindCell(4).SetAnswer(9, note);
  board.RestoreAll();
  EXPECT_EQ(board.AnswerAt(4), 9);
}

TEST(BoardTest, AnyContradictionSeesAnUnsolvedCellWithoutCandidates) {
  Board board;
  std::string note = "N";
  // All nine digits go in one call and the cell gets no answer, which is the state that counts as
  // a contradiction.
  board.FindCell(20).RemoveCandidates(AllDigits(), note);
  EXPECT_TRUE(board.AnyContradiction());
}

}  // namespace
}  // namespace morva
