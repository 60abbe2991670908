/*
 * Checks a single cell on its own, without a board: its place worked out from an index, the digits
 * still possible, its answer and its history of notes. The caller passes a note by reference; a
 * call that changes the cell adds the cell's place and remaining digits to that note and keeps it
 * in the history, while a refused call returns false and leaves both alone. A cell also has two
 * separate memories: SaveState and RestoreState go back to an earlier state, and
 * RememberCandidates and HasChanged tell whether the number of candidates moved.
 */
#include "model/cell.h"

#include <gtest/gtest.h>

#include "support/board_fixtures.h"

namespace morva {
namespace {

using testing::Digits;

// Rows, columns and blocks count from 0 here, whereas the notes checked further down count from 1.
struct PlaceCase {
  int index, row, column, block;
};

class CellPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CellPlaceTest, FollowsFromIndex) {
  const PlaceCase& c = GetParam();
  Cell cell(c.index);
  EXPECT_EQ(cell.row, c.row);
  EXPECT_EQ(cell.column, c.column);
  EXPECT_EQ(cell.block, c.block);
}

// Index 60 is 6 * 9 + 6, so row 6, column 6, and block (6 / 3) * 3 + 6 / 3 = 8. Indexes 26 and 27
// are neighbours on either side of a row end.
INSTANTIATE_TEST_SUITE_P(Corners, CellPlaceTest,
                         ::testing::Values(PlaceCase{0, 0, 0, 0}, PlaceCase{26, 2, 8, 2},
                                           PlaceCase{27, 3, 0, 3}, PlaceCase{40, 4, 4, 4},
                                           PlaceCase{60, 6, 6, 8}, PlaceCase{80, 8, 8, 8}));

TEST(CellTest, NewCellHoldsEveryDigitAndNoHistory) {
  Cell cell(40);
  EXPECT_EQ(cell.candidates, Digits({1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(cell.answer, 0);
  EXPECT_TRUE(cell.History().empty());
  EXPECT_FALSE(cell.IsKnown());
  EXPECT_FALSE(cell.IsContradiction());
  EXPECT_FALSE(cell.HasChanged());
  EXPECT_FALSE(cell.savedCandidates.has_value());
}

TEST(CellTest, SetAnswerCompletesTheCallersNoteAndRefusesOtherDigits) {
  Cell cell(40);
  std::string note = "Given";
  ASSERT_TRUE(cell.SetAnswer(5, note));
  // Cell 40 has row 4 and column 4 counted from 0, which the note writes as (5,5).
  EXPECT_EQ(note, "Given - Cell (5,5) - Possible digits: 5");
  ASSERT_EQ(cell.History().size(), 1u);
  EXPECT_EQ(cell.History().back(), note);
  EXPECT_EQ(cell.answer, 5);
  EXPECT_EQ(cell.candidates, Digits({5}));

  // 0, 10 and -1 lie outside 1 to 9; 6 is a real digit but stopped being a candidate when 5 became
  // the answer.
  for (int refused : {0, 6, 10, -1}) {
    std::string other = "Other";
    EXPECT_FALSE(cell.SetAnswer(refused, other)) << refused;
    EXPECT_EQ(other, "Other");
  }
  EXPECT_EQ(cell.History().size(), 1u);

  // Setting the same digit again is accepted and adds a second entry, so a history can hold more
  // than one note for one answer.
  std::string again = "Again";
  EXPECT_TRUE(cell.SetAnswer(5, again));
  EXPECT_EQ(cell.History().size(), 2u);
}

TEST(CellTest, RemovingAnAbsentDigitIsRefusedWithoutNote) {
  Cell cell(3);
  std::string first = "T";
  EXPECT_TRUE(cell.RemoveCandidate(4, first));
  std::string second = "T";
  EXPECT_FALSE(cell.RemoveCandidate(4, second));
  EXPECT_EQ(second, "T");
  // Digits outside 1 to 9 are refused in the same way as an absent one, and the history keeps just
  // the first removal.
  EXPECT_FALSE(cell.RemoveCandidate(0, second));
  EXPECT_FALSE(cell.RemoveCandidate(12, second));
  EXPECT_EQ(cell.History().size(), 1u);
}

// Cell 12 is written as row 2, column 4.
TEST(CellTest, RemovalThatLeavesOneDigitNotesRemovalThenSinglePossibility) {
  Cell cell(12);
  testing::SetCandidates(cell, {2, 4, 7});
  std::string t = "T";
  ASSERT_TRUE(cell.RemoveCandidate(4, t));
  EXPECT_EQ(t, "T - Cell (2,4) - Possible digits: 2, 7");
  std::string u = "U";
  // One call makes two history entries here. Taking 2 from {2, 7} stores the caller's note, then
  // the cell makes 7 its answer and stores a note of its own, which the caller's string does not
  // receive.
  ASSERT_TRUE(cell.RemoveCandidate(2, u));
  EXPECT_EQ(u, "U - Cell (2,4) - Possible digits: 7");
  EXPECT_EQ(cell.History(),
            (std::vector<std::string>{"T - Cell (2,4) - Possible digits: 2, 7",
                                      "U - Cell (2,4) - Possible digits: 7",
                                      "That leaves only 1 possibility: 7 - Cell (2,4) - "
                                      "Possible digits: 7"}));
  EXPECT_EQ(cell.answer, 7);
  EXPECT_EQ(cell.candidates, Digits({7}));
}

TEST(CellTest, RemovingTheAnswersOwnDigitKeepsTheAnswer) {
  Cell cell(0);
  std::string note = "Given";
  cell.SetAnswer(3, note);
  std::string removal = "R";
  // RemoveCandidate still works on a solved cell, unlike RemoveCandidates. The candidates end up
  // empty, yet this is no contradiction because the cell has an answer.
  EXPECT_TRUE(cell.RemoveCandidate(3, removal));
  EXPECT_EQ(cell.answer, 3);
  EXPECT_EQ(cell.candidates, EmptyDigitSet());
  EXPECT_FALSE(cell.IsContradiction());
}

TEST(CellTest, RemoveCandidatesRefusesSolvedCellsAndSetsWithNothingToRemove) {
  Cell cell(0);
  testing::SetCandidates(cell, {1, 2});
  std::string note = "N";
  EXPECT_FALSE(cell.RemoveCandidates(Digits({0, 5, 6}), note));
  EXPECT_EQ(note, "N");

  Cell solved(1);
  std::string given = "G";
  solved.SetAnswer(4, given);
  // Digit 4 is still a candidate of the solved cell, so it is the answer that causes the refusal,
  // not a lack of something to remove.
  EXPECT_FALSE(solved.RemoveCandidates(Digits({4}), note));
  EXPECT_EQ(solved.History().size(), 1u);
}

TEST(CellTest, RemoveCandidatesLeavesTheSetPassedInAndCanEmptyACell) {
  Cell cell(80);
  testing::SetCandidates(cell, {1, 2});
  // Bits 0 and 9 match no candidate of this cell; they must neither block the removal of 1 and 2
  // nor be dropped from the caller's set.
  const DigitSet used = Digits({0, 1, 2, 9});
  DigitSet passed = used;
  std::string note = "Used: ";
  ASSERT_TRUE(cell.RemoveCandidates(passed, note));
  EXPECT_EQ(passed, used);
  EXPECT_TRUE(cell.IsContradiction());
  // The double space comes from the caller's trailing space meeting the leading space of the
  // suffix. No digit is left to list after the colon.
  EXPECT_EQ(note, "Used:  - Cell (9,9) - Possible digits: ");
  EXPECT_EQ(cell.History().size(), 1u);
}

TEST(CellTest, AddAnswerToSetsBitZeroForAnUnsolvedCell) {
  DigitSet digits = EmptyDigitSet();
  Cell unsolved(0);
  // An open cell has answer 0 and adds bit 0, so a set gathered from several cells may carry that
  // bit. This is why RemoveCandidates has to cope with a 0 in its set.
  unsolved.AddAnswerTo(digits);
  EXPECT_EQ(digits, Digits({0}));
  Cell solved(1);
  std::string note = "G";
  solved.SetAnswer(7, note);
  solved.AddAnswerTo(digits);
  EXPECT_EQ(digits, Digits({0, 7}));
}

TEST(CellTest, RestoreStatePutsBackAnswerCandidatesAndHistory) {
  Cell cell(10);
  std::string first = "First";
  cell.RemoveCandidate(9, first);
  cell.RememberCandidates();
  // RememberCandidates has to run before this line, which dereferences what it stored.
  // RestoreState must later leave that memory as it is.
  const DigitSet remembered = *cell.previousCandidates;
  cell.SaveState();
  std::string a = "A", b = "B";
  cell.RemoveCandidate(1, a);
  cell.SetAnswer(3, b);
  ASSERT_TRUE(cell.RestoreState());
  EXPECT_EQ(cell.answer, 0);
  // 9 went before the snapshot and stays gone; 1 went after it and comes back.
  EXPECT_EQ(cell.candidates, Digits({1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(cell.History(), std::vector<std::string>{first});
  EXPECT_FALSE(cell.savedCandidates.has_value());
  EXPECT_EQ(*cell.previousCandidates, remembered);
}

TEST(CellTest, RestoreStateWithoutSnapshotChangesNothing) {
  Cell cell(10);
  std::string note = "N";
  cell.SetAnswer(2, note);
  EXPECT_FALSE(cell.RestoreState());
  EXPECT_EQ(cell.answer, 2);
  EXPECT_EQ(cell.History().size(), 1u);
  cell.SaveState();
  EXPECT_TRUE(cell.RestoreState());
  EXPECT_FALSE(cell.RestoreState());  // the snapshot is used up
}

TEST(CellTest, HasChangedComparesCountsNotSets) {
  Cell cell(5);
  testing::SetCandidates(cell, {1, 2, 3});
  cell.RememberCandidates();
  EXPECT_FALSE(cell.HasChanged());
  testing::SetCandidates(cell, {4, 5, 6});  // another set of the same size
  EXPECT_FALSE(cell.HasChanged());
  std::string note = "N";
  // The count drops from three to two while three are remembered, which is what HasChanged
  // reports.
  cell.RemoveCandidate(4, note);
  EXPECT_TRUE(cell.HasChanged());
  cell.RememberCandidates();
  EXPECT_FALSE(cell.HasChanged());
}

}  // namespace
}  // namespace morva
