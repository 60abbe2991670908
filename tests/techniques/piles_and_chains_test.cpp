#include "techniques/piles_and_chains.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/board_fixtures.h"
#include "techniques/chains.h"
#include "techniques/piles.h"
#include "techniques/units.h"

namespace morva {
namespace {

using testing::BoardFromGivens;
using testing::Digits;
using testing::PlaceAnswer;

using Texts = std::vector<std::string>;

UnitCells Unit(Board& board, UnitKind kind, int number) {
  UnitCells cells{};
  EXPECT_TRUE(FetchUnit(board, kind, number, cells));
  return cells;
}

// Writes a unit for a fixture, one entry per cell in unit order, without notes: "=5" an
// answer, "*" every digit, otherwise the candidate digits ("" none).
void Fill(const UnitCells& cells, const std::vector<std::string>& entries) {
  ASSERT_EQ(entries.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const std::string& entry = entries[i];
    Cell& cell = *cells[i];
    if (entry == "*") {
      cell.candidates = AllDigits();
    } else if (!entry.empty() && entry[0] == '=') {
      PlaceAnswer(cell, entry[1] - '0');
    } else {
      cell.candidates = EmptyDigitSet();
      for (char c : entry) cell.candidates.set(static_cast<std::size_t>(c - '0'));
    }
  }
}

// Row 2 of the worked Pile: 4 and 8 are possible only at positions 3 and 7.
const std::vector<std::string> kPileRow = {"1235679", "1235679", "1468",    "1235679", "1235679",
                                           "1235679", "489",     "1235679", "1235679"};

TEST(FindPilesTest, PileNarrowsItsCellsAndLogsTheHeaderBeforeEachExclusion) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 1);
  Fill(row, kPileRow);

  EXPECT_EQ(FindPiles(board, row, UnitKind::kRow, 1, false), 2);

  const std::string header =
      "Row 2: Pile: Digits 4, 8 are possible in cells 3 7  - those cells can ONLY contain those "
      "digits";
  const std::string exclusion3 = "        Pile Exclusion:  - Cell (2,3) - Possible digits: 4, 8";
  const std::string exclusion7 = "        Pile Exclusion:  - Cell (2,7) - Possible digits: 4, 8";
  EXPECT_EQ(board.Log(), (Texts{header, exclusion3, header, exclusion7}));
  EXPECT_EQ(row[2]->History(), Texts{exclusion3});
  EXPECT_EQ(row[6]->History(), Texts{exclusion7});
  EXPECT_EQ(row[2]->candidates, Digits({4, 8}));
  EXPECT_EQ(row[0]->candidates, Digits({1, 2, 3, 5, 6, 7, 9}));
  EXPECT_TRUE(row[0]->History().empty());
}

TEST(FindPilesTest, SingleStepChangesOnlyTheFirstCellWithSomethingToLose) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 1);
  Fill(row, kPileRow);

  EXPECT_EQ(FindPiles(board, row, UnitKind::kRow, 1, true), 1);

  ASSERT_EQ(board.Log().size(), 2u);
  EXPECT_EQ(board.Log()[1], "        Pile Exclusion:  - Cell (2,3) - Possible digits: 4, 8");
  EXPECT_EQ(row[6]->candidates, Digits({4, 8, 9}));
  EXPECT_TRUE(row[6]->History().empty());
}

TEST(FindPilesTest, BlockPileNamesCellsByTheirPlaceInTheBlock) {
  // Block 5: 2, 5 and 9 are possible only at positions 1, 6 (middle row, right column)
  // and 8.
  Board board;
  const UnitCells block = Unit(board, UnitKind::kBlock, 4);
  Fill(block, {"1259", "134678", "134678", "134678", "134678", "259", "134678", "23459", "134678"});

  EXPECT_EQ(FindPiles(board, block, UnitKind::kBlock, 4, false), 2);

  const std::string header =
      "Block 5: Pile: Digits 2, 5, 9 are possible in cells 1 6 8  - those cells can ONLY "
      "contain those digits";
  EXPECT_EQ(board.Log(),
            (Texts{header, "        Pile Exclusion:  - Cell (4,4) - Possible digits: 2, 5, 9",
                   header, "        Pile Exclusion:  - Cell (6,5) - Possible digits: 2, 5, 9"}));
  EXPECT_TRUE(block[5]->History().empty());
}

TEST(FindPilesTest, SolvedCellsAreNotCountedAsPlaces) {
  // The solved 4 still holds its own digit, yet 4 counts two places, like 8.
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 0);
  Fill(row, {"=4", "148", "248", "1235679", "1235679", "1235679", "1235679", "1235679", "1235679"});

  EXPECT_EQ(FindPiles(board, row, UnitKind::kRow, 0, false), 2);

  ASSERT_FALSE(board.Log().empty());
  EXPECT_EQ(board.Log()[0],
            "Row 1: Pile: Digits 4, 8 are possible in cells 2 3  - those cells can ONLY contain "
            "those digits");
  EXPECT_EQ(row[1]->candidates, Digits({4, 8}));
  EXPECT_EQ(row[2]->candidates, Digits({4, 8}));
}

TEST(FindPilesTest, NoPileIsFound) {
  struct Case {
    const char* name;
    std::vector<std::string> unit;
  };
  const Case cases[] = {
      // 2, 4 and 8 all have two places, so no Pile of two is looked for, although 4 and 8
      // form one.
      {"a third digit with two places",
       {"1235679", "1235679", "1468", "135679", "135679", "135679", "489", "135679", "135679"}},
      // The cells hold nothing but the Pile's digits (and the other seven digits form a
      // Pile of seven that holds only its own digits too).
      {"cells hold only the digits",
       {"1235679", "1235679", "48", "1235679", "1235679", "1235679", "48", "1235679", "1235679"}},
      // Eight digits confined to eight cells (9 lies in seven of them) are not searched for.
      {"a Pile of eight",
       {"=9", "123456789", "123456789", "123456789", "123456789", "123456789", "123456789",
        "123456789", "12345678"}},
      {"one unsolved cell", {"=1", "=2", "=3", "=4", "=5", "=6", "=7", "=8", "69"}},
  };
  for (const Case& c : cases) {
    Board board;
    const UnitCells row = Unit(board, UnitKind::kRow, 1);
    Fill(row, c.unit);
    EXPECT_EQ(FindPiles(board, row, UnitKind::kRow, 1, false), 0) << c.name;
    EXPECT_TRUE(board.Log().empty()) << c.name;
    for (const Cell* cell : row) EXPECT_TRUE(cell->History().empty()) << c.name;
  }
}

// Row 3 of the worked Chain: positions 2 and 5 hold only 1 and 6.
const std::vector<std::string> kChainRow = {"=2", "16", "=3", "=5", "16", "=8", "=9", "147", "467"};

TEST(FindChainsTest, ChainOfTwoCellsClearsItsDigitsFromTheOtherCells) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 2);
  Fill(row, kChainRow);

  EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 2, false), 2);

  const std::string note8 =
      "Row 3: Chain: Digits 1, 6 must be limited to cells 2 and 5 - Cell (3,8) - Possible "
      "digits: 4, 7";
  const std::string note9 =
      "Row 3: Chain: Digits 1, 6 must be limited to cells 2 and 5 - Cell (3,9) - Possible "
      "digits: 4, 7";
  EXPECT_EQ(board.Log(), (Texts{note8, note9}));
  EXPECT_EQ(row[7]->History(), Texts{note8});
  EXPECT_EQ(row[8]->History(), Texts{note9});
  EXPECT_TRUE(row[1]->History().empty());
}

TEST(FindChainsTest, SingleStepChangesOnlyTheFirstTarget) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 2);
  Fill(row, kChainRow);

  EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 2, true), 1);

  ASSERT_EQ(board.Log().size(), 1u);
  EXPECT_EQ(row[8]->candidates, Digits({4, 6, 7}));
  EXPECT_TRUE(row[8]->History().empty());
}

TEST(FindChainsTest, ChainsOfThreeKeepSearchingAndATargetLeftWithOneDigitIsAnswered) {
  // 1, 2, 3 in positions 1-3 and 4, 5, 6 in positions 4-6; position 7 loses 1 to the first
  // Chain and 4 to the second, which leaves it 7.
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 0);
  Fill(row, {"123", "123", "123", "456", "456", "456", "147", "789", "789"});

  EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 0, false), 2);

  const std::string first =
      "Row 1: Chain: Digits 1, 2, 3 must be limited to cells 1, 2 and 3 - Cell (1,7) - "
      "Possible digits: 4, 7";
  const std::string second =
      "Row 1: Chain: Digits 4, 5, 6 must be limited to cells 4, 5 and 6 - Cell (1,7) - "
      "Possible digits: 7";
  EXPECT_EQ(board.Log(), (Texts{first, second}));
  EXPECT_EQ(row[6]->History(),
            (Texts{first, second,
                   "That leaves only 1 possibility: 7 - Cell (1,7) - Possible digits: 7"}));
  EXPECT_EQ(row[6]->answer, 7);
}

TEST(FindChainsTest, SingleStepStopsAfterTheFirstRemovalOfAChainOfThree) {
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 0);
  Fill(row, {"123", "123", "123", "456", "456", "456", "147", "789", "789"});

  EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 0, true), 1);

  ASSERT_EQ(board.Log().size(), 1u);
  EXPECT_EQ(row[6]->candidates, Digits({4, 7}));
}

TEST(FindChainsTest, UnionsUseTheCandidatesAsTheyStoodWhenTheSearchBegan) {
  // The Chain 1, 2, 3 takes 1 from position 4, which then would form a Chain 4, 5, 6 with
  // positions 5 and 6; the search still sees position 4 as 1, 4, 5.
  Board board;
  const UnitCells row = Unit(board, UnitKind::kRow, 0);
  Fill(row, {"123", "123", "123", "145", "456", "456", "478", "789", "679"});

  EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 0, false), 1);

  EXPECT_EQ(row[3]->candidates, Digits({4, 5}));
  EXPECT_EQ(row[6]->candidates, Digits({4, 7, 8}));
  EXPECT_EQ(row[8]->candidates, Digits({6, 7, 9}));
}

TEST(FindChainsTest, FirstChainOfTwoCellsEndsTheSearch) {
  struct Case {
    const char* name;
    std::vector<std::string> unit;
    int changed;
    std::string log;  // the only line expected, or none
  };
  const Case cases[] = {
      // Nobody else holds 1 or 2, so the pair changes nothing, and the Chain 3, 4, 5 later
      // in loop order is not looked at.
      {"pair without targets",
       {"12", "12", "34", "35", "45", "346", "6789", "6789", "6789"},
       0,
       ""},
      {"no pair",
       {"12", "17", "34", "35", "45", "346", "6789", "6789", "6789"},
       1,
       "Row 1: Chain: Digits 3, 4, 5 must be limited to cells 3, 4 and 5 - Cell (1,6) - "
       "Possible digits: 6"},
      // An unsolved cell without candidates counts as holding no digits.
      {"empty cell pairs with a cell of two",
       {"", "12", "134", "56789", "56789", "56789", "56789", "56789", "56789"},
       1,
       "Row 1: Chain: Digits 1, 2 must be limited to cells 1 and 2 - Cell (1,3) - Possible "
       "digits: 3, 4"},
  };
  for (const Case& c : cases) {
    Board board;
    const UnitCells row = Unit(board, UnitKind::kRow, 0);
    Fill(row, c.unit);
    EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 0, false), c.changed) << c.name;
    EXPECT_EQ(board.Log(), c.log.empty() ? Texts{} : Texts{c.log}) << c.name;
  }
}

TEST(FindChainsTest, BlockChainNamesCellsByTheirPlaceInTheBlock) {
  // Block 5 positions 2 (row 4, column 5) and 6 (row 5, column 6) hold only 2 and 9.
  Board board;
  const UnitCells block = Unit(board, UnitKind::kBlock, 4);
  Fill(block, {"*", "29", "*", "*", "*", "29", "*", "*", "*"});

  EXPECT_EQ(FindChains(board, block, UnitKind::kBlock, 4, false), 7);

  ASSERT_EQ(board.Log().size(), 7u);
  EXPECT_EQ(board.Log().front(),
            "Block 5: Chain: Digits 2, 9 must be limited to cells 2 and 6 - Cell (4,4) - "
            "Possible digits: 1, 3, 4, 5, 6, 7, 8");
  EXPECT_EQ(board.Log().back(),
            "Block 5: Chain: Digits 2, 9 must be limited to cells 2 and 6 - Cell (6,6) - "
            "Possible digits: 1, 3, 4, 5, 6, 7, 8");
}

TEST(FindChainsTest, UnitWithFewerThanTwoUnsolvedCellsIsLeftAlone) {
  for (const char* last : {"=9", "9"}) {
    Board board;
    const UnitCells row = Unit(board, UnitKind::kRow, 0);
    Fill(row, {"=1", "=2", "=3", "=4", "=5", "=6", "=7", "=8", last});
    EXPECT_EQ(FindChains(board, row, UnitKind::kRow, 0, false), 0);
    EXPECT_TRUE(board.Log().empty());
  }
}

// A fresh board whose row 1 holds 1 and 6 only at positions 1 and 2 (a Chain, and a Pile of
// the other seven digits), with a 5 in row 9 column 9 not yet eliminated.
std::unique_ptr<Board> PileBehindAnElimination() {
  auto board = std::make_unique<Board>();
  Fill(Unit(*board, UnitKind::kRow, 0), {"16", "16", "*", "*", "*", "*", "*", "*", "*"});
  PlaceAnswer(board->FindCell(80), 5);
  return board;
}

TEST(FindPilesAndChainsTest, SingleStepGoesPastRemovalsAndStopsAfterOnePileCell) {
  auto board = PileBehindAnElimination();
  board->resumeKind = 2;
  board->resumeUnit = 3;

  EXPECT_TRUE(FindPilesAndChains(*board, SingleStep));

  // The used-digit pass stopped in row 9 without a new answer, so row 1 was searched; its
  // Pile came first and changed one cell.
  ASSERT_EQ(board->Log().size(), 10u) << ::testing::PrintToString(board->Log());
  EXPECT_EQ(board->Log()[0],
            "Digits already used in row 9: 5 - Cell (9,1) - Possible digits: 1, 2, 3, 4, 6, 7, "
            "8, 9");
  EXPECT_EQ(board->Log()[8],
            "Row 1: Pile: Digits 2, 3, 4, 5, 7, 8, 9 are possible in cells 3 4 5 6 7 8 9  - "
            "those cells can ONLY contain those digits");
  EXPECT_EQ(board->Log()[9],
            "        Pile Exclusion:  - Cell (1,3) - Possible digits: 2, 3, 4, 5, 7, 8, 9");
  for (int column = 3; column < 9; ++column) {
    EXPECT_EQ(board->FindCell(column).candidates, AllDigits()) << column;
  }
  // Column 9 has not been reached.
  EXPECT_TRUE(board->FindCell(8).candidates.test(5));
  EXPECT_EQ(board->resumeKind, 2);
  EXPECT_EQ(board->resumeUnit, 3);
}

TEST(FindPilesAndChainsTest, RepeatClearsTheWholeUnitAndReturnsFalse) {
  auto board = PileBehindAnElimination();

  EXPECT_FALSE(FindPilesAndChains(*board, Repeat));

  for (int column = 2; column < 9; ++column) {
    EXPECT_FALSE(board->FindCell(column).candidates.test(1)) << column;
    EXPECT_FALSE(board->FindCell(column).candidates.test(6)) << column;
  }
  EXPECT_FALSE(board->FindCell(8).candidates.test(5));
}

TEST(FindPilesAndChainsTest, ResultIsTrueOnlyForASingleStepThatStoppedAfterAChange) {
  std::string lastBlank = testing::CompletedGrid();
  lastBlank[40] = '.';
  const std::string empty(81, '.');
  struct Case {
    const char* name;
    std::string puzzle;
    int mode;
    bool result;
  };
  const Case cases[] = {
      {"new answer, single step", lastBlank, SingleStep, true},
      {"new answer, repeat", lastBlank, Repeat, false},
      {"new answer, one sweep", lastBlank, OneSweep, false},
      {"new answer, mode 0", lastBlank, 0, false},
      {"nothing to do, single step", empty, SingleStep, false},
  };
  for (const Case& c : cases) {
    auto board = BoardFromGivens(c.puzzle);
    EXPECT_EQ(FindPilesAndChains(*board, static_cast<PassMode>(c.mode)), c.result) << c.name;
  }
}

}  // namespace
}  // namespace morva
