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

// What a search keeps per state, reused by every search of the thread: nothing in it is
// read before the search that owns the stamp has written it.
struct Workspace {
  std::array<std::uint32_t, kStates> seen{};  // the stamp of the start that reached the state
  std::array<std::int16_t, kStates> parent{};
  std::array<std::int16_t, kStates> queue{};
  std::uint32_t stamp = 0;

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

// The strong links of one grid. A node's partners are its unit partners (the digit's only
// other cell in its row, column and block, in that order, each once), then, in a cell of two
// digits, the cell's other digit: the order the search follows them in, and so the tie
// order among chains of one length. Written for the grid's candidates only; no other node
// is read.
class StrongLinks {
 public:
  explicit StrongLinks(const CandidateGrid& grid) {
    for (int cell = 0; cell < 81; ++cell) {
      for (unsigned w = grid.Of(cell); w != 0; w &= w - 1) {
        units_[At(NodeOf(cell, std::countr_zero(w)))] = 0;
      }
    }
    for (int u = 0; u < 27; ++u) {
      for (int digit = 1; digit <= 9; ++digit) {
        CellSet holders = UnitSet(u) & grid.Where(digit);
        const int x = holders.First();
        if (x == 81) continue;
        holders.Reset(x);
        const int y = holders.First();
        if (y == 81) continue;
        holders.Reset(y);
        if (!holders.Empty()) continue;
        // Two cells of a row or column that share a block are partners once.
        AddOnce(NodeOf(x, digit), NodeOf(y, digit));
        AddOnce(NodeOf(y, digit), NodeOf(x, digit));
      }
    }
    for (int cell = 0; cell < 81; ++cell) {
      const unsigned digits = grid.Of(cell);
      for (unsigned w = digits; w != 0; w &= w - 1) {
        const int digit = std::countr_zero(w);
        const auto n = At(NodeOf(cell, digit));
        all_[n] = units_[n];
        if (CountBits(digits) == 2) {
          partners_[n][all_[n]++] =
              static_cast<std::int16_t>(NodeOf(cell, std::countr_zero(digits & ~(1u << digit))));
        }
        const auto d = At(digit);
        if (units_[n] != 0) linked_[At(0)][d].Set(cell);
        if (all_[n] != units_[n]) linked_[At(1)][d].Set(cell);
        if (all_[n] != 0) linked_[At(2)][d].Set(cell);
      }
    }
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

class ChainSearch {
 public:
  ChainSearch(const CandidateGrid& grid, const StrongLinks& strong, ChainLinks links)
      : grid_(grid), strong_(strong), links_(links), geometry_(TheGeometry()), ws_(theWorkspace) {}

  bool Find(RecordKind kind, Finding& finding) {
    unsigned skipped = 0;  // digits passed over
    if (links_ == ChainLinks::kOneDigit) {
      for (int digit = 1; digit <= 9; ++digit) {
        if (quietXChainPlaces.Quiet(At(digit), grid_.Where(digit))) skipped |= 1u << digit;
      }
    }
    Chain best;
    bool found = false;
    for (int cell = 0; cell < 81 && best.length > 3; ++cell) {
      for (unsigned w = grid_.Of(cell) & ~skipped; w != 0; w &= w - 1) {
        const int start = NodeOf(cell, std::countr_zero(w));
        if (strong_.Begin(links_, start) == strong_.End(links_, start)) continue;
        if (Search(start, best)) {
          found = true;
          if (best.length == 3) break;
        }
      }
    }
    if (!found) {
      if (links_ == ChainLinks::kOneDigit) {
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
      }
      if (links >= limit) break;
      const int state = ws.queue[head];
      const int node = state >> 1;
      const auto reach = [&](int to) {
        if (ws.seen[At(to)] == stamp) return false;
        ws.seen[At(to)] = stamp;
        ws.parent[At(to)] = static_cast<std::int16_t>(state);
        ws.queue[tail++] = static_cast<std::int16_t>(to);
        return true;
      };
      if ((state & 1) == 0) {
        // False: over strong links to true nodes, which may end a chain.
        const std::uint8_t end = strong_.End(links_, node);
        for (std::uint8_t k = strong_.Begin(links_, node); k < end; ++k) {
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
      (geometry_.peers[At(cell)] & strong_.Linked(links_, digit)).ForEach([&](int other) {
        reach(2 * NodeOf(other, digit));
      });
      if (links_ == ChainLinks::kAll) {
        for (unsigned w = grid_.Of(cell) & ~(1u << digit); w != 0; w &= w - 1) {
          const int other = std::countr_zero(w);
          if (strong_.Linked(links_, other).Test(cell)) reach(2 * NodeOf(cell, other));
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
      if (links_ != ChainLinks::kAll) return -1;
      return (grid_.Of(a) & ~(1u << da | 1u << db)) != 0 ? 2 : -1;
    }
    if (da == db) return (geometry_.peers[At(b)] & seenByStart).Empty() ? -1 : 0;
    if (links_ != ChainLinks::kAll || !geometry_.peers[At(a)].Test(b)) return -1;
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
  ChainLinks links_;
  const Geometry& geometry_;
  Workspace& ws_;
};

}  // namespace

bool FindShortestChain(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                       Finding& finding) {
  const StrongLinks strong(grid);
  return ChainSearch(grid, strong, links).Find(kind, finding);
}

bool FindChains(const CandidateGrid& grid, Finding& finding) {
  const StrongLinks strong(grid);
  return ChainSearch(grid, strong, ChainLinks::kOneDigit).Find(RecordKind::kXChain, finding) ||
         ChainSearch(grid, strong, ChainLinks::kBivalueCells).Find(RecordKind::kXYChain, finding) ||
         ChainSearch(grid, strong, ChainLinks::kAll).Find(RecordKind::kAlternatingChain, finding);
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
