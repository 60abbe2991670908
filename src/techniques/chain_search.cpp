// The breadth-first search behind X-Chains, XY-Chains and alternating inference chains. A
// chain alternates strong links (if one end is false the other is true) and weak links (if
// one end is true the other is false); starting and ending with a strong link, one of its
// two ends is true. A search runs from each start as "the start is false", so a node
// reached over a strong link after an odd number of links is true.
//
// The chain taken is the shortest, from the earliest start, as that search traces it. So
// the stage does not search from every candidate: it measures every start at once, a
// level at a time, in sets of starts (bit i for start i) per node, finds the shortest
// length and its first start, and runs the search from that start alone. The strong links
// are found once for the three kinds, nothing is allocated, and only the chain taken gets
// its finding and its pattern built.
#include "techniques/chain_search.h"

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

#include "techniques/advanced_techniques.h"
#include "techniques/conjugates.h"

namespace morva {

namespace {

constexpr int kNodes = 81 * 16;      // cell * 16 + digit
constexpr int kStates = 2 * kNodes;  // node * 2 + (the node is true)
constexpr int CellOf(int node) { return node >> 4; }
constexpr int DigitOf(int node) { return node & 15; }
constexpr int NodeOf(int cell, int digit) { return cell << 4 | digit; }
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The measure takes up to kMeasured nodes of a kind at once; a grid with more is searched
// start by start.
constexpr int kMeasured = 128;

// A set of measured nodes, bit i for node i: the starts that reach a node, or the nodes
// themselves. Two words as one register of the vector unit (a compiler extension of GCC
// and Clang): the measure ors and masks these sets far more often than it reads their bits.
struct NodeBits {
  using Vector = std::uint64_t __attribute__((vector_size(16)));
  Vector v{};
  void Set(int i) {
    const std::uint64_t bit = std::uint64_t{1} << (i & 63);
    v |= i < 64 ? Vector{bit, 0} : Vector{0, bit};
  }
  void SetIf(int i, bool on) {
    const std::uint64_t bit = std::uint64_t{on} << (i & 63);
    v |= i < 64 ? Vector{bit, 0} : Vector{0, bit};
  }
  NodeBits& operator|=(const NodeBits& o) {
    v |= o.v;
    return *this;
  }
  NodeBits Without(const NodeBits& o) const { return {v & ~o.v}; }
  NodeBits And(const NodeBits& o) const { return {v & o.v}; }
  /// The lowest member; the set is not empty.
  int First() const {
    return v[0] != 0 ? std::countr_zero(static_cast<std::uint64_t>(v[0]))
                     : 64 + std::countr_zero(static_cast<std::uint64_t>(v[1]));
  }
  bool Empty() const { return (v[0] | v[1]) == 0; }
};

// What a search keeps, reused by every search of the thread: nothing in it is read before
// the search that owns it has written it.
struct Workspace {
  // The breadth-first search: per state the stamp of the start that reached it.
  std::array<std::uint32_t, kStates> seen{};
  std::array<std::int16_t, kStates + 1> parent{};  // the last a spare slot
  std::array<std::int16_t, kStates + 1> queue{};
  std::uint32_t stamp = 0;

  // The measure: the nodes a kind of chain may use, numbered in node order (so the lowest
  // number is the earliest start), per digit their numbers, and the links as pairs of
  // numbers (to, from), each kind of link in one run, so a level is one pass over them.
  std::array<std::uint8_t, kNodes> number{};
  std::array<std::int16_t, kMeasured> nodeOf{};
  int count = 0;
  std::array<std::array<std::uint8_t, kMeasured>, 10> byDigit{};
  std::array<std::array<std::uint8_t, kMeasured>, 10> byDigitCell{};  // their cells
  std::array<int, 10> byDigitCount{};
  static constexpr int kMaxWeak = 20 + 8;  // the digit in the peers, the cell's other digits
  std::array<std::array<std::uint8_t, 2>, kMeasured * kMaxWeak> weak{};
  // Up to four partners a node, and a spare pair for a link written and not counted.
  std::array<std::array<std::uint8_t, 2>, kMeasured * 4 + 2> strong{};
  int weakCount = 0;
  int strongCount = 0;
  // Per node, as sets of starts: those that reach it false, true, in the last level and
  // the next, and those from which a chain ending there (true) removes something.
  std::array<NodeBits, kMeasured> reachedFalse, reachedTrue, concludes, pulled;
  std::array<std::array<NodeBits, kMeasured>, 2> levels;
  // For alternating inference chains' conclusions: the nodes per cell, per unit (rows,
  // columns, blocks), per digit, and per digit in cells that hold it.
  std::array<NodeBits, 81> cells;
  std::array<NodeBits, 27> units;
  std::array<NodeBits, 10> digits, holders;

  // A fresh stamp for a new start; after four billion starts the stamps go round.
  std::uint32_t NextStamp() {
    if (++stamp == 0) {
      seen.fill(0);
      stamp = 1;
    }
    return stamp;
  }
};

thread_local Workspace theWorkspace;

// Quiet memos. A grid with the same strong links as one that gave no chain of a kind, and
// no candidate that one lacked, gives none either: its nodes and links are the same, so
// every start reaches the same ends at the same lengths, and of those ends no more remove
// something (a third cell that sees both, a digit in the other end's cell, a third digit
// of the cell: each needs a candidate). The strong links are the same when the same units
// hold a digit exactly twice and the same cells hold two digits; with no candidate more,
// such a unit holds the same two cells and such a cell the same two digits.
//
// X-Chains, per digit (a digit's X-Chains rest on its places alone): the places and the
// units where it is a pair, when the digit last gave no X-Chain.
struct QuietDigit {
  CellSet places;
  std::uint32_t pairUnits = 0;
  bool valid = false;
};
thread_local std::array<QuietDigit, 10> quietXChainDigits{};

// XY-Chains and alternating inference chains: the whole grid.
struct QuietGrid {
  std::array<unsigned, 81> candidates{};
  std::array<std::uint32_t, 10> pairUnits{};
  CellSet pairs;
  bool valid = false;
};
thread_local std::array<QuietGrid, 3> quietGrids{};

// Whether every candidate of `now` is one of `then`.
bool NoneMore(const std::array<unsigned, 81>& now, const std::array<unsigned, 81>& then) {
  unsigned more = 0;
  for (std::size_t c = 0; c < 81; ++c) more |= now[c] & ~then[c];
  return more == 0;
}

// The strong links of one grid. A node's partners are its unit partners (the digit's only
// other cell in its row, column and block, in that order, each once), then, in a cell of two
// digits, the cell's other digit: the order the search follows them in, and so the tie
// order among chains of one length. Written for the grid's candidates only; no other node
// is read.
class StrongLinks {
 public:
  explicit StrongLinks(const CandidateGrid& grid) {
    units_.fill(0);
    digits_ = {};
    // Per digit, the units that hold it exactly twice (the conjugate units), then each such
    // pair: rows, then columns, then blocks.
    for (int digit = 1; digit <= 9; ++digit) {
      const auto& rows = grid.rows[At(digit)];
      const auto& columns = grid.columns[At(digit)];
      const std::uint32_t pairUnits = ConjugateMask(grid, digit);
      pairUnits_[At(digit)] = pairUnits;
      firstLink_[At(digit)] = static_cast<std::int16_t>(linkCount_);
      for (unsigned w = pairUnits & 0x1FFu; w != 0; w &= w - 1) {
        const int line = std::countr_zero(w);
        const unsigned m = rows[At(line)];
        Pair(9 * line + std::countr_zero(m), 9 * line + std::countr_zero(m & (m - 1)), digit);
      }
      for (unsigned w = pairUnits >> 9 & 0x1FFu; w != 0; w &= w - 1) {
        const int line = std::countr_zero(w);
        const unsigned m = columns[At(line)];
        Pair(line + 9 * std::countr_zero(m), line + 9 * std::countr_zero(m & (m - 1)), digit);
      }
      for (unsigned w = pairUnits >> 18; w != 0; w &= w - 1) {
        const int block = std::countr_zero(w);
        const int top = block / 3 * 3;
        const int left = block % 3 * 3;
        const unsigned m = BlockPlaces(BandRows(rows, block / 3), block % 3);
        const int p = std::countr_zero(m);
        const int q = std::countr_zero(m & (m - 1));
        // Two cells of a row or column that share a block are partners once.
        if (p / 3 == q / 3 && (pairUnits >> (top + p / 3) & 1u) != 0) continue;
        if (p % 3 == q % 3 && (pairUnits >> (9 + left + p % 3) & 1u) != 0) continue;
        Pair(9 * (top + p / 3) + left + p % 3, 9 * (top + q / 3) + left + q % 3, digit);
      }
    }
    firstLink_[10] = static_cast<std::int16_t>(linkCount_);
    all_ = units_;
    pairs_ = grid.pairs;
    grid.pairs.ForEach([&](int cell) {
      const unsigned digits = grid.Of(cell);
      Link(kInCells, cell, std::countr_zero(digits), cell, std::countr_zero(digits & (digits - 1)));
    });
    for (std::size_t c = 0; c < 81; ++c) digits_[2][c] = digits_[0][c] | digits_[1][c];
    for (std::size_t d = 1; d <= 9; ++d) linked_[2][d] = linked_[0][d] | linked_[1][d];
  }

  /// Every strong link once, as its two nodes: per digit those of its units (`digit`'s from
  /// FirstLink(digit) to FirstLink(digit + 1)), then those of cells of two digits (from
  /// FirstLink(10) to LinkCount()).
  int FirstLink(int digit) const { return firstLink_[At(digit)]; }
  int LinkCount() const { return linkCount_; }
  const std::array<std::int16_t, 2>& LinkAt(int k) const { return links_[At(k)]; }

  /// The partners of a node of the grid that chains of this kind may use: [begin, end).
  std::uint8_t Begin(ChainLinks links, int node) const {
    return links == ChainLinks::kBivalueCells ? units_[At(node)] : 0;
  }
  std::uint8_t End(ChainLinks links, int node) const {
    return links == ChainLinks::kOneDigit ? units_[At(node)] : all_[At(node)];
  }
  int Partner(int node, std::uint8_t k) const { return partners_[At(node)][k]; }
  /// Per digit, the cells whose candidate has a partner for this kind: the others are dead
  /// ends (reached over a weak link they lead nowhere and end nothing).
  const CellSet& Linked(ChainLinks links, int digit) const {
    return linked_[static_cast<std::size_t>(links)][At(digit)];
  }
  /// Per digit, the units (rows, columns, blocks: bits 0 to 26) where it is a pair, and the
  /// cells of two digits: what the strong links rest on.
  const std::array<std::uint32_t, 10>& PairUnits() const { return pairUnits_; }
  const CellSet& Pairs() const { return pairs_; }
  /// The same per cell: the digits whose candidate there has a partner for this kind.
  unsigned LinkedDigits(ChainLinks links, int cell) const {
    return digits_[static_cast<std::size_t>(links)][At(cell)];
  }

 private:
  // The two cells of a unit that alone hold the digit: each the other's partner.
  void Pair(int x, int y, int digit) { Link(kInUnits, x, digit, y, digit); }
  // Candidates (x, dx) and (y, dy) as each other's partners: of the digit in a unit
  // (kInUnits, counted in units_) or of a cell's two digits (kInCells, in all_, after them).
  static constexpr std::size_t kInUnits = 0;
  static constexpr std::size_t kInCells = 1;
  void Link(std::size_t kind, int x, int dx, int y, int dy) {
    std::array<std::uint8_t, kNodes>& count = kind == kInUnits ? units_ : all_;
    const auto nx = At(NodeOf(x, dx));
    const auto ny = At(NodeOf(y, dy));
    links_[At(linkCount_++)] = {static_cast<std::int16_t>(nx), static_cast<std::int16_t>(ny)};
    partners_[nx][count[nx]++] = static_cast<std::int16_t>(ny);
    partners_[ny][count[ny]++] = static_cast<std::int16_t>(nx);
    linked_[kind][At(dx)].Set(x);
    linked_[kind][At(dy)].Set(y);
    digits_[kind][At(x)] |= static_cast<std::uint16_t>(1u << dx);
    digits_[kind][At(y)] |= static_cast<std::uint16_t>(1u << dy);
  }

  std::array<std::array<std::int16_t, 4>, kNodes> partners_;
  std::array<std::uint8_t, kNodes> units_;
  std::array<std::uint8_t, kNodes> all_;
  std::array<std::array<CellSet, 10>, 3> linked_{};
  std::array<std::array<std::uint16_t, 81>, 3> digits_{};
  std::array<std::uint32_t, 10> pairUnits_{};
  CellSet pairs_;
  // At most a link per unit and digit, and one per cell.
  std::array<std::array<std::int16_t, 2>, 27 * 9 + 81> links_;
  std::array<std::int16_t, 11> firstLink_;
  int linkCount_ = 0;
};

// The shortest chain found so far: its length, start, conclusion and nodes from the end.
struct Chain {
  int length = kMaxChainLinks + 1;
  int start = 0;
  int type = 0;  // 0 ends alike, 1 two digits in cells that see each other, 2 one cell
  int count = 0;
  std::array<PatternNode, kMaxChainLinks + 1> nodes{};
};

// One search per kind of chain, so that what a kind may use is settled when it is compiled.
template <ChainLinks kLinks>
class ChainSearch {
 public:
  ChainSearch(const CandidateGrid& grid, const StrongLinks& strong)
      : grid_(grid), strong_(strong), geometry_(TheGeometry()), ws_(theWorkspace) {}

  /// `together`: every start is measured at once and only the start taken is searched
  /// (when the nodes fit); else every start is searched on its own, in order, and the
  /// quiet memos are neither read nor written.
  bool Find(RecordKind kind, Finding& finding, bool together = true) {
    QuietGrid& quiet = quietGrids[static_cast<std::size_t>(kLinks)];
    if (together && kLinks != ChainLinks::kOneDigit && quiet.valid &&
        quiet.pairs == strong_.Pairs() &&
        (kLinks == ChainLinks::kBivalueCells || quiet.pairUnits == strong_.PairUnits()) &&
        NoneMore(grid_.candidates, quiet.candidates)) {
      return false;
    }
    unsigned skipped = 0;  // digits passed over
    if (kLinks == ChainLinks::kOneDigit && together) {
      for (int digit = 1; digit <= 9; ++digit) {
        const QuietDigit& q = quietXChainDigits[At(digit)];
        if (q.valid && q.pairUnits == strong_.PairUnits()[At(digit)] &&
            grid_.Where(digit).Without(q.places).Empty()) {
          skipped |= 1u << digit;
        }
      }
    }
    Chain best;
    bool found = false;
    if (together && Number(skipped)) {
      // The shortest length and its first start; the search from there traces the chain
      // the search start by start would take.
      int first = 0;
      if (Measure(first) != 0) found = Search(first, best);
    } else {
      for (int cell = 0; cell < 81 && best.length > 3; ++cell) {
        for (unsigned w = grid_.Of(cell) & ~skipped; w != 0; w &= w - 1) {
          const int start = NodeOf(cell, std::countr_zero(w));
          if (strong_.Begin(kLinks, start) == strong_.End(kLinks, start)) continue;
          if (Search(start, best)) {
            found = true;
            if (best.length == 3) break;
          }
        }
      }
    }
    if (!found) {
      if (!together) return false;
      if (kLinks == ChainLinks::kOneDigit) {
        // A digit passed over keeps its memo: it holds for more grids than this one's.
        for (int digit = 1; digit <= 9; ++digit) {
          if ((skipped >> digit & 1u) != 0) continue;
          quietXChainDigits[At(digit)] = {grid_.Where(digit), strong_.PairUnits()[At(digit)], true};
        }
      } else {
        quiet = {grid_.candidates, strong_.PairUnits(), strong_.Pairs(), true};
      }
      return false;
    }
    Build(best, kind, finding);
    return true;
  }

 private:
  // Numbers the nodes and lists their links by number; false when they are too many.
  bool Number(unsigned skipped) {
    Workspace& ws = ws_;
    int count = 0;
    ws.byDigitCount.fill(0);
    // Only the cells that hold a node, in order.
    CellSet cells;
    for (int digit = 1; digit <= 9; ++digit) {
      if ((skipped >> digit & 1u) == 0) cells |= strong_.Linked(kLinks, digit);
    }
    bool fits = true;
    cells.ForEach([&](int cell) {
      for (unsigned w = strong_.LinkedDigits(kLinks, cell) & ~skipped; w != 0; w &= w - 1) {
        if (count == kMeasured) {
          fits = false;
          return;
        }
        const int digit = std::countr_zero(w);
        ws.nodeOf[At(count)] = static_cast<std::int16_t>(NodeOf(cell, digit));
        const int k = ws.byDigitCount[At(digit)]++;
        ws.byDigit[At(digit)][At(k)] = static_cast<std::uint8_t>(count);
        ws.byDigitCell[At(digit)][At(k)] = static_cast<std::uint8_t>(cell);
        ws.number[At(NodeOf(cell, digit))] = static_cast<std::uint8_t>(count);
        ++count;
      }
    });
    if (!fits) return false;
    ws.count = count;
    int weakCount = 0;
    int strongCount = 0;
    for (int i = 0; i < count; ++i) {
      const int node = ws.nodeOf[At(i)];
      const int cell = CellOf(node);
      const int digit = DigitOf(node);
      const auto to = static_cast<std::uint8_t>(i);
      (geometry_.peers[At(cell)] & strong_.Linked(kLinks, digit)).ForEach([&](int other) {
        ws.weak[At(weakCount++)] = {to, ws.number[At(NodeOf(other, digit))]};
      });
      if (kLinks == ChainLinks::kAll) {
        // The cell's other nodes, numbered next to this one.
        const unsigned here = strong_.LinkedDigits(kLinks, cell);
        const int base = i - static_cast<int>(CountBits(here & ((1u << digit) - 1)));
        for (unsigned w = here & ~(1u << digit); w != 0; w &= w - 1) {
          const int other =
              base + static_cast<int>(CountBits(here & ((1u << std::countr_zero(w)) - 1)));
          ws.weak[At(weakCount++)] = {to, static_cast<std::uint8_t>(other)};
        }
      }
    }
    if (kLinks != ChainLinks::kBivalueCells) {
      // The strong links both ways (the measure needs no order); those of a digit passed
      // over are written and not counted, in one pass without a branch.
      const int last = kLinks == ChainLinks::kAll ? strong_.LinkCount() : strong_.FirstLink(10);
      for (int k = strong_.FirstLink(1); k < last; ++k) {
        const auto& [x, y] = strong_.LinkAt(k);
        const std::uint8_t nx = ws.number[At(x)];
        const std::uint8_t ny = ws.number[At(y)];
        ws.strong[At(strongCount)] = {nx, ny};
        ws.strong[At(strongCount + 1)] = {ny, nx};
        strongCount += (skipped >> DigitOf(x) & 1u) != 0 ? 0 : 2;
      }
    }
    ws.weakCount = weakCount;
    ws.strongCount = strongCount;
    return true;
  }

  // Per node (a true end), the starts from which a chain ending there removes something:
  // Concludes below as sets of starts. The relation is symmetric, and the nodes are the
  // starts.
  void Conclusions() const {
    Workspace& ws = ws_;
    const int n = ws.count;
    for (int i = 0; i < n; ++i) ws.concludes[At(i)] = NodeBits();
    // Ends of one digit in two cells: a third cell of the digit sees both.
    for (int digit = 1; digit <= 9; ++digit) {
      const auto d = At(digit);
      const int m = ws.byDigitCount[d];
      const CellSet& where = grid_.Where(digit);
      for (int k = 0; k < m; ++k) {
        const int i = ws.byDigit[d][At(k)];
        const CellSet seen = geometry_.peers[ws.byDigitCell[d][At(k)]] & where;
        NodeBits mine;
        for (int l = k + 1; l < m; ++l) {
          const int j = ws.byDigit[d][At(l)];
          const bool third = !(seen & geometry_.peers[ws.byDigitCell[d][At(l)]]).Empty();
          mine.SetIf(j, third);
          ws.concludes[At(j)].SetIf(i, third);
        }
        ws.concludes[At(i)] |= mine;
      }
    }
    if (kLinks != ChainLinks::kAll) return;
    // The nodes per cell (a run of numbers), unit and digit, and per digit the nodes in
    // cells that hold it.
    ws.units.fill(NodeBits());
    ws.digits.fill(NodeBits());
    ws.holders.fill(NodeBits());
    for (int i = 0; i < n;) {
      const int cell = CellOf(ws.nodeOf[At(i)]);
      NodeBits here;
      for (; i < n && CellOf(ws.nodeOf[At(i)]) == cell; ++i) {
        here.Set(i);
        ws.digits[At(DigitOf(ws.nodeOf[At(i)]))].Set(i);
      }
      ws.cells[At(cell)] = here;
      ws.units[At(RowOf(cell))] |= here;
      ws.units[At(9 + ColumnOf(cell))] |= here;
      ws.units[At(18 + BlockOf(cell))] |= here;
      for (unsigned w = grid_.Of(cell); w != 0; w &= w - 1)
        ws.holders[At(std::countr_zero(w))] |= here;
    }
    for (int i = 0; i < n;) {
      const int b = CellOf(ws.nodeOf[At(i)]);
      const unsigned there = grid_.Of(b);
      const NodeBits& here = ws.cells[At(b)];
      NodeBits peers = ws.units[At(RowOf(b))];
      peers |= ws.units[At(9 + ColumnOf(b))];
      peers |= ws.units[At(18 + BlockOf(b))];
      peers = peers.Without(here);
      // The nodes of the cell's digits (the end's own are taken out below).
      NodeBits ofTheCell;
      for (unsigned w = there; w != 0; w &= w - 1) ofTheCell |= ws.digits[At(std::countr_zero(w))];
      for (; i < n && CellOf(ws.nodeOf[At(i)]) == b; ++i) {
        const int db = DigitOf(ws.nodeOf[At(i)]);
        // Both ends in one cell: the cell holds a digit besides both.
        NodeBits any;
        if (CountBits(there) >= 3) {
          any = here;
        } else if (CountBits(there) == 2) {
          any.Set(i);
        }
        // Two digits in cells that see each other: one end's digit in the other's cell.
        NodeBits other = ws.holders[At(db)];
        other |= ofTheCell;
        any |= peers.Without(ws.digits[At(db)]).And(other);
        ws.concludes[At(i)] |= any;
      }
    }
  }

  // The length of the shortest chain of any start that removes something, or 0, with the
  // first start that gives it: the search below for every start at once, a level at a
  // time, over sets of starts. False nodes are reached after an even number of links, true
  // ones after an odd number.
  int Measure(int& first) const {
    Workspace& ws = ws_;
    const int n = ws.count;
    std::size_t at = 0;  // ws.levels[at]: the last level's
    for (int i = 0; i < n; ++i) {
      NodeBits self;
      self.Set(i);
      ws.levels[0][At(i)] = self;
      ws.reachedFalse[At(i)] = self;
      ws.reachedTrue[At(i)] = NodeBits();
      ws.pulled[At(i)] = NodeBits();
    }
    for (int links = 1; links <= kMaxChainLinks; ++links) {
      const auto& frontier = ws.levels[at];
      auto& following = ws.levels[at ^ 1];
      const bool strong = links % 2 == 1;
      if (strong && links == 3) Conclusions();
      if (kLinks == ChainLinks::kBivalueCells && strong) {
        // A cell's two digits are numbered 2k and 2k + 1, each the other's only strong
        // partner, and so the only way to it: a start reaches one true for the first time
        // a link after it reaches the other false for the first time.
        for (int i = 0; i < n; ++i) following[At(i)] = frontier[At(i ^ 1)];
      } else {
        const std::array<std::uint8_t, 2>* edges = strong ? ws.strong.data() : ws.weak.data();
        const int edgeCount = strong ? ws.strongCount : ws.weakCount;
        for (int e = 0; e < edgeCount; ++e) ws.pulled[edges[e][1]] |= frontier[edges[e][0]];
        auto& reached = strong ? ws.reachedTrue : ws.reachedFalse;
        NodeBits any;
        for (int i = 0; i < n; ++i) {
          const NodeBits next = ws.pulled[At(i)].Without(reached[At(i)]);
          ws.pulled[At(i)] = NodeBits();
          reached[At(i)] |= next;
          following[At(i)] = next;
          any |= next;
        }
        if (any.Empty()) return 0;
      }
      if (strong && links >= 3) {
        NodeBits ends;
        for (int i = 0; i < n; ++i) ends |= following[At(i)].And(ws.concludes[At(i)]);
        if (!ends.Empty()) {
          first = ws.nodeOf[At(ends.First())];
          return links;
        }
      }
      at ^= 1;
    }
    return 0;
  }

  // Breadth first from `start` (taken as false) to chains shorter than `best`; on the first
  // chain that removes something, `best` becomes it and the answer is true.
  bool Search(int start, Chain& best) {
    Workspace& ws = ws_;
    const std::uint32_t stamp = ws.NextStamp();
    const int a = CellOf(start);
    const int da = DigitOf(start);
    const int limit = best.length;
    // The cells of the start's digit that see the start: an end of that digit elsewhere
    // concludes when one of them also sees it.
    const CellSet seenByStart = geometry_.peers[At(a)] & grid_.Where(da);
    ws.seen[At(2 * start)] = stamp;
    ws.parent[At(2 * start)] = -1;
    ws.queue[0] = static_cast<std::int16_t>(2 * start);
    std::size_t tail = 1;
    std::size_t levelEnd = 1;
    int links = 1;  // of a chain that goes on from the states of this level
    for (std::size_t head = 0; head < tail; ++head) {
      if (head == levelEnd) {
        ++links;
        levelEnd = tail;
        // A level of true nodes (an odd number of links from the start) leads to false ones
        // and only then to the true ones that may end a chain: not worth taking if those
        // would be as long as the best already found.
        if (links % 2 == 0 && links + 1 >= limit) break;
      }
      if (links >= limit) break;
      const int state = ws.queue[head];
      const int node = state >> 1;
      // Without a branch on whether the state was reached before: a state already reached
      // keeps its parent (the write goes to a spare slot) and is not queued again.
      const auto reach = [&](int to) {
        const bool fresh = ws.seen[At(to)] != stamp;
        ws.seen[At(to)] = stamp;
        ws.parent[fresh ? At(to) : At(kStates)] = static_cast<std::int16_t>(state);
        ws.queue[tail] = static_cast<std::int16_t>(to);
        tail += fresh ? 1 : 0;
        return fresh;
      };
      if ((state & 1) == 0) {
        // False: over strong links to true nodes, which may end a chain.
        const std::uint8_t end = strong_.End(kLinks, node);
        for (std::uint8_t k = strong_.Begin(kLinks, node); k < end; ++k) {
          const int next = strong_.Partner(node, k);
          if (!reach(2 * next + 1) || links < 3) continue;
          const int type = Concludes(a, da, seenByStart, next);
          if (type < 0) continue;
          best.length = links;
          best.start = start;
          best.type = type;
          best.count = 0;
          for (int at = 2 * next + 1; at != -1; at = ws.parent[At(at)]) {
            best.nodes[At(best.count++)] = {static_cast<std::uint8_t>(CellOf(at >> 1)),
                                            static_cast<std::uint8_t>(DigitOf(at >> 1))};
          }
          return true;
        }
        continue;
      }
      // True: over weak links to false nodes, the same digit in a peer, then (any link)
      // another digit of the cell.
      const int cell = CellOf(node);
      const int digit = DigitOf(node);
      (geometry_.peers[At(cell)] & strong_.Linked(kLinks, digit)).ForEach([&](int other) {
        reach(2 * NodeOf(other, digit));
      });
      if (kLinks == ChainLinks::kAll) {
        for (unsigned w = grid_.Of(cell) & ~(1u << digit); w != 0; w &= w - 1) {
          const int other = std::countr_zero(w);
          if (strong_.Linked(kLinks, other).Test(cell)) reach(2 * NodeOf(cell, other));
        }
      }
    }
    return false;
  }

  // Whether a chain from the start (cell a, digit da) to the true node `end` removes
  // something: the type of its conclusion, or -1.
  int Concludes(int a, int da, const CellSet& seenByStart, int end) const {
    const int b = CellOf(end);
    const int db = DigitOf(end);
    if (a == b) {
      // Both ends in one cell: whether they are one candidate (the start, taken as false,
      // came back true) or two, the cell holds one of them and nothing else.
      if (kLinks != ChainLinks::kAll) return -1;
      return (grid_.Of(a) & ~(1u << da | 1u << db)) != 0 ? 2 : -1;
    }
    if (da == db) return (geometry_.peers[At(b)] & seenByStart).Empty() ? -1 : 0;
    if (kLinks != ChainLinks::kAll || !geometry_.peers[At(a)].Test(b)) return -1;
    return grid_.Has(a, db) || grid_.Has(b, da) ? 1 : -1;
  }

  // The finding of the chain taken; only it goes into the shared pool.
  void Build(const Chain& chain, RecordKind kind, Finding& finding) const {
    const int a = CellOf(chain.start);
    const int da = DigitOf(chain.start);
    const int b = chain.nodes[0].cell;
    const int db = chain.nodes[0].digit;
    finding = Finding();
    if (chain.type == 0) {
      finding.RemoveFrom(grid_, CommonPeers({a, b}), da);
    } else if (chain.type == 2) {
      finding.removals[At(a)] = grid_.Of(a) & ~(1u << da | 1u << db);
    } else {
      if (grid_.Has(a, db)) finding.removals[At(a)] |= 1u << db;
      if (grid_.Has(b, da)) finding.removals[At(b)] |= 1u << da;
    }
    finding.record = MakeRecord(kind);
    finding.record.digit = static_cast<std::uint8_t>(da);
    finding.record.p[0] = static_cast<std::uint8_t>(chain.type);
    // Written from the start, in a list the thread keeps (the pool copies it).
    thread_local std::vector<PatternNode> nodes;
    const auto first = chain.nodes.begin();
    nodes.assign(std::make_reverse_iterator(first + chain.count),
                 std::make_reverse_iterator(first));
    finding.record.number = InternPattern(nodes);
  }

  const CandidateGrid& grid_;
  const StrongLinks& strong_;
  const Geometry& geometry_;
  Workspace& ws_;
};

}  // namespace

namespace {

bool FindShortest(const CandidateGrid& grid, ChainLinks links, RecordKind kind, Finding& finding,
                  bool together) {
  const StrongLinks strong(grid);
  switch (links) {
    case ChainLinks::kOneDigit:
      return ChainSearch<ChainLinks::kOneDigit>(grid, strong).Find(kind, finding, together);
    case ChainLinks::kBivalueCells:
      return ChainSearch<ChainLinks::kBivalueCells>(grid, strong).Find(kind, finding, together);
    case ChainLinks::kAll:
      break;
  }
  return ChainSearch<ChainLinks::kAll>(grid, strong).Find(kind, finding, together);
}

}  // namespace

bool FindShortestChain(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                       Finding& finding) {
  return FindShortest(grid, links, kind, finding, true);
}

bool FindShortestChainStartByStart(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                                   Finding& finding) {
  return FindShortest(grid, links, kind, finding, false);
}

bool FindChains(const CandidateGrid& grid, Finding& finding) {
  const StrongLinks strong(grid);
  return ChainSearch<ChainLinks::kOneDigit>(grid, strong).Find(RecordKind::kXChain, finding) ||
         ChainSearch<ChainLinks::kBivalueCells>(grid, strong).Find(RecordKind::kXYChain, finding) ||
         ChainSearch<ChainLinks::kAll>(grid, strong).Find(RecordKind::kAlternatingChain, finding);
}

bool FindXChain(const CandidateGrid& grid, Finding& finding) {
  return FindShortestChain(grid, ChainLinks::kOneDigit, RecordKind::kXChain, finding);
}

bool FindXYChain(const CandidateGrid& grid, Finding& finding) {
  return FindShortestChain(grid, ChainLinks::kBivalueCells, RecordKind::kXYChain, finding);
}

bool FindAlternatingChain(const CandidateGrid& grid, Finding& finding) {
  return FindShortestChain(grid, ChainLinks::kAll, RecordKind::kAlternatingChain, finding);
}

}  // namespace morva
