/*
 * Checks the bitboards and unit counts that a Board maintains alongside its cells. The tests write
 * to cells and then read the derived words with no refresh call between, so a write has to carry
 * its own update. Places are bit masks with bit 0 for the first row or column, and units share one
 * numbering in which row 0 is 0, column 0 is 9 and block 0 is 18. BitboardsAgree serves as the
 * consistency check after the writes.
 */
#include "model/candidate_boards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "model/board.h"
#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::Digits;

// Digit 5 left only in (1,1), (5,5) and (9,8): index 0, 40 and 79.
void KeepFiveOnlyAtThreeCells(Board& board) {
  // The three cells share no row, column or block, so a line or block word for 5 has at most one
  // bit set. Index 79 is 8 * 9 + 7: row 8, column 7 counted from 0.
  for (int i = 0; i < 81; ++i) {
    if (i == 0 || i == 40 || i == 79) continue;
    std::string note = "N";
    board.FindCell(i).RemoveCandidate(5, note);
  }
}

TEST(CandidateBoardsTest, RowsColumnsAndBlockLinesReadTheirOwnBits) {
  Board board;
  KeepFiveOnlyAtThreeCells(board);
  // A reference, not a snapshot: the values below are read from the board's current state.
  const CandidateBoards& places = board.Bitboards();
  struct Case {
    const char* name;
    unsigned actual;
    unsigned expected;
  };
  // The actual values are computed while this table is built, so the candidates must be removed
  // before it. A band word packs three rows of nine bits: row 4 is the second row of band 1, so
  // column 4 is bit 9 + 4 = 13. A stack word does the same with columns, putting row 8 of column 7
  // at bit 9 + 8 = 17.
  const Case cases[] = {
      {"row 0: column 0", places.RowPlaces(5, 0), 1u << 0},
      {"row 4: column 4", places.RowPlaces(5, 4), 1u << 4},
      {"row 8: column 7", places.RowPlaces(5, 8), 1u << 7},
      {"row 3: none", places.RowPlaces(5, 3), 0u},
      {"column 4: row 4", places.ColumnPlaces(5, 4), 1u << 4},
      {"column 7: row 8", places.ColumnPlaces(5, 7), 1u << 8},
      {"column 8: none", places.ColumnPlaces(5, 8), 0u},
      {"band 1 word: row 4 is its second row", places.Band(5, 1), 1u << (9 + 4)},
      {"stack 2 word: column 7 is its second column", places.Stack(5, 2), 1u << (9 + 8)},
      {"block 4 rows: its middle row", places.BlockLines(true, 5, 4), 0b010u},
      {"block 4 columns: its middle column", places.BlockLines(false, 5, 4), 0b010u},
      {"block 8 rows: its last row", places.BlockLines(true, 5, 8), 0b100u},
      {"block 8 columns: its middle column", places.BlockLines(false, 5, 8), 0b010u},
      {"block 1: none", places.BlockLines(true, 5, 1), 0u},
      {"another digit: every row place", places.RowPlaces(4, 8), CandidateBoards::kLine},
      {"another digit: every block line", places.BlockLines(false, 4, 6), 0b111u},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.name;
  EXPECT_TRUE(places.BlockLineHas(true, 5, 8, 2));
  EXPECT_FALSE(places.BlockLineHas(true, 5, 8, 1));
  EXPECT_TRUE(board.BitboardsAgree());
}

// The unit counts answer what the used-digit sweep asks of a unit: whether it would change
// nothing, its island digits, and how many unsolved cells hold a digit.
TEST(CandidateBoardsTest, UnitCountsSayWhatTheSweepWouldFind) {
  Board board;
  const CandidateBoards& counts = board.Bitboards();
  // Reads the counts afresh at each call, so the same four facts about row 0 can be compared after
  // each edit.
  const auto row0 = [&] {
    return std::make_tuple(counts.UnitIsQuiet(0), counts.IslandDigits(0), counts.OpenCount(0, 5),
                           counts.OpenCount(0, 7));
  };
  EXPECT_EQ(row0(), std::make_tuple(true, 0u, 9, 9)) << "a new board";

  // Place answers the one cell and leaves 5 in the other eight. The solved cell drops out of both
  // open counts, so 5 and 7 fall from 9 to 8.
  board.FindCell(0).Place(5);
  EXPECT_EQ(counts.UsedDigits(0), DigitSet().set(0).set(5)) << "bit 0: some cell unsolved";
  EXPECT_EQ(row0(), std::make_tuple(false, 0u, 8, 8)) << "5 answered, still possible elsewhere";

  // Writes straight to the candidates field, with no cell operation; the counts must follow all
  // the same.
  for (int i = 1; i <= 8; ++i) board.FindCell(i).candidates.reset(5);
  EXPECT_EQ(row0(), std::make_tuple(true, 0u, 0, 8)) << "5 answered and nowhere else";
  EXPECT_FALSE(counts.UnitIsQuiet(9)) << "column 0 still holds 5 below its answer";
  EXPECT_FALSE(counts.UnitIsQuiet(18)) << "block 0 too";

  // Cell 0 is already answered, so cell 8 is the last unsolved cell of the row with 7. That makes
  // 7 an island, and the row is no longer quiet.
  for (int i = 1; i <= 7; ++i) board.FindCell(i).candidates.reset(7);
  EXPECT_EQ(row0(), std::make_tuple(false, 1u << 7, 0, 1)) << "7 left in one cell: an island";

  board.FindCell(8).Place(7);
  EXPECT_EQ(row0(), std::make_tuple(true, 0u, 0, 0)) << "the island answered";
  // Cell 5 takes 9 because 5 is already in cell 0. Cell 7 takes 7, which cell 8 holds too, so the
  // nine answers give eight used digits and 8 is not among them. Place also works on a digit that
  // was removed from the cell, as 7 was here.
  for (int i = 1; i <= 7; ++i) board.FindCell(i).Place(i == 5 ? 9 : i);
  EXPECT_EQ(counts.UsedDigits(0),
            DigitSet().set(1).set(2).set(3).set(4).set(5).set(6).set(7).set(9))
      << "a full row: no bit 0";
  EXPECT_TRUE(board.BitboardsAgree());
}

// Every way a cell's candidates or answer change must reach the bitboards and the unit
// counts: the cell operations, undo's rewrite, a reset, a trial's save and restore, and a
// fixture's direct writes to the field.
TEST(CandidateBoardsTest, EveryWriteToACellReachesTheBitboards) {
  using Write = std::function<void(Board&)>;
  struct Case {
    const char* name;
    Write write;
  };
  const Case cases[] = {
      {"SetAnswer", [](Board& b) { b.SetAnswerAt(10, 4, std::string("N")); }},
      {"RemoveCandidate to a single",
       [](Board& b) {
         // Removes eight digits one by one, so the bitboards must follow down to 9 as the sole
         // candidate.
         for (int d = 1; d <= 8; ++d) {
           std::string note = "N";
           b.FindCell(20).RemoveCandidate(d, note);
         }
       }},
      {"RemoveCandidates",
       [](Board& b) {
         std::string note = "N";
         b.FindCell(30).RemoveCandidates(Digits({1, 5, 9}), note);
       }},
      {"KeepOnly",
       [](Board& b) {
         b.FindCell(44).KeepOnly(Digits({2, 3}));
       }},
      {"Place", [](Board& b) { b.FindCell(80).Place(7); }},
      {"assigned", [](Board& b) { b.FindCell(3).candidates = Digits({6}); }},
      {"bit reset", [](Board& b) { b.FindCell(60).candidates.reset(6); }},
      {"bits narrowed",
       [](Board& b) {
         b.FindCell(61).candidates &= Digits({1, 2});
       }},
      {"bit set again",
       [](Board& b) {
         // Goes through an empty set first, so that the last write turns a bit on where the other
         // direct writes turn bits off.
         b.FindCell(62).candidates = Digits({});
         b.FindCell(62).candidates.set(9);
       }},
      {"copied from another board",
       [](Board& b) {
         // The source board is destroyed when this function returns, before the check runs, so the
         // copy must stand on its own.
         Board other;
         other.SetAnswerAt(5, 3, std::string("N"));
         other.FindCell(70).KeepOnly(Digits({4, 8}));
         b.CopyFrom(other);
       }},
      {"rewritten by an undo",
       [](Board& b) {
         // Covers both forms of a rewrite: an answered cell with its digit as sole candidate, and
         // an unsolved one, given as answer 0, with two candidates.
         b.FindCell(41).Rewrite(6, Digits({6}));
         b.FindCell(42).Rewrite(0, Digits({2, 6}));
       }},
      {"reset after a solve",
       [](Board& b) {
         b.SetAnswerAt(15, 2, std::string("N"));
         b.FindCell(16).KeepOnly(Digits({4, 5}));
         b.Reset();
       }},
      {"a trial restored",
       [](Board& b) {
         b.SaveAll();
         // Narrows all 81 cells after the save, so the restore has to bring every one of them back
         // in the bitboards too.
         for (int i = 0; i < 81; ++i) b.FindCell(i).KeepOnly(Digits({1}));
         b.RestoreAll();
       }},
  };
  for (const Case& c : cases) {
    // A new board for each case keeps one write from hiding or causing a mismatch in the next.
    Board board;
    c.write(board);
    EXPECT_TRUE(board.BitboardsAgree()) << c.name;
  }
}

TEST(CandidateBoardsTest, AnAnsweredCellWithAnotherCandidateIsReported) {
  Board board;
  board.SetAnswerAt(12, 3, std::string("N"));
  ASSERT_TRUE(board.BitboardsAgree());
  // An answered cell may keep only its answer as candidate. Adding 8 beside the answer 3 breaks
  // that rule, which also proves that BitboardsAgree can return false.
  board.FindCell(12).candidates.set(8);
  EXPECT_FALSE(board.BitboardsAgree());
}

}  // namespace
}  // namespace morva
