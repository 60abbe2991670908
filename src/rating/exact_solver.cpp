#include "rating/exact_solver.h"

#include <bit>

namespace morva {

namespace {

constexpr std::uint16_t kAllDigits = 0x1FF;  // bit d-1 for digit d

// Subscripts are ints here (indices 0..80, digits, depths), never negative.
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

/// The search state: which digits each row, column and block already holds, and the
/// squares still empty.
///
///   rows[r], columns[c], blocks[b]:  bit 8 ... bit 0
///                                    digit 9 ... digit 1
struct SearchState {
  std::array<std::uint16_t, 9> rows{};
  std::array<std::uint16_t, 9> columns{};
  std::array<std::uint16_t, 9> blocks{};
  GridDigits grid{};
  std::array<std::uint8_t, 81> empty{};
  int emptyCount = 0;

  std::uint16_t Free(int index) const {
    return static_cast<std::uint16_t>(
        ~(rows[At(RowOf(index))] | columns[At(ColumnOf(index))] | blocks[At(BlockOf(index))]) &
        kAllDigits);
  }
  void Place(int index, int digit) {
    const auto bit = static_cast<std::uint16_t>(1u << (digit - 1));
    rows[At(RowOf(index))] |= bit;
    columns[At(ColumnOf(index))] |= bit;
    blocks[At(BlockOf(index))] |= bit;
    grid[At(index)] = digit;
  }
  void Lift(int index, int digit) {
    const auto keep = static_cast<std::uint16_t>(~(1u << (digit - 1)));
    rows[At(RowOf(index))] &= keep;
    columns[At(ColumnOf(index))] &= keep;
    blocks[At(BlockOf(index))] &= keep;
    grid[At(index)] = 0;
  }
};

/// Fills `state` from the givens; false when two of them clash.
bool Setup(const GridDigits& givens, SearchState& state) {
  for (int i = 0; i < 81; ++i) {
    const int digit = givens[At(i)];
    if (digit < 1 || digit > 9) {
      state.empty[At(state.emptyCount++)] = static_cast<std::uint8_t>(i);
      continue;
    }
    if ((state.Free(i) & (1u << (digit - 1))) == 0) return false;
    state.Place(i, digit);
  }
  return true;
}

/// Moves the empty square with the fewest free digits to position `depth` of the empty
/// list and returns its free digits (0: a dead end).
std::uint16_t ChooseSquare(SearchState& state, int depth) {
  int best = depth;
  std::uint16_t bestFree = 0;
  int bestCount = 10;
  for (int k = depth; k < state.emptyCount; ++k) {
    const std::uint16_t free = state.Free(state.empty[At(k)]);
    const int count = std::popcount(free);
    if (count < bestCount) {
      best = k;
      bestFree = free;
      bestCount = count;
      if (count <= 1) break;
    }
  }
  std::swap(state.empty[At(depth)], state.empty[At(best)]);
  return bestFree;
}

/// The squares of the 27 units: rows 0-8, columns 9-17, blocks 18-26.
constexpr std::array<std::array<std::uint8_t, 9>, 27> MakeUnits() {
  std::array<std::array<std::uint8_t, 9>, 27> units{};
  for (const UnitKind kind : kUnitKinds) {
    for (int k = 0; k < 9; ++k) {
      for (int j = 0; j < 9; ++j) {
        units[At(UnitIndex(kind, k))][At(j)] =
            static_cast<std::uint8_t>(CellOfPlace(UnitRef{kind, k}, j));
      }
    }
  }
  return units;
}
constexpr auto kUnits = MakeUnits();

/// A digit that a unit still lacks but none of its empty squares can take is a dead end
/// that choosing squares alone finds only many levels down (a puzzle without a solution
/// could take seconds). A digit that only one empty square of a unit can take is that
/// square's only choice. Returns false at a dead end; otherwise `index` and `free` name a
/// square with one digit to try, when a unit forces one.
bool CheckUnits(const SearchState& state, int& index, std::uint16_t& free) {
  for (int u = 0; u < 27; ++u) {
    std::uint16_t placed = 0;
    std::uint16_t once = 0;
    std::uint16_t twice = 0;
    for (const std::uint8_t square : kUnits[At(u)]) {
      const int digit = state.grid[square];
      if (digit != 0) {
        placed |= static_cast<std::uint16_t>(1u << (digit - 1));
        continue;
      }
      const std::uint16_t f = state.Free(square);
      twice |= static_cast<std::uint16_t>(once & f);
      once |= f;
    }
    if (((placed | once) & kAllDigits) != kAllDigits) return false;
    const auto single = static_cast<std::uint16_t>(once & ~twice);
    if (single == 0 || std::popcount(free) == 1) continue;
    const auto bit = static_cast<std::uint16_t>(single & -single);
    for (const std::uint8_t square : kUnits[At(u)]) {
      if (state.grid[square] == 0 && (state.Free(square) & bit) != 0) {
        index = square;
        free = bit;
        break;
      }
    }
  }
  return true;
}

struct Counter {
  SearchState state;
  int limit = 2;
  int found = 0;
  GridDigits* firstSolution = nullptr;

  void Search(int depth) {
    if (depth == state.emptyCount) {
      if (found == 0 && firstSolution != nullptr) *firstSolution = state.grid;
      ++found;
      return;
    }
    std::uint16_t free = ChooseSquare(state, depth);
    if (free == 0) return;
    int chosen = state.empty[At(depth)];
    if (std::popcount(free) > 1) {
      if (!CheckUnits(state, chosen, free)) return;
      // Bring the forced square to this depth of the empty list.
      for (int k = depth; k < state.emptyCount; ++k) {
        if (state.empty[At(k)] == chosen) std::swap(state.empty[At(depth)], state.empty[At(k)]);
      }
    }
    const int index = state.empty[At(depth)];
    while (free != 0 && found < limit) {
      const int digit = std::countr_zero(free) + 1;
      free = static_cast<std::uint16_t>(free & (free - 1));
      state.Place(index, digit);
      Search(depth + 1);
      state.Lift(index, digit);
    }
  }
};

struct RandomFiller {
  SearchState state;
  std::mt19937_64& random;

  bool Search(int depth) {
    if (depth == state.emptyCount) return true;
    const std::uint16_t free = ChooseSquare(state, depth);
    const int index = state.empty[At(depth)];
    std::array<int, 9> digits{};
    int count = 0;
    for (int d = 1; d <= 9; ++d) {
      if ((free & (1u << (d - 1))) != 0) digits[At(count++)] = d;
    }
    // Fisher-Yates on the free digits, with our own draws.
    for (int k = count - 1; k > 0; --k) {
      std::swap(digits[At(k)], digits[UniformBelow(random, static_cast<std::uint64_t>(k) + 1)]);
    }
    for (int k = 0; k < count; ++k) {
      state.Place(index, digits[At(k)]);
      if (Search(depth + 1)) return true;
      state.Lift(index, digits[At(k)]);
    }
    return false;
  }
};

}  // namespace

int CountSolutions(const GridDigits& givens, int limit, GridDigits* firstSolution) {
  if (limit <= 0) return 0;
  Counter counter;
  if (!Setup(givens, counter.state)) return 0;
  counter.limit = limit;
  counter.firstSolution = firstSolution;
  counter.Search(0);
  return counter.found;
}

std::uint64_t UniformBelow(std::mt19937_64& random, std::uint64_t bound) {
  if (bound <= 1) return 0;
  // Draws below `threshold` would make the low residues more likely: 2^64 mod bound of them.
  const std::uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    const std::uint64_t draw = random();
    if (draw >= threshold) return draw % bound;
  }
}

GridDigits RandomCompleteGrid(std::mt19937_64& random) {
  RandomFiller filler{SearchState{}, random};
  Setup(GridDigits{}, filler.state);
  filler.Search(0);
  return filler.state.grid;
}

}  // namespace morva
