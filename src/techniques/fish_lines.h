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
/// lines and, for a finned fish, the stack of its fins (of the cover's kind). Whether there is
/// one is said by `FishFound::sizes`.
struct FishHit {
  unsigned base = 0;
  unsigned cover = 0;
  int stack = 0;
};
using FishHits = std::array<FishHit, 3>;  // sizes 2, 3, 4

/// The lines a walk over sets of base lines takes, in increasing order: as bits, their places,
/// and the same in the bits of their band (9 a band); and which of them a set must take one of.
struct BaseLines {
  std::array<unsigned, 9> bit{};
  std::array<unsigned, 9> places{};
  std::array<unsigned, 9> banded{};
  int count = 0;
  unsigned required = 0;
  int last = -1;  // the last of them in `required`

  // Where the lines after a set end: a set without a required line must take one, at or
  // before the last.
  int End(unsigned set) const { return (set & required) != 0 ? count : last + 1; }
};

/// The sets of `size` lines that grow set (of size - 1 lines, its places `cover` and `bands`)
/// by a line from `from` on, each visited and grown in turn; true once nothing is sought. One
/// loop a size, inlined into the next: a call per set cost more than its set.
template <int Size, typename Search>
[[gnu::always_inline]] inline bool GrowBase(const BaseLines& lines, Search& search, int from,
                                            unsigned set, unsigned cover, unsigned bands) {
  for (int i = from, end = lines.End(set); i < end; ++i) {
    const auto at = static_cast<std::size_t>(i);
    const unsigned grown = set | lines.bit[at];
    const unsigned wider = cover | lines.places[at];
    const unsigned banded = bands | lines.banded[at];
    if (search.Hopeless(wider)) continue;
    if constexpr (Size >= 2) {
      if (search.Visit(Size, grown, wider, banded)) return true;
      // No more sets of this size sought: none of its siblings is of use.
      if (search.Largest() < Size) break;
    }
    if constexpr (Size < 4) {
      if (search.Largest() > Size &&
          GrowBase<Size + 1>(lines, search, i + 1, grown, wider, banded)) {
        return true;
      }
    }
  }
  return false;
}

/// What a walk over sets of base lines asks of its searches: `Hopeless(cover)`, whether a
/// set with these places can grow into no fish still sought; `Visit(size, base, cover,
/// bands)`, the test of a set, true once nothing more is sought; `Largest()`, the largest
/// size still sought (0 for none).
///
/// Calls Visit for every set of 2 to 4 base lines of at least two places each, at least one
/// of them in `required`, in increasing order of the lines, so that the sets of each size come
/// in the order a search of that size alone takes them; cover is the union of their places,
/// and bands that of each band's lines (bits 9b to 9b + 8 for band b). A set whose union is
/// hopeless is not extended: the union only grows.
template <typename Search>
void ForEachBase(const FishLines& lines, unsigned required, Search& search) {
  BaseLines base;
  for (int l = 0; l < 9; ++l) {
    const unsigned p = lines.places[static_cast<std::size_t>(l)];
    // A line hopeless on its own is so in every set. Each line is written, and counted only if
    // it is kept, without a branch: which are kept varies from search to search.
    const bool keep = PlaceCount(p) >= 2 && !search.Hopeless(p);
    const auto n = static_cast<std::size_t>(base.count);
    base.bit[n] = 1u << l;
    base.places[n] = p;
    base.banded[n] = p << (9 * (l / 3));
    base.last = keep && (required >> l & 1u) != 0 ? base.count : base.last;
    base.count += keep ? 1 : 0;
  }
  base.required = required;
  if (base.last >= 0 && (required & (required - 1)) == 0) {
    // One line to take: the sets that hold it are grown from it over the other lines, in the
    // same order (sets of one size that share a line come in the order of the rest of them).
    const auto r = static_cast<std::size_t>(base.last);
    BaseLines others;
    for (std::size_t n = 0; n < static_cast<std::size_t>(base.count); ++n) {
      if (n == r) continue;
      const auto m = static_cast<std::size_t>(others.count++);
      others.bit[m] = base.bit[n];
      others.places[m] = base.places[n];
      others.banded[m] = base.banded[n];
    }
    others.required = required;
    GrowBase<2>(others, search, 0, base.bit[r], base.places[r], base.banded[r]);
    return;
  }
  GrowBase<1>(base, search, 0, 0, 0, 0);
}

/// Whether these base lines, their places `cover`, are a fish of `size` that removes
/// something: as many cover lines as base lines, and a line outside the base that holds the
/// digit in a cover line.
inline bool PlainFish(const FishLines& lines, int size, unsigned base, unsigned cover) {
  if (PlaceCount(cover) != size) return false;
  unsigned holders = 0;
  for (unsigned c = cover; c != 0; c &= c - 1) {
    holders |= lines.holders[static_cast<std::size_t>(std::countr_zero(c))];
  }
  return (holders & ~base) != 0;
}

/// The first fish and finned fish of each size of one digit and kind of base line: bit
/// size - 2 of `sizes` for a fish of that size in `plain`, bit size + 1 for a finned one in
/// `finned` (the hits of the sizes without a bit say nothing).
struct FishFound {
  static constexpr unsigned kPlainSizes = 0b000111u;
  static constexpr unsigned kFinnedSizes = 0b111000u;
  unsigned sizes = 0;
  FishHits plain{};
  FishHits finned{};
};

/// Both searches in one walk (they walk the same sets): the first fish of each size among the
/// sets with a line in `requiredPlain`, and the first finned fish of each size among those
/// with a line in `requiredFinned`, into `found` (none found on entry: `sizes` 0).
void SearchFishAndFinnedFish(const FishLines& lines, unsigned requiredPlain,
                             unsigned requiredFinned, FishFound& found);

/// What the fish and finned fish searches found last, per digit and kind of base line: the
/// digit's places then and the first fish of each size. A search is decided by the digit's
/// places alone, so while they are as they were its answer is known. The stage runs again
/// from the first fish after every change, and a change seldom touches every digit, so most
/// searches need not run again; and when a search found nothing and the places have since
/// only lost some (in a solve they are only ever lost), only sets of base lines with a line
/// that lost places are tried: any other set failed then and fails again, its own places the
/// same and the other lines, where a fish removes, holding no more than they did.
///
/// The key is the places themselves, not a board or its change counts, so an entry can never
/// be stale: another board, a restored trial or a look-ahead copy at worst searches again.
/// Each thread keeps its own (`TheFishMemo`).
class FishMemo {
 public:
  static constexpr std::size_t kPlain = 0;
  static constexpr std::size_t kFinned = 1;

  /// A fish found: its digit, kind of base line and base and cover lines.
  struct Found {
    int digit = 0;
    bool rows = true;
    FishHit hit;
  };

  /// The first fish (`kind` kPlain) or finned fish (kFinned) of `size` in the stage's order
  /// (digits 1 to 9, base rows before base columns), if any. The stage asks for each size in
  /// turn of the same grid, so what the digits gave is kept for the grid as a whole too, and
  /// a second size costs one comparison of the grid's places.
  std::optional<Found> First(const CandidateGrid& grid, std::size_t kind, int size) {
    if (grid.where != key_) {
      key_ = grid.where;
      scanned_ = 0;
      unknown_ = FishFound::kPlainSizes | FishFound::kFinnedSizes;
    }
    const auto n = static_cast<std::size_t>(size - 2);
    const unsigned wanted = 1u << (3 * kind + n);
    while ((unknown_ & wanted) != 0 && scanned_ < 18) {
      const int e = scanned_++;
      const unsigned sizes = HitsOf(grid, e).sizes;
      // Most digits have no fish at all: one test for them.
      for (unsigned fresh = sizes & unknown_; fresh != 0; fresh &= fresh - 1) {
        first_[static_cast<std::size_t>(std::countr_zero(fresh))] = e;
      }
      unknown_ &= ~sizes;
    }
    if ((unknown_ & wanted) != 0) return std::nullopt;
    const int e = first_[3 * kind + n];
    const FishFound& found = entries_[static_cast<std::size_t>(e)].found;
    return Found{e / 2 + 1, e % 2 == 0, (kind == kPlain ? found.plain : found.finned)[n]};
  }

 private:
  // The first fish and finned fish of each size of entry e's digit and kind of line: digit
  // e / 2 + 1, base rows for e even.
  const FishFound& HitsOf(const CandidateGrid& grid, int e) {
    Entry& entry = entries_[static_cast<std::size_t>(e)];
    const int digit = e / 2 + 1;
    const CellSet& places = grid.Where(digit);
    if (places == entry.places) return entry.found;
    unsigned requiredPlain = 0x1FFu;
    unsigned requiredFinned = 0x1FFu;
    const FishLines lines = FishLinesOf(grid, e % 2 == 0, digit);
    if (places.Without(entry.places).Empty()) {
      unsigned lost = 0;
      for (std::size_t l = 0; l < 9; ++l) {
        lost |= static_cast<unsigned>(lines.places[l] != entry.lines[l]) << l;
      }
      if ((entry.found.sizes & FishFound::kPlainSizes) == 0) requiredPlain = lost;
      if ((entry.found.sizes & FishFound::kFinnedSizes) == 0) requiredFinned = lost;
    }
    entry.found.sizes = 0;
    SearchFishAndFinnedFish(lines, requiredPlain, requiredFinned, entry.found);
    entry.places = places;
    entry.lines = lines.places;
    return entry.found;
  }

  // No places at all are where every entry starts: with none there is no fish.
  struct Entry {
    CellSet places;
    std::array<std::uint16_t, 9> lines{};  // the same, a mask per base line
    FishFound found{};
  };
  std::array<Entry, 18> entries_{};
  // The grid's places when the entries were last read in order, how many were, the kinds and
  // sizes (bits as in `FishFound::sizes`) none of them had, and for the others the first
  // entry with one.
  std::array<CellSet, 10> key_{};
  int scanned_ = 0;
  unsigned unknown_ = FishFound::kPlainSizes | FishFound::kFinnedSizes;
  std::array<int, 6> first_{};
};

/// This thread's memo, shared by the fish and the finned fish.
inline FishMemo& TheFishMemo() {
  thread_local FishMemo memo;
  return memo;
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
