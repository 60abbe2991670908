#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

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

/// Calls visit(size, base, cover, bands) for every set of 2 to 4 base lines of at least two
/// places each, at least one of them in `required`, in increasing order of the lines, so that
/// the sets of each size come in the order a search of that size alone takes them; cover is
/// the union of their places, and bands that of each band's lines (bits 9b to 9b + 8 for band
/// b). Once visit returns true (the first fish of that size) no more sets of that size are
/// visited. A set whose union `hopeless` rejects for the largest size still asked for (and so
/// for every smaller one) is not extended: the union only grows. Four nested loops, not a
/// recursion: the walk is most of what a search costs, and a call per set cost more than its
/// set.
template <typename Hopeless, typename Visit>
void ForEachBase(const FishLines& lines, unsigned required, Hopeless&& hopeless, Visit&& visit) {
  std::array<unsigned, 9> bit{};     // the eligible lines, as bits, in increasing order
  std::array<unsigned, 9> places{};  // and their places
  std::array<unsigned, 9> banded{};  // and the same in the bits of their band (9 a band)
  int count = 0;
  for (int l = 0; l < 9; ++l) {
    const unsigned p = lines.places[static_cast<std::size_t>(l)];
    // A line hopeless on its own is so in every set.
    if (PlaceCount(p) >= 2 && !hopeless(p, 4)) {
      bit[static_cast<std::size_t>(count)] = 1u << l;
      banded[static_cast<std::size_t>(count)] = p << (9 * (l / 3));
      places[static_cast<std::size_t>(count++)] = p;
    }
  }
  // A set without a required line must still take one: one at or before the last.
  int last = count - 1;
  while (last >= 0 && (bit[static_cast<std::size_t>(last)] & required) == 0) --last;
  const auto end = [&](unsigned set) { return (set & required) != 0 ? count : last + 1; };
  unsigned left = 0b11100u;  // the sizes still asked for, bit n for size n
  int largest = 4;
  // Visits a set of `size` lines if it is asked for; true once no size is left.
  const auto offer = [&](int size, unsigned set, unsigned cover, unsigned bands) {
    if ((set & required) != 0 && (left >> size & 1u) != 0 && visit(size, set, cover, bands)) {
      left &= ~(1u << size);
      largest = left == 0 ? 0 : 31 - std::countl_zero(left);
    }
    return left == 0;
  };
  const auto at = [](const std::array<unsigned, 9>& a, int i) {
    return a[static_cast<std::size_t>(i)];
  };
  for (int i = 0; i <= last; ++i) {
    const unsigned set1 = at(bit, i);
    const unsigned cover1 = at(places, i);
    const unsigned bands1 = at(banded, i);
    if (hopeless(cover1, largest)) continue;
    for (int j = i + 1, end2 = end(set1); j < end2; ++j) {
      const unsigned set2 = set1 | at(bit, j);
      const unsigned cover2 = cover1 | at(places, j);
      const unsigned bands2 = bands1 | at(banded, j);
      if (hopeless(cover2, largest)) continue;
      if (offer(2, set2, cover2, bands2)) return;
      if (largest <= 2) continue;
      for (int k = j + 1, end3 = end(set2); k < end3; ++k) {
        const unsigned set3 = set2 | at(bit, k);
        const unsigned cover3 = cover2 | at(places, k);
        const unsigned bands3 = bands2 | at(banded, k);
        if (hopeless(cover3, largest)) continue;
        if (offer(3, set3, cover3, bands3)) return;
        if (largest <= 3) continue;
        for (int m = k + 1, end4 = end(set3); m < end4; ++m) {
          const unsigned set4 = set3 | at(bit, m);
          const unsigned cover4 = cover3 | at(places, m);
          const unsigned bands4 = bands3 | at(banded, m);
          if (hopeless(cover4, largest)) continue;
          if (offer(4, set4, cover4, bands4)) return;
          if (largest < 4) break;
        }
      }
    }
  }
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
  /// A fish found: its digit, kind of base line and base and cover lines.
  struct Found {
    int digit = 0;
    bool rows = true;
    FishHit hit;
  };

  /// The first fish of `size` in the stage's order (digits 1 to 9, base rows before base
  /// columns), if any; `search(lines, required, hits)` fills `hits` (all not found on entry)
  /// from the sets with a line in `required`. The stage asks for each size in turn of the
  /// same grid, so what the digits gave is kept for the grid as a whole too, and a second
  /// size costs one comparison of the grid's places.
  template <typename Search>
  std::optional<Found> First(const CandidateGrid& grid, int size, Search&& search) {
    if (grid.where != key_) {
      key_ = grid.where;
      scanned_ = 0;
      first_ = {-1, -1, -1};
    }
    const auto n = static_cast<std::size_t>(size - 2);
    while (first_[n] < 0 && scanned_ < 18) {
      const int e = scanned_++;
      const FishHits& hits = HitsOf(grid, e / 2 + 1, e % 2 == 0, search);
      for (std::size_t m = 0; m < 3; ++m) {
        if (hits[m].found && first_[m] < 0) first_[m] = e;
      }
    }
    if (first_[n] < 0) return std::nullopt;
    const Entry& entry = entries_[static_cast<std::size_t>(first_[n])];
    return Found{first_[n] / 2 + 1, first_[n] % 2 == 0, entry.hits[n]};
  }

 private:
  // The first fish of each size of the digit's lines of this kind.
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

  // No places at all are where every entry starts: with none there is no fish.
  struct Entry {
    CellSet places;
    FishHits hits{};
  };
  std::array<Entry, 18> entries_{};
  // The grid's places when the entries were last read in order, how many were, and the
  // first of them with a fish of each size (-1 for none yet).
  std::array<CellSet, 10> key_{};
  int scanned_ = 0;
  std::array<int, 3> first_{-1, -1, -1};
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
