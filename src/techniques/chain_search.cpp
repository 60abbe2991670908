// The breadth-first search behind X-Chains, XY-Chains and alternating inference chains. A
// chain alternates strong links (if one end is false the other is true) and weak links (if
// one end is true the other is false); starting and ending with a strong link, one of its
// two ends is true. A search runs from each start as "the start is false", so a node
// reached over a strong link after an odd number of links is true.
#include "techniques/chain_search.h"

#include <array>
#include <vector>

#include "techniques/advanced_techniques.h"

namespace morva {

namespace {

constexpr int kNodes = 810;  // cell * 10 + digit
int CellOf(int node) { return node / 10; }
int DigitOf(int node) { return node % 10; }
int NodeOf(int cell, int digit) { return cell * 10 + digit; }

class ChainSearch {
 public:
  ChainSearch(const CandidateGrid& grid, ChainLinks links) : grid_(grid), links_(links) {
    // Each node's strong partners, at most three units and one cell.
    for (int cell = 0; cell < 81; ++cell) {
      const unsigned digits = grid.Of(cell);
      for (unsigned w = digits; w != 0; w &= w - 1) {
        const int digit = std::countr_zero(w);
        Partners& out = strong_[static_cast<std::size_t>(NodeOf(cell, digit))];
        if (links != ChainLinks::kBivalueCells) {
          for (const int u : {RowOf(cell), 9 + ColumnOf(cell), 18 + BlockOf(cell)}) {
            CellSet holders = UnitSet(u) & grid.Where(digit);
            if (holders.Count() != 2) continue;
            holders.Reset(cell);
            const int partner = NodeOf(holders.First(), digit);
            bool known = false;
            for (int k = 0; k < out.count; ++k)
              known = known || out.node[static_cast<std::size_t>(k)] == partner;
            if (!known) out.Add(partner);
          }
        }
        if (links != ChainLinks::kOneDigit && CountBits(digits) == 2) {
          out.Add(NodeOf(cell, std::countr_zero(digits & ~(1u << digit))));
        }
      }
    }
  }

  bool Find(RecordKind kind, Finding& finding) {
    int bestLength = kMaxChainLinks + 1;
    bool found = false;
    std::vector<PatternNode> best;
    for (int start = 0; start < kNodes; ++start) {
      if (!grid_.Has(CellOf(start), DigitOf(start)) ||
          strong_[static_cast<std::size_t>(start)].count == 0) {
        continue;
      }
      Finding candidate;
      const int length = Search(start, bestLength, kind, candidate);
      if (length != 0) {
        bestLength = length;
        best = pending_;
        finding = candidate;
        found = true;
        if (length == 3) break;
      }
    }
    // Only the chain taken goes into the shared pool.
    if (found) finding.record.number = InternPattern(best);
    return found;
  }

 private:
  // Breadth first from `start` (taken as false) to chains shorter than `limit` links; the
  // length of the first chain that removes something, or 0.
  int Search(int start, int limit, RecordKind kind, Finding& finding) {
    // State: node * 2 + (links taken is odd); a node at an odd count is true.
    std::array<std::int16_t, 2 * kNodes> parent;
    std::array<std::int8_t, 2 * kNodes> depth;
    depth.fill(-1);
    std::vector<int>& queue = queue_;
    queue.clear();
    depth[static_cast<std::size_t>(2 * start)] = 0;
    parent[static_cast<std::size_t>(2 * start)] = -1;
    queue.push_back(2 * start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int state = queue[head];
      const int links = depth[static_cast<std::size_t>(state)] + 1;
      if (links >= limit) break;
      const int node = state / 2;
      const bool isTrue = state % 2 == 1;
      const auto reach = [&](int next) -> bool {
        const int to = 2 * next + (isTrue ? 0 : 1);
        if (depth[static_cast<std::size_t>(to)] != -1) return false;
        depth[static_cast<std::size_t>(to)] = static_cast<std::int8_t>(links);
        parent[static_cast<std::size_t>(to)] = static_cast<std::int16_t>(state);
        queue.push_back(to);
        return !isTrue && links >= 3 && Conclude(start, to, parent, kind, finding);
      };
      if (!isTrue) {
        const Partners& partners = strong_[static_cast<std::size_t>(node)];
        for (int k = 0; k < partners.count; ++k) {
          if (reach(partners.node[static_cast<std::size_t>(k)])) return links;
        }
        continue;
      }
      const int cell = CellOf(node);
      const int digit = DigitOf(node);
      bool done = false;
      (Peers(cell) & grid_.Where(digit)).ForEach([&](int other) {
        if (!done && reach(NodeOf(other, digit))) done = true;
      });
      if (done) return links;
      if (links_ == ChainLinks::kAll) {
        for (unsigned w = grid_.Of(cell) & ~(1u << digit); w != 0; w &= w - 1) {
          if (reach(NodeOf(cell, std::countr_zero(w)))) return links;
        }
      }
    }
    return 0;
  }

  // What follows from a chain from `start` to the true end `state`: fills `finding`.
  bool Conclude(int start, int state, const std::array<std::int16_t, 2 * kNodes>& parent,
                RecordKind kind, Finding& finding) {
    const int end = state / 2;
    const int a = CellOf(start);
    const int b = CellOf(end);
    const int da = DigitOf(start);
    const int db = DigitOf(end);
    int type = 0;
    // Judged before anything is built: most chains reached remove nothing.
    if (a == b) {
      // Both ends in one cell: whether they are one candidate (the start, taken as false,
      // came back true) or two, the cell holds one of them and nothing else.
      if (links_ != ChainLinks::kAll) return false;
      const unsigned keep = 1u << da | 1u << db;
      if ((grid_.Of(a) & ~keep) == 0) return false;
      type = 2;
    } else if (da == db) {
      if ((Peers(a) & Peers(b) & grid_.Where(da)).Empty()) return false;
    } else {
      if (links_ != ChainLinks::kAll || !Sees(a, b)) return false;
      if (!grid_.Has(a, db) && !grid_.Has(b, da)) return false;
      type = 1;
    }
    Finding candidate;
    if (type == 0) {
      candidate.RemoveFrom(grid_, CommonPeers({a, b}), da);
    } else if (type == 2) {
      candidate.removals[static_cast<std::size_t>(a)] = grid_.Of(a) & ~(1u << da | 1u << db);
    } else {
      if (grid_.Has(a, db)) candidate.removals[static_cast<std::size_t>(a)] |= 1u << db;
      if (grid_.Has(b, da)) candidate.removals[static_cast<std::size_t>(b)] |= 1u << da;
    }
    std::vector<PatternNode> nodes;
    for (int s = state; s != -1; s = parent[static_cast<std::size_t>(s)]) {
      nodes.push_back(
          {static_cast<std::uint8_t>(CellOf(s / 2)), static_cast<std::uint8_t>(DigitOf(s / 2))});
    }
    // Written from the start.
    std::vector<PatternNode> forward(nodes.rbegin(), nodes.rend());
    candidate.record = MakeRecord(kind);
    candidate.record.digit = static_cast<std::uint8_t>(da);
    candidate.record.p[0] = static_cast<std::uint8_t>(type);
    pending_ = std::move(forward);
    finding = candidate;
    return true;
  }

  const CandidateGrid& grid_;
  ChainLinks links_;
  // A node's strong partners: at most one in each of its three units and one in its cell.
  struct Partners {
    std::array<std::int16_t, 4> node{};
    int count = 0;
    void Add(int n) { node[static_cast<std::size_t>(count++)] = static_cast<std::int16_t>(n); }
  };
  std::array<Partners, kNodes> strong_{};
  std::vector<PatternNode> pending_;
  std::vector<int> queue_;
};

}  // namespace

bool FindShortestChain(const CandidateGrid& grid, ChainLinks links, RecordKind kind,
                       Finding& finding) {
  ChainSearch search(grid, links);
  return search.Find(kind, finding);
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
