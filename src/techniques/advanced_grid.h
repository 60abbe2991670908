#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "model/board.h"
#include "model/record.h"

namespace morva {

/// A set of the 81 cells, bit i for the cell of index i, in two words.
class CellSet {
 public:
  constexpr CellSet() = default;
  /// Cells 0..63 from bits 0..63 of `lo`, cells 64..80 from bits 0..16 of `hi`.
  static constexpr CellSet FromWords(std::uint64_t lo, std::uint64_t hi) {
    return {lo, hi & 0x1FFFFu};
  }

  // Without a branch on the word: which cells a search tests follows no pattern a
  // predictor could learn.
  constexpr void Set(int i) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    lo_ |= i < 64 ? bit : 0;
    hi_ |= i < 64 ? 0 : bit;
  }
  constexpr void Reset(int i) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    lo_ &= ~(i < 64 ? bit : 0);
    hi_ &= ~(i < 64 ? 0 : bit);
  }
  constexpr bool Test(int i) const { return ((i < 64 ? lo_ : hi_) >> (i & 63) & 1u) != 0; }
  constexpr bool Empty() const { return (lo_ | hi_) == 0; }
  constexpr int Count() const { return Bits(lo_) + Bits(hi_); }
  /// The lowest cell of the set; 81 for an empty set.
  constexpr int First() const {
    // Bit 17 of the high word stands for 81.
    return lo_ != 0 ? std::countr_zero(lo_) : 64 + std::countr_zero(hi_ | std::uint64_t{1} << 17);
  }
  constexpr CellSet operator&(const CellSet& o) const { return {lo_ & o.lo_, hi_ & o.hi_}; }
  constexpr CellSet operator|(const CellSet& o) const { return {lo_ | o.lo_, hi_ | o.hi_}; }
  constexpr CellSet Without(const CellSet& o) const { return {lo_ & ~o.lo_, hi_ & ~o.hi_}; }
  constexpr CellSet& operator&=(const CellSet& o) { return *this = *this & o; }
  constexpr CellSet& operator|=(const CellSet& o) { return *this = *this | o; }
  friend constexpr bool operator==(const CellSet&, const CellSet&) = default;

  /// Calls f(cell) for every cell of the set in increasing order.
  template <typename F>
  void ForEach(F&& f) const {
    // One loop over both words, so that only its end is a branch to predict: the cells in
    // a 128-bit word, the lowest taken off by a borrow across the words.
    __extension__ using Word = unsigned __int128;
    for (Word w = Word{hi_} << 64 | lo_; w != 0; w &= w - 1) {
      const auto lo = static_cast<std::uint64_t>(w);
      f(lo != 0 ? std::countr_zero(lo)
                : 64 + std::countr_zero(static_cast<std::uint64_t>(w >> 64)));
    }
  }

 private:
  constexpr CellSet(std::uint64_t lo, std::uint64_t hi) : lo_(lo), hi_(hi) {}
  // Without a population-count instruction in the baseline instruction set std::popcount
  // is a library call; the usual sum of bit fields is a few instructions.
  static constexpr int Bits(std::uint64_t w) {
    w = w - ((w >> 1) & 0x5555555555555555ull);
    w = (w & 0x3333333333333333ull) + ((w >> 2) & 0x3333333333333333ull);
    w = (w + (w >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((w * 0x0101010101010101ull) >> 56);
  }
  std::uint64_t lo_ = 0;
  std::uint64_t hi_ = 0;
};

/// The geometry the advanced techniques share: units (rows 0..8, columns 9..17, blocks
/// 18..26) as cell lists and sets, and every cell's peers.
struct Geometry {
  std::array<std::array<std::uint8_t, 9>, 27> unitCells{};
  std::array<CellSet, 27> unitSet{};
  std::array<CellSet, 81> peers{};
};
/// Built at compile time, so that every look-up is one load (no guard of a local static).
inline constexpr Geometry kGeometry = [] {
  Geometry g;
  for (int i = 0; i < 9; ++i) {
    for (int k = 0; k < 9; ++k) {
      const int row = 9 * i + k;
      const int column = i + 9 * k;
      const int block = (i / 3) * 27 + (i % 3) * 3 + (k / 3) * 9 + k % 3;
      g.unitCells[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(row);
      g.unitCells[static_cast<std::size_t>(9 + i)][static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(column);
      g.unitCells[static_cast<std::size_t>(18 + i)][static_cast<std::size_t>(k)] =
          static_cast<std::uint8_t>(block);
    }
  }
  for (std::size_t u = 0; u < 27; ++u) {
    for (const std::uint8_t cell : g.unitCells[u]) g.unitSet[u].Set(cell);
  }
  for (int cell = 0; cell < 81; ++cell) {
    const auto unit = [&g](int u) { return g.unitSet[static_cast<std::size_t>(u)]; };
    CellSet peers = unit(RowOf(cell)) | unit(9 + ColumnOf(cell)) | unit(18 + BlockOf(cell));
    peers.Reset(cell);
    g.peers[static_cast<std::size_t>(cell)] = peers;
  }
  return g;
}();
inline const Geometry& TheGeometry() { return kGeometry; }

// RowOf, ColumnOf and BlockOf of a cell: model/grid.h.
inline bool Sees(int a, int b) {
  return a != b && TheGeometry().peers[static_cast<std::size_t>(a)].Test(b);
}
inline const CellSet& Peers(int cell) {
  return TheGeometry().peers[static_cast<std::size_t>(cell)];
}
inline const CellSet& UnitSet(int u) { return TheGeometry().unitSet[static_cast<std::size_t>(u)]; }
inline int UnitCell(int u, int k) {
  return TheGeometry().unitCells[static_cast<std::size_t>(u)][static_cast<std::size_t>(k)];
}

/// What the advanced techniques read: the candidates of every unsolved cell (bit d for
/// digit d, 0 for a solved cell) and, per digit, the unsolved cells that may hold it.
struct CandidateGrid {
  std::array<unsigned, 81> candidates{};
  std::array<CellSet, 10> where{};
  /// The same places per digit and line, as the fish read them: bit c of rows[d][r] for
  /// column c of row r, bit r of columns[d][c] for row r of column c.
  std::array<std::array<std::uint16_t, 9>, 10> rows{};
  std::array<std::array<std::uint16_t, 9>, 10> columns{};
  /// The cells with exactly two candidates, where the wings and rectangles start, and those
  /// with exactly three (an XYZ-Wing's pivot).
  CellSet pairs;
  CellSet triples;

  unsigned Of(int cell) const { return candidates[static_cast<std::size_t>(cell)]; }
  const CellSet& Where(int digit) const { return where[static_cast<std::size_t>(digit)]; }
  bool Has(int cell, int digit) const { return (Of(cell) >> digit & 1u) != 0; }
  int CountOf(int cell) const { return static_cast<int>(CountBits(Of(cell))); }
};

/// All 81 cells.
inline constexpr CellSet kCells = CellSet::FromWords(~std::uint64_t{0}, 0x1FFFFu);
/// The cells 0 .. n - 1, for n in 0..81.
inline constexpr CellSet CellsBelow(int n) {
  return n >= 64 ? CellSet::FromWords(~std::uint64_t{0}, (std::uint64_t{1} << (n - 64)) - 1)
                 : CellSet::FromWords((std::uint64_t{1} << n) - 1, 0);
}

/// For a search whose patterns rest on the candidates of a few cells (a wing's pivot and
/// wings, a rectangle's corners) and remove only what the grid still holds, taken in the
/// order of a first cell (a position 0..80): the places of every digit when it last ran, and
/// the position below which it found nothing then (81 when it found nothing at all). On a
/// grid that holds no candidate the remembered one did not (in a solve candidates are only
/// ever lost), a pattern below that position whose cells all kept their candidates was there
/// then, with no more to remove, and removed nothing: there only patterns with a cell that
/// lost some need looking at. The stage runs again from the first fish after every change,
/// so most of these searches would otherwise repeat themselves.
///
/// The key is the places themselves, so an entry is never stale: another board, a restored
/// trial or a look-ahead copy at worst searches everything again. Each thread keeps its own
/// (the searches hold them as `thread_local`). No places at all are where it starts: then
/// every grid has gained some, unless it is empty and holds no pattern.
///
/// The places themselves are kept once per thread for all the searches, as the last few
/// grids they were asked about, each numbered; a search keeps the number of its grid. The
/// searches run one after another on one grid, so what changed since the grid before is
/// worked out once for all of them.
class QuietGrid {
 public:
  /// What changed from one grid to another: the cells that lost candidates (`fresh`), per
  /// digit the places lost, and every cell that sees a two-digit cell of `fresh`.
  struct Changes {
    CellSet fresh;
    std::array<CellSet, 10> lost;
    CellSet nearFreshPairs;
  };
  /// What a search on the grid must look at: a pattern at a position outside `settled`, or
  /// one with a cell in `fresh` (that lost candidates since), or resting on a unit that lost
  /// places of a digit (`lost`, per digit). Valid until the next search asks.
  struct Scope {
    CellSet settled;
    const Changes& changes;
    std::uint64_t grid;
    const CellSet& fresh = changes.fresh;
    const std::array<CellSet, 10>& lost = changes.lost;
  };
  Scope ScopeOf(const CandidateGrid& grid) const {
    Kept& kept = TheKept();
    // Whether the grid is the last one kept, in one test: the places that differ.
    const std::array<CellSet, 10>& last = kept.where[kept.latest % kKept];
    CellSet differ;
    for (std::size_t d = 1; d <= 9; ++d) {
      differ |= grid.where[d].Without(last[d]) | last[d].Without(grid.where[d]);
    }
    if (kept.latest == 0 || !differ.Empty()) {
      ++kept.latest;
      kept.where[kept.latest % kKept] = grid.where;
      kept.from = 0;
    }
    const std::uint64_t now = kept.latest;
    if (grid_ == now) return {settled_, kNothing, now};
    // Never asked, or asked about a grid no longer kept: everything is looked at.
    if (grid_ == 0 || now - grid_ >= kKept) return {CellSet(), kEverything, now};
    if (kept.from != grid_) {
      kept.from = grid_;
      const std::array<CellSet, 10>& was = kept.where[grid_ % kKept];
      CellSet gained;
      CellSet fresh;
      for (std::size_t d = 1; d <= 9; ++d) {
        gained |= grid.where[d].Without(was[d]);
        const CellSet lost = was[d].Without(grid.where[d]);
        kept.changes.lost[d] = lost;
        fresh |= lost;
      }
      kept.gained = !gained.Empty();
      CellSet near;
      (fresh & grid.pairs).ForEach([&near](int cell) {
        near |= kGeometry.peers[static_cast<std::size_t>(cell)];
      });
      kept.changes.fresh = fresh;
      kept.changes.nearFreshPairs = near;
    }
    if (kept.gained) return {CellSet(), kEverything, now};
    return {settled_, kept.changes, now};
  }
  /// The search ran on the grid of `scope` and found nothing at positions below `upTo` (81:
  /// nothing).
  void Remember(const Scope& scope, int upTo) {
    grid_ = scope.grid;
    settled_ = CellsBelow(upTo);
  }

 private:
  static constexpr std::uint64_t kKept = 8;
  struct Kept {
    std::array<std::array<CellSet, 10>, kKept> where{};
    std::uint64_t latest = 0;  // the number of the last grid; 0: none yet
    std::uint64_t from = 0;    // `changes` are from this grid to the last one; 0: none
    bool gained = false;
    Changes changes;
  };
  static Kept& TheKept() {
    thread_local Kept kept;
    return kept;
  }
  static constexpr Changes kNothing{};
  static constexpr Changes kEverything = [] {
    Changes all;
    all.fresh = kCells;
    all.lost.fill(kCells);
    all.nearFreshPairs = kCells;
    return all;
  }();

  std::uint64_t grid_ = 0;  // the number of the grid it last ran on; 0: never
  CellSet settled_;
};

/// The grid of the board as it stands. A digit already answered in a peer is left out: the
/// used-digit elimination has removed it by the time the stage runs, and no pattern may rest
/// on it.
CandidateGrid GridOf(const Board& board);

/// An elimination found by an advanced technique: its record and, per cell, the digits to
/// remove (bit d for digit d).
struct Finding {
  Record record;
  std::array<unsigned, 81> removals{};

  bool Any() const {
    for (const unsigned r : removals) {
      if (r != 0) return true;
    }
    return false;
  }
  /// Removes `digit` from every cell of `cells` that holds it in `grid`; true if any.
  bool RemoveFrom(const CandidateGrid& grid, const CellSet& cells, int digit) {
    bool any = false;
    (cells & grid.Where(digit)).ForEach([&](int cell) {
      removals[static_cast<std::size_t>(cell)] |= 1u << digit;
      any = true;
    });
    return any;
  }
};

/// The cells that see every cell of `cells` (none of `cells` themselves: no cell is its own
/// peer).
inline CellSet CommonPeers(std::initializer_list<int> cells) {
  if (cells.size() == 0) return {};
  CellSet common = kCells;
  for (const int cell : cells) common &= Peers(cell);
  return common;
}

}  // namespace morva
