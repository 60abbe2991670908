#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/digit_set.h"
#include "techniques/advanced_grid.h"

namespace morva {

/// The places of one digit in every line of one kind, as 9-bit masks over the other kind, and
/// the same seen from the other kind: for each of its lines, the lines of this kind that hold
/// the digit there (the grid's own lines, not a copy).
struct FishLines {
  bool rows = true;
  const std::array<std::uint16_t, 9>& places;
  const std::array<std::uint16_t, 9>& holders;
};

inline FishLines FishLinesOf(const CandidateGrid& grid, bool rows, int digit) {
  const auto d = static_cast<std::size_t>(digit);
  return rows ? FishLines{true, grid.rows[d], grid.columns[d]}
              : FishLines{false, grid.columns[d], grid.rows[d]};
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

/// The first fish of each size 2..4 of one digit and kind of base line: its base and cover
/// lines and, for a finned fish, the stack of its fins (of the cover's kind).
struct FishHit {
  bool found = false;
  unsigned base = 0;
  unsigned cover = 0;
  int stack = 0;
};
using FishHits = std::array<FishHit, 3>;  // sizes 2, 3, 4

/// Calls visit(size, base, cover) for every set of 2 to 4 base lines of at least two places
/// each, at least one of them in `required`, in increasing order of the lines, so that the
/// sets of each size come in the order a search of that size alone takes them; cover is the
/// union of their places. Once visit returns true (the first fish of that size) no more sets
/// of that size are visited. A set whose union `hopeless` rejects for the largest size still
/// asked for (and so for every smaller one) is not extended: the union only grows.
template <typename Hopeless, typename Visit>
void ForEachBase(const FishLines& lines, unsigned required, Hopeless&& hopeless, Visit&& visit) {
  std::array<int, 9> eligible{};
  int count = 0;
  for (int l = 0; l < 9; ++l) {
    if (PlaceCount(lines.places[static_cast<std::size_t>(l)]) >= 2) {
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
  unsigned left = 0b11100u;  // the sizes still asked for, bit n for size n
  int largest = 4;
  // Depth-first over combinations in increasing order, each set visited as it is made.
  auto walk = [&](auto&& self, int depth, int from, unsigned base, unsigned cover) -> void {
    for (int i = from; i < count && left != 0; ++i) {
      // Without a required line so far, one must still come.
      if ((base & required) == 0 && requiredFrom[static_cast<std::size_t>(i)] == 0) return;
      const int line = eligible[static_cast<std::size_t>(i)];
      const unsigned set = base | 1u << line;
      const unsigned wider = cover | lines.places[static_cast<std::size_t>(line)];
      if (hopeless(wider, largest)) continue;
      const int size = depth + 1;
      if (size >= 2 && (set & required) != 0 && (left >> size & 1u) != 0 &&
          visit(size, set, wider)) {
        left &= ~(1u << size);
        largest = left == 0 ? 0 : 31 - std::countl_zero(left);
      }
      if (size < largest) self(self, size, i + 1, set, wider);
    }
  };
  walk(walk, 0, 0, 0u, 0u);
}

/// What the fish searches of one kind (plain or finned) found last, per digit and kind of
/// base line: the digit's places then and the first fish of each size. A search is decided by
/// the digit's places alone, so while they are as they were its answer is known. The stage
/// runs again from the first fish after every change, and a change seldom touches every
/// digit, so most searches need not run again; and when one found nothing and the places
/// have since only lost some (in a solve they are only ever lost), only sets of base lines
/// with a line that lost places are tried: any other set failed then and fails again, its
/// own places the same and the other lines, where a fish removes, holding no more than
/// they did.
///
/// The key is the places themselves, not a board or its change counts, so an entry can never
/// be stale: another board, a restored trial or a look-ahead copy at worst searches again.
/// Each thread keeps its own (the searches hold them as `thread_local`).
class FishMemo {
 public:
  /// The first fish of each size of the digit's lines of this kind; `search(lines, required,
  /// hits)` fills `hits` (all not found on entry) from the sets with a line in `required`.
  template <typename Search>
  const FishHits& HitsOf(const CandidateGrid& grid, int digit, bool rows, Search&& search) {
    Entry& entry = entries_[static_cast<std::size_t>(2 * (digit - 1) + (rows ? 0 : 1))];
    const CellSet& places = grid.Where(digit);
    if (places == entry.places) return entry.hits;
    unsigned required = 0x1FFu;
    const bool quiet = !entry.hits[0].found && !entry.hits[1].found && !entry.hits[2].found;
    if (quiet && places.Without(entry.places).Empty()) {
      required = 0;
      entry.places.Without(places).ForEach(
          [&](int cell) { required |= 1u << (rows ? RowOf(cell) : ColumnOf(cell)); });
    }
    entry.hits = {};
    search(FishLinesOf(grid, rows, digit), required, entry.hits);
    entry.places = places;
    return entry.hits;
  }

 private:
  // No places at all are where every entry starts: with none there is no fish.
  struct Entry {
    CellSet places;
    FishHits hits{};
  };
  std::array<Entry, 18> entries_{};
};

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
