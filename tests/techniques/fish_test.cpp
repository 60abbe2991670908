// The fish and finned fish against a search written straight from their definitions: every
// set of base lines in order, every stack and cover, no tables and no pruning. Wherever a
// solve reaches the stage (the advanced fixtures' solves, and the first diabolical puzzles'
// when the real sets are there), both give the same first pattern of each size, with the same
// base and cover lines and the same removals. The searches' filters and their memo must
// never lose or change a pattern; a filter too strong shows here as a pattern missed.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/board_fixtures.h"
#include "techniques/advanced_grid.h"
#include "techniques/advanced_techniques.h"

namespace morva {
namespace {

// A fish as the slow search finds it: its digit, kind of base line, base and cover lines
// (bits of lines) and removals.
struct SlowFish {
  int digit = 0;
  bool rows = true;
  unsigned base = 0;
  unsigned cover = 0;
  std::array<unsigned, 81> removals{};
};

int CellAt(bool rows, int line, int cross) { return rows ? 9 * line + cross : 9 * cross + line; }

// The digit's places in each line of one kind, bit c for the crossing line c.
std::array<unsigned, 9> PlacesOf(const CandidateGrid& grid, int digit, bool rows) {
  std::array<unsigned, 9> places{};
  for (int line = 0; line < 9; ++line) {
    for (int cross = 0; cross < 9; ++cross) {
      if (grid.Has(CellAt(rows, line, cross), digit)) {
        places[static_cast<std::size_t>(line)] |= 1u << cross;
      }
    }
  }
  return places;
}

// Calls visit(set) for every set of `size` lines among 0..8, in increasing order of the
// lines (the first lines first), until it returns true.
bool ForEachSet(int size, const std::function<bool(unsigned)>& visit, int from = 0,
                unsigned set = 0) {
  if (size == 0) return visit(set);
  for (int line = from; line <= 9 - size; ++line) {
    if (ForEachSet(size - 1, visit, line + 1, set | 1u << line)) return true;
  }
  return false;
}

unsigned UnionOf(const std::array<unsigned, 9>& places, unsigned set) {
  unsigned all = 0;
  for (int line = 0; line < 9; ++line) {
    if ((set >> line & 1u) != 0) all |= places[static_cast<std::size_t>(line)];
  }
  return all;
}

// Whether every line of the set holds the digit in two places at least: a line with one
// place holds a single, not a part of a fish.
bool WideEnough(const std::array<unsigned, 9>& places, unsigned set) {
  for (int line = 0; line < 9; ++line) {
    if ((set >> line & 1u) != 0 && std::popcount(places[static_cast<std::size_t>(line)]) < 2) {
      return false;
    }
  }
  return true;
}

// The fish of these base and cover lines, removing its digit from every place of the lines
// `from` outside the base lines in the crossing lines `at`; whether there is any.
bool RemoveOutsideTheBase(const std::array<unsigned, 9>& places, unsigned base, unsigned cover,
                          unsigned from, unsigned at, SlowFish& fish) {
  fish.base = base;
  fish.cover = cover;
  fish.removals = {};
  bool any = false;
  for (int line = 0; line < 9; ++line) {
    if ((from >> line & 1u) == 0 || (base >> line & 1u) != 0) continue;
    for (int cross = 0; cross < 9; ++cross) {
      if (((places[static_cast<std::size_t>(line)] & at) >> cross & 1u) != 0) {
        fish.removals[static_cast<std::size_t>(CellAt(fish.rows, line, cross))] |= 1u << fish.digit;
        any = true;
      }
    }
  }
  return any;
}

// In the stage's order: digits 1 to 9, base rows before base columns, and per digit and kind
// the sets of base lines in increasing order.
std::optional<SlowFish> FirstOf(
    const CandidateGrid& grid,
    const std::function<bool(const std::array<unsigned, 9>&, unsigned, SlowFish&)>& judge,
    int size) {
  for (int digit = 1; digit <= 9; ++digit) {
    for (const bool rows : {true, false}) {
      const std::array<unsigned, 9> places = PlacesOf(grid, digit, rows);
      SlowFish fish;
      fish.digit = digit;
      fish.rows = rows;
      if (ForEachSet(size, [&](unsigned base) {
            return WideEnough(places, base) && judge(places, base, fish);
          })) {
        return fish;
      }
    }
  }
  return std::nullopt;
}

// A plain fish: the base lines' places in exactly `size` cover lines, and the digit in a
// cover line outside the base lines, where it is removed.
std::optional<SlowFish> SlowPlainFish(const CandidateGrid& grid, int size) {
  return FirstOf(
      grid,
      [size](const std::array<unsigned, 9>& places, unsigned base, SlowFish& fish) {
        const unsigned cover = UnionOf(places, base);
        return std::popcount(cover) == size &&
               RemoveOutsideTheBase(places, base, cover, 0x1FFu, cover, fish);
      },
      size);
}

// A finned fish: `size` cover lines that take every place of the base lines outside one
// stack (of the cover's kind) and, of the places inside it, some but not all; every base line
// holds the digit in a cover line; the places left out, the fins, lie in one block; and in
// that block the digit stands in a cover line outside the base lines, where it is removed.
// Per set the stacks are tried in order, and the covers' lines inside a stack from the
// largest choice (as a mask) down.
std::optional<SlowFish> SlowFinnedFish(const CandidateGrid& grid, int size) {
  return FirstOf(
      grid,
      [size](const std::array<unsigned, 9>& places, unsigned base, SlowFish& fish) {
        const unsigned all = UnionOf(places, base);
        for (int stack = 0; stack < 3; ++stack) {
          const unsigned stackLines = 0b111u << (3 * stack);
          const unsigned outside = all & ~stackLines;
          for (unsigned pick = 7; pick != 0; --pick) {
            const unsigned inside = pick << (3 * stack);
            if ((inside & ~all) != 0 || (all & stackLines) == inside) continue;
            const unsigned cover = outside | inside;
            if (std::popcount(cover) != size) continue;
            unsigned finBands = 0;
            bool covered = true;
            for (int line = 0; line < 9; ++line) {
              if ((base >> line & 1u) == 0) continue;
              const unsigned p = places[static_cast<std::size_t>(line)];
              covered = covered && (p & cover) != 0;
              if ((p & ~cover) != 0) finBands |= 1u << (line / 3);
            }
            if (!covered || std::popcount(finBands) != 1) continue;
            const unsigned finLines = 0b111u << (3 * std::countr_zero(finBands));
            if (RemoveOutsideTheBase(places, base, cover, finLines, inside, fish)) return true;
          }
        }
        return false;
      },
      size);
}

void ExpectSame(const std::optional<SlowFish>& slow, bool found, const Finding& finding) {
  ASSERT_EQ(found, slow.has_value());
  if (!slow) return;
  EXPECT_EQ(finding.record.digit, slow->digit);
  EXPECT_EQ(finding.record.unitKind, LineKind(slow->rows));
  EXPECT_EQ(finding.record.places, slow->base);
  EXPECT_EQ(finding.record.number & 0x1FFu, slow->cover);
  EXPECT_EQ(finding.removals, slow->removals);
}

// Each size of plain fish, then the finned fish (its first size with one), as the stage asks.
void CompareAt(const CandidateGrid& grid) {
  for (int size = 2; size <= 4; ++size) {
    SCOPED_TRACE("plain fish of size " + std::to_string(size));
    Finding finding;
    ExpectSame(SlowPlainFish(grid, size), FindFish(grid, size, finding), finding);
  }
  std::optional<SlowFish> slow;
  int size = 2;
  for (; size <= 4 && !slow; ++size) slow = SlowFinnedFish(grid, size);
  SCOPED_TRACE("finned fish");
  Finding finding;
  const bool found = FindFinnedFish(grid, finding);
  ExpectSame(slow, found, finding);
  if (slow && found) {
    EXPECT_EQ(finding.record.p[0], size - 1);
  }
}

// Every position where the solve of this puzzle reaches the stage; the number of them.
int CompareAlongTheSolve(const std::string& puzzle) {
  Board board;
  testing::LoadForTheStage(board, puzzle);
  int positions = 0;
  testing::ForEachStagePosition(board, [&](int pass) {
    SCOPED_TRACE("pass " + std::to_string(pass));
    CompareAt(GridOf(board));
    ++positions;
    return !::testing::Test::HasFatalFailure();
  });
  return positions;
}

TEST(Fish, FindWhatTheDefinitionsFindAlongTheFixturesSolves) {
  for (const char* fixture :
       {"x-wing", "swordfish", "jellyfish", "finned-fish", "xy-wing", "xyz-wing", "w-wing",
        "simple-colouring", "unique-rectangle", "x-chain", "xy-chain", "aic", "aic-one-cell"}) {
    SCOPED_TRACE(fixture);
    EXPECT_GT(CompareAlongTheSolve(testing::AdvancedFixture(fixture)), 0);
    if (HasFatalFailure()) return;
  }
}

TEST(Fish, FindWhatTheDefinitionsFindAlongDiabolicalSolves) {
  const std::vector<std::string> puzzles =
      testing::ReadPuzzleSet(testing::PuzzlesDir() / "diabolical.txt", 150);
  if (puzzles.empty()) {
    GTEST_SKIP() << "diabolical.txt not found";
  }
  for (std::size_t i = 0; i < puzzles.size(); ++i) {
    SCOPED_TRACE("diabolical puzzle " + std::to_string(i + 1));
    CompareAlongTheSolve(puzzles[i]);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace morva
