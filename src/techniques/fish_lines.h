#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/digit_set.h"
#include "techniques/advanced_grid.h"

namespace morva {

/// The places of one digit in every line of one kind, as 9-bit masks over the other kind
/// (the grid's own lines, not a copy).
struct FishLines {
  bool rows = true;
  const std::array<std::uint16_t, 9>& places;
};

inline FishLines FishLinesOf(const CandidateGrid& grid, bool rows, int digit) {
  const auto d = static_cast<std::size_t>(digit);
  return {rows, rows ? grid.rows[d] : grid.columns[d]};
}

/// Where each fish search (one size, digit and kind of base line) last found nothing: the
/// digit's places then. The stage runs again from the first fish after every change, and a
/// change seldom touches every digit or every line, so most searches need not run in full: a
/// set of base lines whose places are as they were failed then and fails again, as long as no
/// line has gained a place (what a fish removes lies in the other lines, and those hold no
/// more than they did). In a solve places are only ever lost.
///
/// The key is the places themselves, not a board or its change counts, so an entry can never
/// be stale: another board, a restored trial or a look-ahead copy at worst runs a search in
/// full. Each thread keeps its own (the searches hold them as `thread_local`).
template <std::size_t N>
class QuietFish {
 public:
  /// The lines of which a set of base lines must hold at least one to be worth trying: none
  /// when the places are as they were, those that lost places when none gained any, else all.
  unsigned LinesToTry(std::size_t search, const CellSet& places, bool rows) const {
    const CellSet& then = places_[search];
    if (places == then) return 0;
    if (!places.Without(then).Empty()) return 0x1FFu;
    unsigned changed = 0;
    then.Without(places).ForEach(
        [&](int cell) { changed |= 1u << (rows ? RowOf(cell) : ColumnOf(cell)); });
    return changed;
  }
  void Remember(std::size_t search, const CellSet& places) { places_[search] = places; }

 private:
  // No places at all are where every search starts: with none there is no fish.
  std::array<CellSet, N> places_{};
};

/// The search of one size 2..4, digit and kind of base line, for a QuietFish of 54.
inline std::size_t FishSearch(int size, int digit, bool rows) {
  return static_cast<std::size_t>(((size - 2) * 9 + digit - 1) * 2 + (rows ? 0 : 1));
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
/// lines, each of whose places `takes` accepts, at least one of them in `required`; cover is
/// the union of their places. A partial set whose union `hopeless` rejects is not extended
/// (the union only grows). Stops as soon as visit returns true.
template <typename Takes, typename Hopeless, typename Visit>
bool ForEachBase(const FishLines& lines, int size, unsigned required, Takes&& takes,
                 Hopeless&& hopeless, Visit&& visit) {
  std::array<int, 9> eligible{};
  int count = 0;
  for (int l = 0; l < 9; ++l) {
    if (takes(lines.places[static_cast<std::size_t>(l)])) {
      eligible[static_cast<std::size_t>(count++)] = l;
    }
  }
  // requiredFrom[i]: the required lines among eligible[i..].
  std::array<unsigned, 10> requiredFrom{};
  for (int i = count - 1; i >= 0; --i) {
    const unsigned line = 1u << eligible[static_cast<std::size_t>(i)];
    requiredFrom[static_cast<std::size_t>(i)] =
        requiredFrom[static_cast<std::size_t>(i + 1)] | (line & required);
  }
  // Depth-first over combinations in increasing order.
  auto walk = [&](auto&& self, int depth, int from, unsigned base, unsigned cover) -> bool {
    if (depth == size) return visit(base, cover);
    for (int i = from; i <= count - (size - depth); ++i) {
      // Without a required line so far, one must still come.
      if ((base & required) == 0 && requiredFrom[static_cast<std::size_t>(i)] == 0) break;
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
