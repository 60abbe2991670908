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

  // True when some row, column or block lacks a digit that none of its empty squares can
  // take: no solution lies below, however many squares still have choices. Without this a
  // puzzle with no solution can take minutes to be found out.
  bool DigitHasNoPlace() const {
    for (int unit = 0; unit < 27; ++unit) {
      std::uint16_t covered = 0;
      for (int k = 0; k < 9; ++k) {
        const int index =
            unit < 9    ? unit * 9 + k
            : unit < 18 ? k * 9 + (unit - 9)
                        : ((unit - 18) / 3) * 27 + ((unit - 18) % 3) * 3 + (k / 3) * 9 + k % 3;
        covered |=
            grid[index] != 0 ? static_cast<std::uint16_t>(1u << (grid[index] - 1)) : Free(index);
      }
      if (covered != kAllDigits) return true;
    }
    return false;
  }

  // Depth first, always branching on the empty square with the fewest digits left, which
  // keeps even the hardest sets at a few thousand nodes a puzzle.
  void Run() {
    if (DigitHasNoPlace()) return;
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
    for (int d = 1; d <= 9 && solutions < 2; ++d) {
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

BacktrackingResult SolveByBacktracking(std::string_view puzzle) {
  Search search;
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
  result.solvable = search.solutions >= 1;
  result.unique = search.solutions == 1;
  if (result.solvable) result.solution = search.first;
  return result;
}

}  // namespace morva::testing
