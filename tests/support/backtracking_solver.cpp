#include "support/backtracking_solver.h"

#include <array>
#include <bit>
#include <cstdint>

namespace morva::testing {

namespace {

// A digit d is bit d - 1 of a mask; all nine digits are 0x1FF.
constexpr std::uint16_t kAllDigits = 0x1FF;

struct Search {
  std::array<int, 81> grid{};
  std::array<std::uint16_t, 9> rowUsed{};
  std::array<std::uint16_t, 9> columnUsed{};
  std::array<std::uint16_t, 9> blockUsed{};
  int solutions = 0;
  long nodesLeft = -1;  // negative: no limit
  bool exhausted = false;
  std::string first;

  static int BlockOf(int index) { return (index / 27) * 3 + (index % 9) / 3; }

  std::uint16_t Free(int index) const {
    return static_cast<std::uint16_t>(
        kAllDigits & ~(rowUsed[index / 9] | columnUsed[index % 9] | blockUsed[BlockOf(index)]));
  }

  void Toggle(int index, int digit) {
    const auto bit = static_cast<std::uint16_t>(1u << (digit - 1));
    rowUsed[index / 9] ^= bit;
    columnUsed[index % 9] ^= bit;
    blockUsed[BlockOf(index)] ^= bit;
  }

  static int UnitSquare(int unit, int k) {
    if (unit < 9) return unit * 9 + k;
    if (unit < 18) return k * 9 + (unit - 9);
    const int block = unit - 18;
    return (block / 3) * 27 + (block % 3) * 3 + (k / 3) * 9 + k % 3;
  }

  // Looks at every digit of every row, column and block: false when a digit the unit lacks
  // has no empty square left to go in (no solution lies below, however many squares still
  // have choices); otherwise a digit with one square left is named in `square` and `digit`.
  // Without this a puzzle with no solution can take minutes to be found out.
  bool PlacesLeft(int& square, int& digit) const {
    std::array<std::uint16_t, 81> free{};
    for (int i = 0; i < 81; ++i) free[i] = grid[i] == 0 ? Free(i) : 0;
    for (int unit = 0; unit < 27; ++unit) {
      for (int d = 1; d <= 9; ++d) {
        const auto bit = static_cast<std::uint16_t>(1u << (d - 1));
        int places = 0;
        int last = -1;
        bool placed = false;
        for (int k = 0; k < 9 && !placed; ++k) {
          const int index = UnitSquare(unit, k);
          if (grid[index] == d) placed = true;
          if ((free[index] & bit) != 0) {
            ++places;
            last = index;
          }
        }
        if (placed) continue;
        if (places == 0) return false;
        if (places == 1 && square < 0) {
          square = last;
          digit = d;
        }
      }
    }
    return true;
  }

  // Depth first, always branching on the empty square with the fewest digits left (or on a
  // digit with one place left in a unit), which keeps even the hardest sets at a few thousand
  // nodes a puzzle.
  void Run() {
    if (nodesLeft == 0) {
      exhausted = true;
      return;
    }
    if (nodesLeft > 0) --nodesLeft;
    int forcedSquare = -1;
    int forcedDigit = 0;
    if (!PlacesLeft(forcedSquare, forcedDigit)) return;
    int best = -1;
    int bestCount = 10;
    std::uint16_t bestFree = 0;
    for (int i = 0; i < 81; ++i) {
      if (grid[i] != 0) continue;
      const std::uint16_t free = Free(i);
      const int count = std::popcount(free);
      if (count < bestCount) {
        best = i;
        bestCount = count;
        bestFree = free;
        if (count <= 1) break;
      }
    }
    if (best < 0) {
      if (++solutions == 1) {
        first.clear();
        for (int d : grid) first += static_cast<char>('0' + d);
      }
      return;
    }
    if (bestCount > 1 && forcedSquare >= 0) {
      best = forcedSquare;
      bestFree = static_cast<std::uint16_t>(1u << (forcedDigit - 1));
    }
    for (int d = 1; d <= 9 && solutions < 2 && !exhausted; ++d) {
      if ((bestFree & (1u << (d - 1))) == 0) continue;
      grid[best] = d;
      Toggle(best, d);
      Run();
      Toggle(best, d);
      grid[best] = 0;
    }
  }
};

}  // namespace

BacktrackingResult SolveByBacktracking(std::string_view puzzle, long nodeLimit) {
  Search search;
  search.nodesLeft = nodeLimit;
  for (int i = 0; i < 81 && i < static_cast<int>(puzzle.size()); ++i) {
    const char c = puzzle[static_cast<std::size_t>(i)];
    if (c < '1' || c > '9') continue;
    const int d = c - '0';
    // A given that repeats a digit of its row, column or block leaves no solution.
    if ((search.Free(i) & (1u << (d - 1))) == 0) return {};
    search.grid[i] = d;
    search.Toggle(i, d);
  }
  search.Run();
  BacktrackingResult result;
  if (search.exhausted) {
    result.gaveUp = true;
    return result;
  }
  result.solvable = search.solutions >= 1;
  result.unique = search.solutions == 1;
  if (result.solvable) result.solution = search.first;
  return result;
}

}  // namespace morva::testing
