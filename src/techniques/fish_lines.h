#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/digit_set.h"
#include "techniques/advanced_grid.h"

namespace morva {

/// The places of one digit in every line of one kind, as 9-bit masks over the other kind.
struct FishLines {
  bool rows = true;
  std::array<unsigned, 9> places{};
};

inline FishLines FishLinesOf(const CandidateGrid& grid, bool rows, int digit) {
  FishLines lines;
  lines.rows = rows;
  grid.Where(digit).ForEach([&](int cell) {
    const int line = rows ? RowOf(cell) : ColumnOf(cell);
    const int cross = rows ? ColumnOf(cell) : RowOf(cell);
    lines.places[static_cast<std::size_t>(line)] |= 1u << cross;
  });
  return lines;
}

/// The number of places in a 9-bit mask, by table: without a population-count instruction
/// in the baseline instruction set a count is a library call, and the fish count often.
inline int PlaceCount(unsigned places) {
  static constexpr std::array<std::uint8_t, 512> kCounts = [] {
    std::array<std::uint8_t, 512> counts{};
    for (unsigned x = 1; x < 512; ++x) {
      counts[x] = static_cast<std::uint8_t>(counts[x & (x - 1)] + 1);
    }
    return counts;
  }();
  return kCounts[places & 0x1FFu];
}

/// Calls visit(base, cover) for every set of `size` base lines, in increasing order of the
/// lines, each with `minPlaces` to `maxPlaces` places; cover is the union of their places.
/// A partial set whose union `hopeless` rejects is not extended (the union only grows).
/// Stops as soon as visit returns true.
template <typename Hopeless, typename Visit>
bool ForEachBase(const FishLines& lines, int size, int minPlaces, int maxPlaces,
                 Hopeless&& hopeless, Visit&& visit) {
  std::array<int, 9> eligible{};
  int count = 0;
  for (int l = 0; l < 9; ++l) {
    const int n = PlaceCount(lines.places[static_cast<std::size_t>(l)]);
    if (n >= minPlaces && n <= maxPlaces) eligible[static_cast<std::size_t>(count++)] = l;
  }
  // Depth-first over combinations in increasing order.
  auto walk = [&](auto&& self, int depth, int from, unsigned base, unsigned cover) -> bool {
    if (depth == size) return visit(base, cover);
    for (int i = from; i < count; ++i) {
      const int line = eligible[static_cast<std::size_t>(i)];
      const unsigned wider = cover | lines.places[static_cast<std::size_t>(line)];
      if (hopeless(wider)) continue;
      if (self(self, depth + 1, i + 1, base | 1u << line, wider)) return true;
    }
    return false;
  };
  return walk(walk, 0, 0, 0u, 0u);
}

inline Record FishRecord(RecordKind kind, bool rows, int digit, int size, unsigned base,
                         unsigned cover) {
  Record record = MakeRecord(kind);
  record.unitKind = LineKind(rows);
  record.digit = static_cast<std::uint8_t>(digit);
  record.places = static_cast<std::uint16_t>(base);
  record.number = cover;
  record.p[0] = static_cast<std::uint8_t>(size);
  return record;
}

}  // namespace morva
