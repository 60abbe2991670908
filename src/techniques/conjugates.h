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
  /// The same units as a set: bit u for unit u.
  std::uint32_t mask = 0;
};

/// A block's places of a digit from its band's three rows side by side (bits 9i .. 9i + 8 for
/// row i of the band), bit 3i + j for row i, column j of the block.
inline unsigned BlockPlaces(unsigned bandRows, int stack) {
  const unsigned x = bandRows >> (3 * stack);
  return (x & 7u) | (x >> 6 & 0x38u) | (x >> 12 & 0x1C0u);
}
inline unsigned BandRows(const std::array<std::uint16_t, 9>& rows, int band) {
  const auto r = static_cast<std::size_t>(3 * band);
  return unsigned{rows[r]} | unsigned{rows[r + 1]} << 9 | unsigned{rows[r + 2]} << 18;
}

/// The units that hold the digit in exactly two cells, bit u for unit u: a count a unit,
/// without a branch.
inline std::uint32_t ConjugateMask(const CandidateGrid& grid, int digit) {
  const auto& rows = grid.rows[static_cast<std::size_t>(digit)];
  const auto& columns = grid.columns[static_cast<std::size_t>(digit)];
  std::uint32_t mask = 0;
#pragma GCC unroll 9
  for (int k = 0; k < 9; ++k) {
    const auto i = static_cast<std::size_t>(k);
    mask |= std::uint32_t{PlaceCount(rows[i]) == 2} << k;
    mask |= std::uint32_t{PlaceCount(columns[i]) == 2} << (9 + k);
  }
#pragma GCC unroll 3
  for (int band = 0; band < 3; ++band) {
    const unsigned lines = BandRows(rows, band);
#pragma GCC unroll 3
    for (int stack = 0; stack < 3; ++stack) {
      mask |= std::uint32_t{PlaceCount(BlockPlaces(lines, stack)) == 2} << (18 + 3 * band + stack);
    }
  }
  return mask;
}

/// Read from the grid's lines of the digit: the units' set, then the two cells of each.
inline ConjugateUnits ConjugatesOf(const CandidateGrid& grid, int digit) {
  const auto& rows = grid.rows[static_cast<std::size_t>(digit)];
  const auto& columns = grid.columns[static_cast<std::size_t>(digit)];
  ConjugateUnits conjugates;
  conjugates.mask = ConjugateMask(grid, digit);
  const auto low = [](unsigned places) { return std::countr_zero(places); };
  const auto high = [](unsigned places) { return std::countr_zero(places & (places - 1)); };
  // Bit 3i + j of a block's places is row i, column j of the block: 9i + j cells from its
  // corner.
  const auto inBlock = [](int place) { return place / 3 * 9 + place % 3; };
  for (std::uint32_t m = conjugates.mask; m != 0; m &= m - 1) {
    const int u = std::countr_zero(m);
    int first = 0;
    int second = 0;
    if (u < 9) {
      const unsigned places = rows[static_cast<std::size_t>(u)];
      first = 9 * u + low(places);
      second = 9 * u + high(places);
    } else if (u < 18) {
      const int c = u - 9;
      const unsigned places = columns[static_cast<std::size_t>(c)];
      first = 9 * low(places) + c;
      second = 9 * high(places) + c;
    } else {
      const int band = (u - 18) / 3;
      const int stack = (u - 18) % 3;
      const unsigned places = BlockPlaces(BandRows(rows, band), stack);
      const int corner = 27 * band + 3 * stack;
      first = corner + inBlock(low(places));
      second = corner + inBlock(high(places));
    }
    conjugates.units[static_cast<std::size_t>(conjugates.count++)] = {
        static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(first),
        static_cast<std::uint8_t>(second)};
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
