#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "techniques/advanced_grid.h"
#include "techniques/fish_lines.h"

namespace morva {

/// The units in which a digit stands in exactly two cells (its conjugate pairs), in unit
/// order (rows 0..8, columns 9..17, blocks 18..26), each with its two cells in index order.
struct ConjugateUnits {
  // Unit, first cell, second cell; only the first `count` are written.
  std::array<std::array<std::uint8_t, 3>, 27> units;
  int count = 0;
};

/// Read from the grid's lines of the digit, a few table look-ups a unit.
inline ConjugateUnits ConjugatesOf(const CandidateGrid& grid, int digit) {
  const auto& rows = grid.rows[static_cast<std::size_t>(digit)];
  const auto& columns = grid.columns[static_cast<std::size_t>(digit)];
  ConjugateUnits conjugates;
  const auto add = [&conjugates](int unit, int first, int second) {
    conjugates.units[static_cast<std::size_t>(conjugates.count++)] = {
        static_cast<std::uint8_t>(unit), static_cast<std::uint8_t>(first),
        static_cast<std::uint8_t>(second)};
  };
  const auto low = [](unsigned places) { return std::countr_zero(places); };
  const auto high = [](unsigned places) { return std::countr_zero(places & (places - 1)); };
#pragma GCC unroll 9
  for (int r = 0; r < 9; ++r) {
    const unsigned places = rows[static_cast<std::size_t>(r)];
    if (PlaceCount(places) == 2) add(r, 9 * r + low(places), 9 * r + high(places));
  }
#pragma GCC unroll 9
  for (int c = 0; c < 9; ++c) {
    const unsigned places = columns[static_cast<std::size_t>(c)];
    if (PlaceCount(places) == 2) add(9 + c, 9 * low(places) + c, 9 * high(places) + c);
  }
  // A block's places from its band's three rows side by side (bits 9i .. 9i + 8 for row i):
  // bit 3i + j for row i, column j of the block, which lies 9i + j cells from its corner.
  const auto InBlock = [](int place) { return place / 3 * 9 + place % 3; };
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) {
    const auto r = static_cast<std::size_t>(3 * band);
    const unsigned lines =
        unsigned{rows[r]} | unsigned{rows[r + 1]} << 9 | unsigned{rows[r + 2]} << 18;
#pragma GCC unroll 3
    for (int stack = 0; stack < 3; ++stack) {
      const unsigned x = lines >> (3 * stack);
      const unsigned places = (x & 7u) | (x >> 6 & 0x38u) | (x >> 12 & 0x1C0u);
      if (PlaceCount(places) != 2) continue;
      const int corner = 27 * band + 3 * stack;
      add(18 + 3 * band + stack, corner + InBlock(low(places)), corner + InBlock(high(places)));
    }
  }
  return conjugates;
}

/// The same, kept per thread and digit with the places they were read from: a digit's
/// conjugate units are decided by its places alone, and between two runs of the stage most
/// digits keep theirs, so W-Wing and colouring read most of them from here. No places at
/// all (no units) are where each entry starts.
inline const ConjugateUnits& KnownConjugatesOf(const CandidateGrid& grid, int digit) {
  struct Entry {
    CellSet places;
    ConjugateUnits units;
  };
  thread_local std::array<Entry, 10> known{};
  Entry& entry = known[static_cast<std::size_t>(digit)];
  if (!(entry.places == grid.Where(digit))) {
    entry.units = ConjugatesOf(grid, digit);
    entry.places = grid.Where(digit);
  }
  return entry.units;
}

}  // namespace morva
