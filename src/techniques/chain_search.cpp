// The breadth-first search behind X-Chains, XY-Chains and alternating inference chains. A
// chain alternates strong links (if one end is false the other is true) and weak links (if
// one end is true the other is false); starting and ending with a strong link, one of its
// two ends is true. A search runs from each start as "the start is false", so a node
// reached over a strong link after an odd number of links is true.
//
// The stage runs the search from every candidate of the grid, up to three times, so it
// keeps off the heap and clears nothing per start: the strong links are found once for the
// three kinds, a visited state is one that bears the start's stamp, and only the chain
// taken gets its finding and its pattern built.
#include "techniques/chain_search.h"

#include <array>
#include <iterator>
#include <type_traits>
#include <vector>

#include "techniques/advanced_techniques.h"
#include "techniques/quiet_places.h"

namespace morva {

namespace {

constexpr int kNodes = 81 * 16;      // cell * 16 + digit
constexpr int kStates = 2 * kNodes;  // node * 2 + (the node is true)
constexpr int CellOf(int node) { return node >> 4; }
constexpr int DigitOf(int node) { return node & 15; }
constexpr int NodeOf(int cell, int digit) { return cell << 4 | digit; }
constexpr std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A set of the nodes of a group, bit i for node i, in one word or two.
template <std::size_t kWords>
struct GroupBits {
  std::array<std::uint64_t, kWords> w{};
  void Set(int i) { w[At(i >> 6)] |= std::uint64_t{1} << (i & 63); }
  GroupBits& operator|=(const GroupBits& o) {
    for (std::size_t k = 0; k < kWords; ++k) w[k] |= o.w[k];
    return *this;
  }
  GroupBits Without(const GroupBits& o) const {
    GroupBits r;
    for (std::size_t k = 0; k < kWords; ++k) r.w[k] = w[k] & ~o.w[k];
    return r;
  }
  bool Empty() const {
    std::uint64_t any = 0;
    for (std::size_t k = 0; k < kWords; ++k) any |= w[k];
    return any == 0;
  }
  template <typename F>
  void ForEach(F&& f) const {
    for (std::size_t k = 0; k < kWords; ++k) {
      for (std::uint64_t x = w[k]; x != 0; x &= x - 1)
        f(static_cast<int>(64 * k) + std::countr_zero(x));
    }
  }
};

// Groups of nodes (`kGroups` of them) of at most 64 * kWords nodes each: their nodes in
// node order and each node's weak and strong links as sets of the group's nodes.
template <std::size_t kWords, std::size_t kGroups>
struct Groups {
  static constexpr int kCapacity = static_cast<int>(64 * kWords);
  std::array<std::array<std::int16_t, 64 * kWords>, kGroups> nodeOf{};
  std::array<std::array<GroupBits<kWords>, 64 * kWords>, kGroups> weak{};
  std::array<std::array<GroupBits<kWords>, 64 * kWords>, kGroups> strong{};
};

// What a search keeps per state, reused by every search of the thread: nothing in it is
// read before the search that owns the stamp has written it.
struct Workspace {
  std::array<std::uint32_t, kStates> seen{};       // the stamp of the start that reached the state
  std::array<std::int16_t, kStates + 1> parent{};  // the last a spare slot
  std::array<std::int16_t, kStates + 1> queue{};
  std::uint32_t stamp = 0;

  // The nodes a kind of chain may use, in groups (X-Chains: one a digit, in a word; the
  // others: one for all, in a word for XY-Chains and two for the rest, if they fit)
  // numbered in node order: for the first measure.
  std::array<std::uint8_t, kNodes> number{};
  Groups<1, 10> oneWord;
  Groups<2, 1> twoWords;
  std::array<bool, 10> small{};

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

// The digits, per digit, whose places last gave no X-Chain at all: the X-Chains of a digit
// rest on its places alone, so while they are the same the digit is passed over.
thread_local QuietPlaces<10> quietXChainPlaces;

// Per kind, the candidates of the last grid that gave no chain of that kind: asked again on
// the same grid, the search would find none again.
struct QuietGrid {
  std::array<unsigned, 81> candidates{};
  bool valid = false;
};
thread_local std::array<QuietGrid, 3> quietGrids{};

// The strong links of one grid. A node's partners are its unit partners (the digit's only
// other cell in its row, column and block, in that order, each once), then, in a cell of two
// digits, the cell's other digit: the order the search follows them in, and so the tie
// order among chains of one length. Written for the grid's candidates only; no other node
// is read.
class StrongLinks {
 public:
  explicit StrongLinks(const CandidateGrid& grid) {
    units_.fill(0);
    for (int digit = 1; digit <= 9; ++digit) {
      const auto d = At(digit);
      CellSet& linked = linked_[0][d];
      // Rows and columns from the grid's line masks, then blocks from the places.
      for (int line = 0; line < 9; ++line) {
        if (const unsigned m = grid.rows[d][At(line)]; CountBits(m) == 2) {
          Pair(9 * line + std::countr_zero(m), 9 * line + std::countr_zero(m & (m - 1)), digit,
               linked);
        }
      }
      for (int line = 0; line < 9; ++line) {
        if (const unsigned m = grid.columns[d][At(line)]; CountBits(m) == 2) {
          Pair(line + 9 * std::countr_zero(m), line + 9 * std::countr_zero(m & (m - 1)), digit,
               linked);
        }
      }
      for (int u = 18; u < 27; ++u) {
        CellSet holders = UnitSet(u) & grid.Where(digit);
        const int x = holders.First();
        if (x == 81) continue;
        holders.Reset(x);
        const int y = holders.First();
        if (y == 81) continue;
        holders.Reset(y);
        // Two cells of a row or column that share a block are partners once.
        if (holders.Empty()) Pair(x, y, digit, linked);
      }
    }
    all_ = units_;
    grid.pairs.ForEach([&](int cell) {
      const unsigned digits = grid.Of(cell);
      const int p = std::countr_zero(digits);
      const int q = std::countr_zero(digits & (digits - 1));
      const auto np = At(NodeOf(cell, p));
      const auto nq = At(NodeOf(cell, q));
      partners_[np][all_[np]++] = static_cast<std::int16_t>(nq);
      partners_[nq][all_[nq]++] = static_cast<std::int16_t>(np);
      linked_[1][At(p)].Set(cell);
      linked_[1][At(q)].Set(cell);
    });
    for (std::size_t d = 1; d <= 9; ++d) linked_[2][d] = linked_[0][d] | linked_[1][d];
  }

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

 private:
  // The two cells of a unit that alone hold the digit: each the other's partner.
  void Pair(int x, int y, int digit, CellSet& linked) {
    AddOnce(NodeOf(x, digit), NodeOf(y, digit));
    AddOnce(NodeOf(y, digit), NodeOf(x, digit));
    linked.Set(x);
    linked.Set(y);
  }
  void AddOnce(int node, int partner) {
    const auto n = At(node);
    for (std::uint8_t k = 0; k < units_[n]; ++k) {
      if (partners_[n][k] == partner) return;
    }
    partners_[n][units_[n]++] = static_cast<std::int16_t>(partner);
  }

  std::array<std::array<std::int16_t, 4>, kNodes> partners_;
  std::array<std::uint8_t, kNodes> units_;
  std::array<std::uint8_t, kNodes> all_;
  std::array<std::array<CellSet, 10>, 3> linked_{};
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
  static constexpr std::size_t kWords = kLinks == ChainLinks::kAll ? 2 : 1;
  using Bits = GroupBits<kWords>;

 public:
  ChainSearch(const CandidateGrid& grid, const StrongLinks& strong)
      : grid_(grid), strong_(strong), geometry_(TheGeometry()), ws_(theWorkspace) {}

  bool Find(RecordKind kind, Finding& finding) {
    QuietGrid& quiet = quietGrids[static_cast<std::size_t>(kLinks)];
    if (quiet.valid && quiet.candidates == grid_.candidates) return false;
    unsigned skipped = 0;  // digits passed over
    if (kLinks == ChainLinks::kOneDigit) {
      for (int digit = 1; digit <= 9; ++digit) {
        if (quietXChainPlaces.Quiet(At(digit), grid_.Where(digit))) skipped |= 1u << digit;
      }
    }
    Number(skipped);
    Chain best;
    bool found = false;
    for (int cell = 0; cell < 81 && best.length > 3; ++cell) {
      for (unsigned w = grid_.Of(cell) & ~skipped; w != 0; w &= w - 1) {
        const int start = NodeOf(cell, std::countr_zero(w));
        if (strong_.Begin(kLinks, start) == strong_.End(kLinks, start)) continue;
        // Most starts give no shorter chain: measured first in words of bits, the chain is
        // traced only for one that does.
        if (Shortest(start, best.length) == 0) continue;
        if (Search(start, best)) {
          found = true;
          if (best.length == 3) break;
        }
      }
    }
    if (!found) {
      quiet.candidates = grid_.candidates;
      quiet.valid = true;
      if (kLinks == ChainLinks::kOneDigit) {
        for (int digit = 1; digit <= 9; ++digit) {
          quietXChainPlaces.Remember(At(digit), grid_.Where(digit));
        }
      }
      return false;
    }
    Build(best, kind, finding);
    return true;
  }

 private:
  static int GroupOf(int digit) { return kLinks == ChainLinks::kOneDigit ? digit : 0; }
  auto& TheGroups() const {
    if constexpr (kWords == 2) {
      return ws_.twoWords;
    } else {
      return ws_.oneWord;
    }
  }

  // Numbers the nodes of each group and writes their links as words of bits.
  void Number(unsigned skipped) {
    Workspace& ws = ws_;
    auto& groups = TheGroups();
    constexpr int kCapacity = std::remove_reference_t<decltype(groups)>::kCapacity;
    std::array<int, 10> count{};
    for (int cell = 0; cell < 81; ++cell) {
      for (unsigned w = grid_.Of(cell) & ~skipped; w != 0; w &= w - 1) {
        const int digit = std::countr_zero(w);
        if (!strong_.Linked(kLinks, digit).Test(cell)) continue;
        const auto g = At(GroupOf(digit));
        if (count[g] < kCapacity)
          groups.nodeOf[g][At(count[g])] = static_cast<std::int16_t>(NodeOf(cell, digit));
        ws.number[At(NodeOf(cell, digit))] =
            static_cast<std::uint8_t>(count[g] < kCapacity ? count[g] : 0);
        ++count[g];
      }
    }
    for (std::size_t g = 0; g < 10; ++g) {
      ws.small[g] = count[g] <= kCapacity;
      if (!ws.small[g]) continue;
      for (int i = 0; i < count[g]; ++i) {
        const int node = groups.nodeOf[g][At(i)];
        const int cell = CellOf(node);
        const int digit = DigitOf(node);
        Bits weak;
        const auto number = [&](int other) { return ws.number[At(other)]; };
        (geometry_.peers[At(cell)] & strong_.Linked(kLinks, digit)).ForEach([&](int other) {
          weak.Set(number(NodeOf(other, digit)));
        });
        if (kLinks == ChainLinks::kAll) {
          for (unsigned w = grid_.Of(cell) & ~(1u << digit); w != 0; w &= w - 1) {
            const int other = std::countr_zero(w);
            if (strong_.Linked(kLinks, other).Test(cell)) weak.Set(number(NodeOf(cell, other)));
          }
        }
        Bits strong;
        const std::uint8_t end = strong_.End(kLinks, node);
        for (std::uint8_t k = strong_.Begin(kLinks, node); k < end; ++k) {
          strong.Set(number(strong_.Partner(node, k)));
        }
        groups.weak[g][At(i)] = weak;
        groups.strong[g][At(i)] = strong;
      }
    }
  }

  // The length of the shortest chain from `start` that removes something and is shorter
  // than `limit`, or 0; -1 when the start's group is too large to be measured so. The
  // search below, a level at a time: false nodes are reached after an even number of
  // links, true ones after an odd number.
  int Shortest(int start, int limit) const {
    const Workspace& ws = ws_;
    const auto g = At(GroupOf(DigitOf(start)));
    if (!ws.small[g]) return -1;
    const int a = CellOf(start);
    const int da = DigitOf(start);
    const CellSet seenByStart = geometry_.peers[At(a)] & grid_.Where(da);
    const auto& groups = TheGroups();
    Bits frontier;
    frontier.Set(ws.number[At(start)]);
    Bits reachedFalse = frontier;
    Bits reachedTrue;
    for (int links = 1; links < limit; ++links) {
      Bits next;
      if (links % 2 == 1) {
        frontier.ForEach([&](int i) { next |= groups.strong[g][At(i)]; });
        next = next.Without(reachedTrue);
        if (next.Empty()) return 0;
        reachedTrue |= next;
        if (links >= 3) {
          bool ends = false;
          next.ForEach([&](int i) {
            ends = ends || Concludes(a, da, seenByStart, groups.nodeOf[g][At(i)]) >= 0;
          });
          if (ends) return links;
        }
      } else {
        // As in the search below: true nodes lead to a chain only two links on.
        if (links + 1 >= limit) return 0;
        frontier.ForEach([&](int i) { next |= groups.weak[g][At(i)]; });
        next = next.Without(reachedFalse);
        if (next.Empty()) return 0;
        reachedFalse |= next;
      }
      frontier = next;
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
    // Written from the start.
    const auto first = chain.nodes.begin();
    finding.record.number = InternPattern(std::vector<PatternNode>(
        std::make_reverse_iterator(first + chain.count), std::make_reverse_iterator(first)));
  }

  const CandidateGrid& grid_;
  const StrongLinks& strong_;
  const Geometry& geometry_;
  Workspace& ws_;
};

}  // namespace

bool FindShortestChain(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                       Finding& finding) {
  const StrongLinks strong(grid);
  switch (links) {
    case ChainLinks::kOneDigit:
      return ChainSearch<ChainLinks::kOneDigit>(grid, strong).Find(kind, finding);
    case ChainLinks::kBivalueCells:
      return ChainSearch<ChainLinks::kBivalueCells>(grid, strong).Find(kind, finding);
    case ChainLinks::kAll:
      break;
  }
  return ChainSearch<ChainLinks::kAll>(grid, strong).Find(kind, finding);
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
