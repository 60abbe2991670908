// The grid the advanced stage reads is built from the bitboards and their unit counts; here
// it is compared, field by field, with the grid read cell by cell as the stage first built
// it: on a board as given, on boards of the advanced fixtures at every pass of their solve,
// and on a solved cell that still holds other candidates.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"
#include "techniques/advanced_grid.h"
#include "techniques/advanced_techniques.h"
#include "techniques/conjugates.h"

namespace morva {
namespace {

// The set of cells the stage's searches use, across the seam of its two words and at its
// ends: each cell set alone, with the others, and taken out again.
TEST(CellSetTest, SetsTestsAndFindsEachCellAcrossItsTwoWords) {
  EXPECT_EQ(CellSet().First(), 81);
  for (const int cell : {0, 1, 62, 63, 64, 65, 79, 80}) {
    SCOPED_TRACE(cell);
    CellSet one;
    one.Set(cell);
    EXPECT_EQ(one.First(), cell);
    EXPECT_EQ(one.Count(), 1);
    for (int other = 0; other < 81; ++other) EXPECT_EQ(one.Test(other), other == cell) << other;
    CellSet all = kCells;
    all.Reset(cell);
    EXPECT_EQ(all.Count(), 80);
    EXPECT_FALSE(all.Test(cell));
    EXPECT_EQ(all.First(), cell == 0 ? 1 : 0);
    std::vector<int> listed;
    CellSet upTo = CellsBelow(cell + 1);
    upTo.ForEach([&](int c) { listed.push_back(c); });
    EXPECT_EQ(static_cast<int>(listed.size()), cell + 1);
    EXPECT_EQ(listed.back(), cell);
    EXPECT_TRUE(kCells.Without(upTo).First() == (cell == 80 ? 81 : cell + 1));
  }
}

// The grid from the cells: a digit answered in a peer left out, a solved cell empty.
CandidateGrid GridFromCells(const Board& board) {
  CandidateGrid grid;
  std::array<unsigned, 27> used{};
  for (const Cell* cell : board.Cells()) {
    if (cell->answer == 0) continue;
    for (const int u : {cell->row, 9 + cell->column, 18 + cell->block}) {
      used[static_cast<std::size_t>(u)] |= 1u << cell->answer;
    }
  }
  for (const Cell* cell : board.Cells()) {
    if (cell->answer != 0) continue;
    const unsigned word = static_cast<unsigned>(cell->candidates.to_ulong()) & 0x3FEu &
                          ~(used[static_cast<std::size_t>(cell->row)] |
                            used[static_cast<std::size_t>(9 + cell->column)] |
                            used[static_cast<std::size_t>(18 + cell->block)]);
    grid.candidates[static_cast<std::size_t>(cell->index)] = word;
    if (CountBits(word) == 2) grid.pairs.Set(cell->index);
    if (CountBits(word) == 3) grid.triples.Set(cell->index);
    for (int digit = 1; digit <= 9; ++digit) {
      if ((word >> digit & 1u) == 0) continue;
      const auto d = static_cast<std::size_t>(digit);
      grid.where[d].Set(cell->index);
      grid.rows[d][static_cast<std::size_t>(cell->row)] |=
          static_cast<std::uint16_t>(1u << cell->column);
      grid.columns[d][static_cast<std::size_t>(cell->column)] |=
          static_cast<std::uint16_t>(1u << cell->row);
    }
  }
  return grid;
}

void ExpectSameGrid(const CandidateGrid& built, const CandidateGrid& expected) {
  EXPECT_EQ(built.candidates, expected.candidates);
  EXPECT_TRUE(built.where == expected.where);
  EXPECT_EQ(built.rows, expected.rows);
  EXPECT_EQ(built.columns, expected.columns);
  EXPECT_TRUE(built.pairs == expected.pairs);
  EXPECT_TRUE(built.triples == expected.triples);
}

TEST(AdvancedGrid, IsTheCellsGridOnTheGivensAlone) {
  // No pass run: every unsolved cell still holds every digit, its peers' answers included.
  const auto board = testing::BoardFromGivens(testing::FixturePuzzle("window/simple.sudoku"));
  ExpectSameGrid(GridOf(*board), GridFromCells(*board));
}

TEST(AdvancedGrid, LeavesOutASolvedCellsOtherCandidates) {
  // Its peers have lost the 5, so the grid is read from the boards' places as they stand.
  const auto board = testing::BoardFromGivens(std::string(81, '.'));
  testing::PlaceAnswer(board->FindCell(40), 5);
  std::vector<int> changed;
  InitialPass(*board, changed);
  testing::SetCandidates(board->FindCell(40), {2, 5, 7});
  const CandidateGrid grid = GridOf(*board);
  EXPECT_EQ(grid.Of(40), 0u);
  ExpectSameGrid(grid, GridFromCells(*board));
}

class AdvancedGridMidSolve : public ::testing::TestWithParam<const char*> {};

TEST_P(AdvancedGridMidSolve, IsTheCellsGridAtEveryPass) {
  Board board;
  testing::LoadForTheStage(board, testing::AdvancedFixture(GetParam()), false);
  testing::ForEachPass(board, [&](int pass) {
    SCOPED_TRACE(pass);
    ExpectSameGrid(GridOf(board), GridFromCells(board));
    return !::testing::Test::HasFailure();
  });
  if (::testing::Test::HasFailure()) return;
  EXPECT_EQ(board.CountKnown(), 81);
}

// W-Wing and colouring read each digit's conjugate units from the grid's lines; here they
// are the units whose cells hold the digit exactly twice, counted cell by cell.
TEST_P(AdvancedGridMidSolve, ConjugatesAreTheUnitsWithTwoPlacesAtEveryPass) {
  Board board;
  testing::LoadForTheStage(board, testing::AdvancedFixture(GetParam()), false);
  testing::ForEachPass(board, [&](int pass) {
    const CandidateGrid grid = GridOf(board);
    for (int digit = 1; digit <= 9; ++digit) {
      SCOPED_TRACE(::testing::Message() << "pass " << pass << ", digit " << digit);
      std::vector<std::array<int, 3>> expected;
      std::uint32_t mask = 0;
      for (int u = 0; u < 27; ++u) {
        std::vector<int> cells;
        (UnitSet(u) & grid.Where(digit)).ForEach([&](int cell) { cells.push_back(cell); });
        if (cells.size() != 2) continue;
        expected.push_back({u, cells[0], cells[1]});
        mask |= 1u << u;
      }
      const ConjugateUnits conjugates = ConjugatesOf(grid, digit);
      std::vector<std::array<int, 3>> found;
      for (int k = 0; k < conjugates.count; ++k) {
        const auto& [u, first, second] = conjugates.units[static_cast<std::size_t>(k)];
        found.push_back({u, first, second});
      }
      EXPECT_EQ(found, expected);
      EXPECT_EQ(conjugates.mask, mask);
    }
    return !::testing::Test::HasFailure();
  });
}

INSTANTIATE_TEST_SUITE_P(AdvancedFixtures, AdvancedGridMidSolve,
                         ::testing::Values("x-wing", "finned-fish", "xy-wing", "w-wing",
                                           "simple-colouring", "unique-rectangle", "aic"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return testing::FixtureTestName(info.param);
                         });

// The wings, the rectangle and colouring keep, per thread, the grid at which they last
// searched and look again only where a change can have made a pattern. Along solves of
// the fixtures (candidates only lost), at a position from earlier in one (candidates
// gained, as after a restored trial) and on to the next puzzle, each answers as a thread
// that never searched before.
constexpr std::array<bool (*)(const CandidateGrid&, Finding&), 5> kRemembering = {
    FindXYWing, FindXYZWing, FindWWing, FindSimpleColouring, FindUniqueRectangle};

// Each search's pattern, if it finds one: its record and removals.
using Answer = std::optional<std::pair<Record, std::array<unsigned, 81>>>;
using Answers = std::array<Answer, kRemembering.size()>;

Answers Ask(const CandidateGrid& grid) {
  Answers answers;
  for (std::size_t i = 0; i < kRemembering.size(); ++i) {
    Finding finding;
    if (kRemembering[i](grid, finding)) answers[i] = {finding.record, finding.removals};
  }
  return answers;
}

TEST(AdvancedMemos, AnswerAsAFreshSearchAlongSolvesAndBack) {
  std::vector<std::string> puzzles;
  for (const char* fixture : {"xy-wing", "xyz-wing", "w-wing", "simple-colouring",
                              "unique-rectangle", "aic", "xy-wing"}) {
    puzzles.push_back(testing::AdvancedFixture(fixture));
  }
  // Real puzzles where a pattern is rarer, when the shared sets are there.
  for (const std::string& line :
       testing::ReadPuzzleSet(testing::PuzzlesDir() / "diabolical.txt", 40)) {
    puzzles.push_back(line);
  }
  int found = 0;
  for (const std::string& puzzle : puzzles) {
    SCOPED_TRACE(puzzle);
    Board board;
    testing::LoadForTheStage(board, puzzle);
    std::vector<CandidateGrid> seen;
    const auto compare = [&](const CandidateGrid& grid) {
      const Answers here = Ask(grid);
      Answers fresh;
      std::thread([&] { fresh = Ask(grid); }).join();
      EXPECT_TRUE(here == fresh) << "position " << seen.size();
      found += static_cast<int>(
          std::count_if(fresh.begin(), fresh.end(), [](const Answer& a) { return a.has_value(); }));
    };
    testing::ForEachPass(board, [&](int) {
      seen.push_back(GridOf(board));
      compare(seen.back());
      return true;
    });
    compare(seen[seen.size() / 2]);
  }
  EXPECT_GT(found, 0);
}

// The searches keep the last few grids they were asked about once per thread, for all of
// them, and what changed since one of them. Over the grids of a solve, asked one at a time
// in turns (what changed is then from a different grid for each), or one search alone for
// more grids than are kept (as when an earlier technique keeps finding), every search still
// answers, every few grids, as a fresh thread.
TEST(AdvancedMemos, AnswerAsAFreshSearchWhenAskedInTurns) {
  std::vector<std::string> puzzles;
  for (const char* fixture : {"xy-wing", "w-wing", "simple-colouring", "unique-rectangle", "aic"}) {
    puzzles.push_back(testing::AdvancedFixture(fixture));
  }
  for (const std::string& line :
       testing::ReadPuzzleSet(testing::PuzzlesDir() / "diabolical.txt", 20)) {
    puzzles.push_back(line);
  }
  struct Schedule {
    const char* name;
    std::size_t every;  // all are asked, and compared, at every this many grids
    bool inTurns;
  };
  for (const Schedule& schedule :
       {Schedule{"in turns", 7, true}, Schedule{"one alone", 9, false}}) {
    for (const std::string& puzzle : puzzles) {
      SCOPED_TRACE(::testing::Message() << schedule.name << ", " << puzzle);
      Board board;
      testing::LoadForTheStage(board, puzzle);
      std::vector<CandidateGrid> grids;
      testing::ForEachPass(board, [&](int) {
        grids.push_back(GridOf(board));
        return true;
      });
      // A thread of its own, whose searches have been asked nothing else.
      std::thread([&] {
        for (std::size_t i = 1; i <= grids.size(); ++i) {
          const CandidateGrid& grid = grids[i - 1];
          if (i % schedule.every != 0) {
            Finding finding;
            kRemembering[schedule.inTurns ? i % kRemembering.size() : 0](grid, finding);
            continue;
          }
          const Answers here = Ask(grid);
          Answers fresh;
          std::thread([&] { fresh = Ask(grid); }).join();
          EXPECT_TRUE(here == fresh) << "grid " << i;
        }
      }).join();
    }
  }
}

}  // namespace
}  // namespace morva
