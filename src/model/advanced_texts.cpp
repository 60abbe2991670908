// The sentences of the advanced stage: fish, wings, colouring, the unique rectangle and the
// chains. texts.cpp hands every advanced record to AppendAdvancedSentence; what a pattern
// too long for a record holds is kept in the pattern pool below.

#include "model/advanced_texts.h"

#include <algorithm>
#include <functional>
#include <mutex>
#include <string_view>

#include "model/texts.h"

namespace morva {

namespace {

// Patterns are kept once, as the leading texts are: a chain found again on another board or
// thread gets the number it had. The stage interns every chain and colouring it applies, and
// nearly all of them are new, so a look-up should touch little memory: the nodes of every
// pattern one after another in one list, and a table (open addressing, at most half full) of
// each pattern's hash and number, where a probe reads the nodes only when the hashes agree.
class PatternPool {
 public:
  std::uint32_t Intern(const std::vector<PatternNode>& nodes) {
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string_view>()(KeyOf(nodes)));
    std::lock_guard lock(mutex_);
    if (2 * (ends_.size() + 1) > slots_.size()) Grow();
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
      Slot& slot = slots_[at];
      if (slot.number == kEmpty) {
        slot = {hash, static_cast<std::uint32_t>(ends_.size())};
        nodes_.insert(nodes_.end(), nodes.begin(), nodes.end());
        ends_.push_back(nodes_.size());
        return slot.number;
      }
      if (slot.hash == hash &&
          std::equal(nodes.begin(), nodes.end(), Begin(slot.number), Begin(slot.number + 1))) {
        return slot.number;
      }
    }
  }

  std::vector<PatternNode> Nodes(std::uint32_t number) {
    std::lock_guard lock(mutex_);
    if (number >= ends_.size()) return {};
    return {Begin(number), Begin(number + 1)};
  }

 private:
  static_assert(sizeof(PatternNode) == 2, "a node is its cell's byte and its digit's");
  static std::string_view KeyOf(const std::vector<PatternNode>& nodes) {
    return {reinterpret_cast<const char*>(nodes.data()), sizeof(PatternNode) * nodes.size()};
  }
  // The first node of pattern `number` (for the pattern after the last: the end).
  std::vector<PatternNode>::const_iterator Begin(std::uint32_t number) const {
    const std::size_t start = number == 0 ? 0 : ends_[number - 1];
    return nodes_.begin() + static_cast<std::ptrdiff_t>(start);
  }
  // Twice the table (at least 1,024 slots), every pattern put back by its hash.
  void Grow() {
    std::vector<Slot> old(std::max<std::size_t>(1024, 2 * slots_.size()), Slot());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.number == kEmpty) continue;
      std::size_t at = slot.hash & mask;
      while (slots_[at].number != kEmpty) at = (at + 1) & mask;
      slots_[at] = slot;
    }
  }

  static constexpr std::uint32_t kEmpty = ~std::uint32_t{0};
  struct Slot {
    std::uint32_t hash = 0;
    std::uint32_t number = kEmpty;
  };
  std::mutex mutex_;
  std::vector<PatternNode> nodes_;  // every pattern's nodes, in the order of their numbers
  std::vector<std::size_t> ends_;   // per number, where its nodes end in nodes_
  std::vector<Slot> slots_;         // a power of two
};

PatternPool& Pool() {
  static PatternPool pool;
  return pool;
}

constexpr const char* kFishNames[] = {"", "", "X-Wing", "Swordfish", "Jellyfish"};
constexpr std::string_view kFamilyNames[kAdvancedFamilyCount] = {
    "x-wing", "swordfish",        "jellyfish",        "finned-fish", "xy-wing",  "xyz-wing",
    "w-wing", "simple-colouring", "unique-rectangle", "x-chain",     "xy-chain", "aic"};

constexpr const char* kBothEnds = " removed from cells that see both ends";

void AppendCell(std::string& text, int index) {
  text += '(';
  text += DigitChar(index / 9 + 1);
  text += ',';
  text += DigitChar(index % 9 + 1);
  text += ')';
}

// Lines 0..8 of a 9-bit mask written as 1..9, separated by ", ".
void AppendLines(std::string& text, unsigned lines) {
  bool first = true;
  for (int k = 0; k < 9; ++k) {
    if ((lines >> k & 1u) == 0) continue;
    if (!first) text += kDigitSeparator;
    first = false;
    text += DigitChar(k + 1);
  }
}

void AppendCellList(std::string& text, const std::vector<int>& cells) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i != 0) text += kDigitSeparator;
    AppendCell(text, cells[i]);
  }
}

int BlockCell(int block, int k) { return (block / 3) * 27 + (block % 3) * 3 + (k / 3) * 9 + k % 3; }

std::vector<int> FinCells(const Record& r) {
  std::vector<int> cells;
  const unsigned fins = r.number >> 16;
  for (int k = 0; k < 9; ++k) {
    if ((fins >> k & 1u) != 0) cells.push_back(BlockCell(r.p[1], k));
  }
  return cells;
}

// "digit 3" as the chains and wings name what they remove.
void AppendDigitRemoved(std::string& text, int digit) {
  text += " - digit ";
  text += DigitChar(digit);
}

// The two digits of pivot `digits` other than `z`, smaller first, for the wings' texts.
void AppendWing(std::string& text, int cell, int digit, int z) {
  AppendCell(text, cell);
  text += " with ";
  text += DigitChar(std::min(digit, z));
  text += kDigitSeparator;
  text += DigitChar(std::max(digit, z));
}

// The pivot's digits other than z, in increasing order.
std::pair<int, int> OtherTwo(DigitSet digits, int z) {
  DigitSet rest = digits;
  rest.reset(static_cast<std::size_t>(z));
  const int x = static_cast<int>(rest.find_first());
  rest.reset(static_cast<std::size_t>(x));
  return {x, static_cast<int>(rest.find_first())};
}

void AppendFish(std::string& text, const Record& r) {
  const bool rows = r.unitKind == UnitKind::kRow;
  text += kFishNames[r.p[0] < 5 ? r.p[0] : 0];
  text += " for digit ";
  text += DigitChar(r.digit);
  text += rows ? ": rows " : ": columns ";
  AppendLines(text, r.places);
  text += rows ? " - digit limited to columns " : " - digit limited to rows ";
  AppendLines(text, r.number & 0x1FFu);
}

void AppendChainNodes(std::string& text, const std::vector<PatternNode>& nodes, RecordKind kind) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // Links alternate, strong (=) first: node i and i + 1 are joined strongly for even i.
    if (kind == RecordKind::kXYChain) {
      // Each cell of an XY-Chain is entered by one digit and left by the other.
      if (i % 2 == 1) continue;
      if (i != 0) text += " - ";
      AppendCell(text, nodes[i].cell);
      text += ' ';
      text += DigitChar(nodes[i].digit);
      text += '=';
      if (i + 1 < nodes.size()) text += DigitChar(nodes[i + 1].digit);
      continue;
    }
    if (i != 0) text += i % 2 == 1 ? " = " : " - ";
    if (kind == RecordKind::kAlternatingChain) {
      text += DigitChar(nodes[i].digit);
      text += " in ";
    }
    AppendCell(text, nodes[i].cell);
  }
}

}  // namespace

std::uint32_t InternPattern(const std::vector<PatternNode>& nodes) { return Pool().Intern(nodes); }

std::vector<PatternNode> PatternNodes(std::uint32_t number) { return Pool().Nodes(number); }

bool IsAdvancedKind(RecordKind kind) {
  return static_cast<int>(kind) >= static_cast<int>(RecordKind::kFish) &&
         static_cast<int>(kind) <= static_cast<int>(RecordKind::kAlternatingChain);
}

int AdvancedFamilyOf(const Record& r) {
  switch (r.kind) {
    case RecordKind::kFish:
      return r.p[0] >= 2 && r.p[0] <= 4 ? r.p[0] - 2 : -1;
    case RecordKind::kFinnedFish:
      return static_cast<int>(AdvancedFamily::kFinnedFish);
    case RecordKind::kXYWing:
      return static_cast<int>(AdvancedFamily::kXYWing);
    case RecordKind::kXYZWing:
      return static_cast<int>(AdvancedFamily::kXYZWing);
    case RecordKind::kWWing:
      return static_cast<int>(AdvancedFamily::kWWing);
    case RecordKind::kColouring:
      return static_cast<int>(AdvancedFamily::kSimpleColouring);
    case RecordKind::kUniqueRectangle:
      return static_cast<int>(AdvancedFamily::kUniqueRectangle);
    case RecordKind::kXChain:
      return static_cast<int>(AdvancedFamily::kXChain);
    case RecordKind::kXYChain:
      return static_cast<int>(AdvancedFamily::kXYChain);
    case RecordKind::kAlternatingChain:
      return static_cast<int>(AdvancedFamily::kAlternatingChain);
    default:
      return -1;
  }
}

std::string_view AdvancedFamilyName(int family) {
  return family >= 0 && family < kAdvancedFamilyCount ? kFamilyNames[family] : "";
}

int ParseAdvancedFamily(std::string_view name) {
  for (int f = 0; f < kAdvancedFamilyCount; ++f) {
    if (kFamilyNames[f] == name) return f;
  }
  return -1;
}

void AppendAdvancedSentence(std::string& text, const Record& r) {
  switch (r.kind) {
    case RecordKind::kFish:
      AppendFish(text, r);
      return;
    case RecordKind::kFinnedFish: {
      text += r.p[2] != 0 ? "Sashimi " : "Finned ";
      AppendFish(text, r);
      const std::vector<int> fins = FinCells(r);
      text += fins.size() == 1 ? " and the fin " : " and the fins ";
      AppendCellList(text, fins);
      text += " in block ";
      text += DigitChar(r.p[1] + 1);
      return;
    }
    case RecordKind::kXYWing:
    case RecordKind::kXYZWing: {
      const bool xyz = r.kind == RecordKind::kXYZWing;
      text += xyz ? "XYZ-Wing: cell " : "XY-Wing: cell ";
      AppendCell(text, r.p[0]);
      text += " with digits ";
      FormatDigits(text, r.digits);
      text += " and wings ";
      const auto [x, y] = OtherTwo(r.digits, xyz ? r.digit : 0);
      // For an XY-Wing both pivot digits are the x and y, and z is the digit removed.
      const int first = xyz ? x : static_cast<int>(r.digits.find_first());
      const int second =
          xyz ? y
              : static_cast<int>(
                    DigitSet(r.digits).reset(static_cast<std::size_t>(first)).find_first());
      AppendWing(text, r.p[1], first, r.digit);
      text += " and ";
      AppendWing(text, r.p[2], second, r.digit);
      AppendDigitRemoved(text, r.digit);
      text += xyz ? " removed from cells that see all three"
                  : " removed from cells that see both wings";
      return;
    }
    case RecordKind::kWWing: {
      text += "W-Wing: cells ";
      AppendCell(text, r.p[0]);
      text += " and ";
      AppendCell(text, r.p[1]);
      text += " with digits ";
      FormatDigits(text, r.digits);
      text += ", joined by digit ";
      const int link = static_cast<int>(DigitSet(r.digits).reset(r.digit).find_first());
      text += DigitChar(link);
      text += " in ";
      text += UnitName(UnitRef{r.unitKind, r.unit});
      text += " at ";
      AppendCell(text, r.p[2]);
      text += " and ";
      AppendCell(text, r.p[3]);
      AppendDigitRemoved(text, r.digit);
      text += " removed from cells that see both";
      return;
    }
    case RecordKind::kColouring: {
      const std::vector<PatternNode> nodes = PatternNodes(r.number);
      std::vector<int> colours[2];
      for (const PatternNode& node : nodes) colours[node.digit == 2 ? 1 : 0].push_back(node.cell);
      text += "Simple Colouring for digit ";
      text += DigitChar(r.digit);
      text += ": colour A ";
      AppendCellList(text, colours[0]);
      text += " and colour B ";
      AppendCellList(text, colours[1]);
      if (r.p[0] == 0) {
        text += " - colour trap: digit ";
        text += DigitChar(r.digit);
        text += " removed from cells that see both colours";
      } else {
        text += " - colour wrap: ";
        AppendCell(text, r.p[1]);
        text += " and ";
        AppendCell(text, r.p[2]);
        text += " of colour A see each other, so digit ";
        text += DigitChar(r.digit);
        text += " is removed from colour A";
      }
      return;
    }
    case RecordKind::kUniqueRectangle:
      text += "Unique Rectangle: digits ";
      FormatDigits(text, r.digits);
      text += " are the only ones in cells ";
      AppendCellList(text, {r.p[0], r.p[1], r.p[2]});
      text += " - the fourth corner ";
      AppendCell(text, r.p[3]);
      text += " cannot hold either, or the puzzle would have two solutions";
      return;
    case RecordKind::kXChain:
    case RecordKind::kXYChain:
    case RecordKind::kAlternatingChain: {
      const std::vector<PatternNode> nodes = PatternNodes(r.number);
      if (r.kind == RecordKind::kXChain) {
        text += "X-Chain for digit ";
        text += DigitChar(r.digit);
        text += ": ";
      } else {
        text += r.kind == RecordKind::kXYChain ? "XY-Chain: " : "Alternating Inference Chain: ";
      }
      AppendChainNodes(text, nodes, r.kind);
      if (r.kind == RecordKind::kAlternatingChain && r.p[0] == 1) {
        text += " - one end is true, so neither end's cell can hold the other end's digit";
      } else if (r.kind == RecordKind::kAlternatingChain && r.p[0] == 2) {
        text += " - one end is true, and both are in one cell, so it holds no other digit";
      } else {
        AppendDigitRemoved(text, r.digit);
        text += kBothEnds;
      }
      return;
    }
    default:
      return;
  }
}

std::vector<int> AdvancedCells(const Record& r) {
  std::vector<int> cells;
  switch (r.kind) {
    case RecordKind::kFish:
    case RecordKind::kFinnedFish: {
      // The base lines' cells that hold the digit are not known from the record alone: the
      // cells named are the crossings of base and cover lines, then the fins.
      const bool rows = r.unitKind == UnitKind::kRow;
      for (int b = 0; b < 9; ++b) {
        if ((r.places >> b & 1u) == 0) continue;
        for (int c = 0; c < 9; ++c) {
          if ((r.number >> c & 1u) == 0) continue;
          cells.push_back(rows ? 9 * b + c : 9 * c + b);
        }
      }
      if (r.kind == RecordKind::kFinnedFish) {
        for (const int fin : FinCells(r)) cells.push_back(fin);
      }
      break;
    }
    case RecordKind::kXYWing:
    case RecordKind::kXYZWing:
      cells = {r.p[0], r.p[1], r.p[2]};
      break;
    case RecordKind::kWWing:
    case RecordKind::kUniqueRectangle:
      cells = {r.p[0], r.p[1], r.p[2], r.p[3]};
      break;
    case RecordKind::kColouring:
    case RecordKind::kXChain:
    case RecordKind::kXYChain:
    case RecordKind::kAlternatingChain:
      for (const PatternNode& node : PatternNodes(r.number)) {
        if (cells.empty() || cells.back() != node.cell) cells.push_back(node.cell);
      }
      break;
    default:
      break;
  }
  return cells;
}

unsigned AdvancedDigits(const Record& r) {
  switch (r.kind) {
    case RecordKind::kXYWing:
    case RecordKind::kXYZWing:
    case RecordKind::kWWing:
    case RecordKind::kUniqueRectangle:
      return static_cast<unsigned>(r.digits.to_ulong() | 1u << r.digit) & ~1u;
    case RecordKind::kXYChain:
    case RecordKind::kAlternatingChain: {
      unsigned digits = 0;
      for (const PatternNode& node : PatternNodes(r.number)) digits |= 1u << node.digit;
      return digits;
    }
    default:
      return 1u << r.digit;
  }
}

}  // namespace morva
