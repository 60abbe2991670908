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
  std::array<std::array<std::uint8_t, 3>, 27> units{};  // unit, first cell, second cell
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
  for (int r = 0; r < 9; ++r) {
    const unsigned places = rows[static_cast<std::size_t>(r)];
    if (PlaceCount(places) == 2) add(r, 9 * r + low(places), 9 * r + high(places));
  }
  for (int c = 0; c < 9; ++c) {
    const unsigned places = columns[static_cast<std::size_t>(c)];
    if (PlaceCount(places) == 2) add(9 + c, 9 * low(places) + c, 9 * high(places) + c);
  }
  for (int b = 0; b < 9; ++b) {
    const int band = b / 3;
    const int stack = b % 3;
    unsigned places = 0;  // bit 3i + j for row i, column j of the block
    for (int i = 0; i < 3; ++i) {
      const unsigned row = rows[static_cast<std::size_t>(3 * band + i)];
      places |= (row >> (3 * stack) & 7u) << (3 * i);
    }
    if (PlaceCount(places) != 2) continue;
    const auto cell = [band, stack](int k) { return 9 * (3 * band + k / 3) + 3 * stack + k % 3; };
    add(18 + b, cell(low(places)), cell(high(places)));
  }
  return conjugates;
}

}  // namespace morva
