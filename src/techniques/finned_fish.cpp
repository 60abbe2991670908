// Finned and sashimi fish: a fish of `size` base and cover lines whose base lines hold the
// digit also in a few places outside the cover lines, the fins, all in one block. Either
// the fish stands, or a fin holds the digit; so a cell of a cover line outside the base
// lines that also lies in the fins' block cannot hold it. A sashimi fish is one in which a
// base line keeps only one place in the cover lines: without its fin it would be no fish.
#include <array>
#include <bit>
#include <cstdint>

#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"

namespace morva {

namespace {

// The cell where base line `base` crosses line `cross`.
int Crossing(bool rows, int base, int cross) { return rows ? 9 * base + cross : 9 * cross + base; }

// The fins share a block, so they stand in at most three lines of the cover's kind, all in
// one stack: the cover takes every place outside it and at least one line inside it (the
// fins' block must lose a place in a cover line), and leaves a place inside it uncovered
// (else there is no fin). By the base lines' places, as tables of their 9-bit union:
struct StackTables {
  // What the walk asks first of every set, in one word: bits 0..24, whether the set can grow
  // into no fish of `plain` lines or fewer and no finned fish of `finned` lines or fewer (bit
  // 5 plain + finned: more places than the one, and at least as many outside every stack as
  // the other, for a finned fish's cover takes them all and one line at least inside the
  // fins' stack); bits 32..35, the number of places; bits 36 + 3 (size - 2) on, the stacks
  // in which a fish of size 2, 3, 4 can have its fins (size - 1 places or fewer outside the
  // stack, and more than the rest inside it). One load, and no branch until a set passes.
  std::array<std::uint64_t, 512> facts{};
  // The bands (of the base lines' kind) a set of lines touches, bit b for band b.
  std::array<std::uint8_t, 512> bands{};
  // The stacks in which a set of lines has at least 1, 2 places.
  std::array<std::array<std::uint8_t, 512>, 2> atLeast{};
};
constexpr int kCountShift = 32;
constexpr int StacksShift(int size) { return 36 + 3 * (size - 2); }
constexpr StackTables kTables = [] {
  StackTables tables;
  for (unsigned all = 0; all < 512; ++all) {
    int fewest = 9;
    std::uint64_t facts = std::uint64_t{static_cast<unsigned>(std::popcount(all))} << kCountShift;
    for (int stack = 0; stack < 3; ++stack) {
      const unsigned inside = all & 0b111u << (3 * stack);
      const int outside = std::popcount(all & ~inside);
      fewest = outside < fewest ? outside : fewest;
      for (int least = 1; least <= 2; ++least) {
        if (std::popcount(inside) >= least) {
          auto& entry = tables.atLeast[static_cast<std::size_t>(least - 1)][all];
          entry = static_cast<std::uint8_t>(entry | 1u << stack);
        }
      }
      for (int size = 2; size <= 4; ++size) {
        const int missing = size - outside;
        if (missing >= 1 && missing < std::popcount(inside)) {
          facts |= std::uint64_t{1} << (StacksShift(size) + stack);
        }
      }
    }
    for (int plain = 0; plain <= 4; ++plain) {
      for (int finned = 0; finned <= 4; ++finned) {
        if (std::popcount(all) > plain && fewest >= finned) {
          facts |= std::uint64_t{1} << (5 * plain + finned);
        }
      }
    }
    tables.facts[all] = facts;
    for (int band = 0; band < 3; ++band) {
      if ((all >> (3 * band) & 7u) != 0) {
        tables.bands[all] = static_cast<std::uint8_t>(tables.bands[all] | 1u << band);
      }
    }
  }
  return tables;
}();

// The lines of the base lines' kind that hold the digit in some of the cover's lines, by
// the three stacks' parts of a 9-bit mask of them: three loads for any mask.
class Holders {
 public:
  explicit Holders(const FishLines& lines) {
    for (std::size_t stack = 0; stack < 3; ++stack) {
      const unsigned first = lines.holders[3 * stack];
      const unsigned second = lines.holders[3 * stack + 1];
      const unsigned third = lines.holders[3 * stack + 2];
      of_[stack] = {0,     first,         second,         first | second,
                    third, first | third, second | third, first | second | third};
    }
  }
  unsigned Of(unsigned lines) const {
    return of_[0][lines & 7u] | of_[1][lines >> 3 & 7u] | of_[2][lines >> 6 & 7u];
  }
  // The lines that hold the digit in some of the stack's lines (bit j for its j-th line).
  unsigned In(int stack, unsigned three) const {
    return of_[static_cast<std::size_t>(stack)][three & 7u];
  }

 private:
  std::array<std::array<unsigned, 8>, 3> of_;
};

// The band of the fins of a fish whose cover is the base lines' places outside stack `stack`
// (of the cover's kind), held by the lines `outsideHolders`, and `pick` of their places
// inside it, `inside` (both as 3-bit masks of the stack's lines), if the fish removes
// anything; else -1. It does if every base line holds the digit in a cover line, the base
// lines that hold it elsewhere (the fins, inside the stack) all lie in one band, and some
// other line of that band holds it in a cover line of the stack. Judged in masks of lines:
// most sets fail here.
int FinBand(const Holders& holders, unsigned base, unsigned outsideHolders, int stack,
            unsigned inside, unsigned pick) {
  const unsigned picked = holders.In(stack, pick);
  if ((base & ~(outsideHolders | picked)) != 0) return -1;
  const unsigned bands = kTables.bands[base & holders.In(stack, inside & ~pick)];
  if (bands == 0 || (bands & (bands - 1)) != 0) return -1;
  const int finBand = std::countr_zero(bands);
  return (picked & 0b111u << (3 * finBand) & ~base) != 0 ? finBand : -1;
}

// The choices of 1 or 2 of a stack's lines among `inside` (a 3-bit mask), largest first, as
// the search tries them; 0 ends a list.
constexpr auto kPicks = [] {
  std::array<std::array<std::array<std::uint8_t, 4>, 3>, 8> picks{};
  for (unsigned inside = 0; inside < 8; ++inside) {
    for (int missing = 1; missing <= 2; ++missing) {
      std::size_t n = 0;
      for (unsigned pick = inside; pick != 0; pick = (pick - 1) & inside) {
        if (std::popcount(pick) == missing) {
          picks[inside][static_cast<std::size_t>(missing)][n++] = static_cast<std::uint8_t>(pick);
        }
      }
    }
  }
  return picks;
}();

// The finding of a fish FinBand accepts.
void FinnedFinding(const FishLines& lines, int digit, int size, const FishHit& fish,
                   Finding& finding) {
  const unsigned base = fish.base;
  const unsigned cover = fish.cover;
  const int stack = fish.stack;
  const unsigned coverInStack = cover & 0b111u << (3 * stack);
  unsigned all = 0;
  for (unsigned each = base; each != 0; each &= each - 1) {
    all |= lines.places[static_cast<std::size_t>(std::countr_zero(each))];
  }
  const Holders holders(lines);
  const int finBand = FinBand(holders, base, holders.Of(cover & ~coverInStack), stack,
                              all >> (3 * stack), coverInStack >> (3 * stack));
  const bool rows = lines.rows;
  finding = Finding();
  bool sashimi = false;
  for (unsigned each = base; each != 0; each &= each - 1) {
    const unsigned inCover = lines.places[static_cast<std::size_t>(std::countr_zero(each))] & cover;
    if (CountBits(inCover) == 1) sashimi = true;
  }
  for (int r = 3 * finBand; r < 3 * finBand + 3; ++r) {
    const unsigned places = lines.places[static_cast<std::size_t>(r)];
    if ((base >> r & 1u) == 0) {
      for (unsigned t = places & coverInStack; t != 0; t &= t - 1) {
        finding.removals[static_cast<std::size_t>(Crossing(rows, r, std::countr_zero(t)))] |=
            1u << digit;
      }
    }
  }
  const int finBlock = rows ? 3 * finBand + stack : 3 * stack + finBand;
  unsigned finPlaces = 0;
  for (int b = 3 * finBand; b < 3 * finBand + 3; ++b) {
    if ((base >> b & 1u) == 0) continue;
    for (unsigned fins = lines.places[static_cast<std::size_t>(b)] & ~cover; fins != 0;
         fins &= fins - 1) {
      const int cell = Crossing(rows, b, std::countr_zero(fins));
      finPlaces |= 1u << ((RowOf(cell) % 3) * 3 + ColumnOf(cell) % 3);
    }
  }
  finding.record = FishRecord(RecordKind::kFinnedFish, rows, digit, size, base, cover);
  finding.record.number |= finPlaces << 16;
  finding.record.p[1] = static_cast<std::uint8_t>(finBlock);
  finding.record.p[2] = sashimi ? 1 : 0;
}

// Of the three stacks, those in which base lines `base`, their places `all`, can have their
// fins, by the bands' part: the fins, the places inside the stack the cover leaves out, lie in
// one band and in no other band's base lines, and the fish removes from a line of that band
// outside the base that holds the digit in a cover line inside the stack. `aloneStacks` holds,
// in bits 3b to 3b + 2, the stacks in which the base lines of band b alone hold as many places
// as the union has more than the size. Without a branch: most stacks fail here.
[[gnu::always_inline]] inline unsigned FinStacks(const Holders& holders, unsigned base,
                                                 unsigned all, unsigned aloneStacks) {
  unsigned stacks = 0;
  for (int stack = 0; stack < 3; ++stack) {
    // The lines of the bands that can hold the fins: bit 3b times 7 is band b's three lines.
    const unsigned finLines = (aloneStacks >> stack & 0b001001001u) * 7u;
    const unsigned removers = holders.In(stack, all >> (3 * stack)) & ~base & finLines;
    stacks |= static_cast<unsigned>(removers != 0) << stack;
  }
  return stacks;
}

// The first finned fish of these base lines, their places `all`, with the fins in one of
// `stacks`, into `hit`; false if there is none.
bool FinnedFish(const Holders& holders, int size, unsigned base, unsigned all, unsigned stacks,
                FishHit& hit) {
  for (; stacks != 0; stacks &= stacks - 1) {
    const int stack = std::countr_zero(stacks);
    const unsigned inside = all >> (3 * stack) & 7u;
    const unsigned outside = all & ~(0b111u << (3 * stack));
    const unsigned outsideHolders = holders.Of(outside);
    const int missing = size - PlaceCount(outside);
    // Every choice of `missing` lines among those inside (at most three), largest first.
    for (const std::uint8_t pick : kPicks[inside][static_cast<std::size_t>(missing)]) {
      if (pick == 0) break;
      if (FinBand(holders, base, outsideHolders, stack, inside, pick) != -1) {
        hit = {base, outside | unsigned{pick} << (3 * stack), stack};
        return true;
      }
    }
  }
  return false;
}

// Both searches, as SearchFishAndFinnedFish walks them.
struct FishSearch {
  const FishLines& lines;
  const unsigned requiredPlain;
  const unsigned requiredFinned;
  FishFound& found;
  const Holders holders;
  // The sizes still sought, bit n for size n, and the largest of them (0 for none); the
  // bit of `hopeless` for the two largest, and the larger.
  unsigned leftPlain = 0b11100u;
  unsigned leftFinned = 0b11100u;
  int largestPlain = 4;
  int largestFinned = 4;
  int shift = 5 * 4 + 4;
  int largest = 4;

  [[gnu::always_inline]] int Largest() const { return largest; }
  [[gnu::always_inline]] bool Hopeless(unsigned all) const {
    return (kTables.facts[all] >> shift & 1u) != 0;
  }
  [[gnu::always_inline]] bool Visit(int size, unsigned base, unsigned all, unsigned bands) {
    // Almost every set is neither kind, told by its union and bands alone: judged without
    // a branch, for the stage runs at few instructions a cycle and these would mispredict.
    const std::uint64_t facts = kTables.facts[all];
    const auto count = static_cast<unsigned>(facts >> kCountShift & 15u);
    const unsigned plain = static_cast<unsigned>(count == static_cast<unsigned>(size)) &
                           (leftPlain >> size) & static_cast<unsigned>((base & requiredPlain) != 0);
    // The cover holds every place of the base lines outside the fins' band, and the
    // others' places outside the stack: so the places it leaves out, as many as the union
    // has more than the size (1 or 2, in any stack), lie inside the stack and only in lines
    // of the fins' band. Most stacks fail here.
    const unsigned band0 = bands & 0x1FFu;
    const unsigned band1 = bands >> 9 & 0x1FFu;
    const unsigned band2 = bands >> 18;
    // (count - size - 1 is 0 or 1 wherever a stack is left to judge.)
    const auto& alone = kTables.atLeast[(count - static_cast<unsigned>(size) - 1u) & 1u];
    const unsigned wanted =
        (leftFinned >> size) & static_cast<unsigned>((base & requiredFinned) != 0);
    const unsigned alone0 = alone[band0 & ~(band1 | band2)];
    const unsigned alone1 = alone[band1 & ~(band0 | band2)];
    const unsigned alone2 = alone[band2 & ~(band0 | band1)];
    unsigned stacks = static_cast<unsigned>(facts >> StacksShift(size) & 7u) &
                      (alone0 | alone1 | alone2) & (0u - wanted);
    // Sets of four lines pass the union's tests most often (a third of them, against a
    // fifth or less): theirs are judged to the end before the one branch.
    if (size == 4) stacks &= FinStacks(holders, base, all, alone0 | alone1 << 3 | alone2 << 6);
    if ((plain | stacks) == 0) [[likely]] {
      return false;
    }
    if (size < 4 && stacks != 0) {
      stacks &= FinStacks(holders, base, all, alone0 | alone1 << 3 | alone2 << 6);
    }
    const auto n = static_cast<std::size_t>(size - 2);
    const auto done = [&](unsigned& left, int& kindLargest) {
      left &= ~(1u << size);
      kindLargest = left == 0 ? 0 : 31 - std::countl_zero(left);
      shift = 5 * largestPlain + largestFinned;
      largest = std::max(largestPlain, largestFinned);
    };
    if (plain != 0 && PlainFish(lines, size, base, all)) {
      found.plain[n] = {base, all, 0};
      found.sizes |= 1u << n;
      done(leftPlain, largestPlain);
    }
    if (stacks != 0 && FinnedFish(holders, size, base, all, stacks, found.finned[n])) {
      found.sizes |= 8u << n;
      done(leftFinned, largestFinned);
    }
    return (leftPlain | leftFinned) == 0;
  }
};

}  // namespace

void SearchFishAndFinnedFish(const FishLines& lines, unsigned requiredPlain,
                             unsigned requiredFinned, FishFound& found) {
  FishSearch search{lines, requiredPlain, requiredFinned, found, Holders(lines)};
  ForEachBase(lines, requiredPlain | requiredFinned, search);
}

bool FindFinnedFish(const CandidateGrid& grid, Finding& finding) {
  for (int size = 2; size <= 4; ++size) {
    if (const std::optional<FishMemo::Found> found =
            TheFishMemo().First(grid, FishMemo::kFinned, size)) {
      FinnedFinding(FishLinesOf(grid, found->rows, found->digit), found->digit, size, found->hit,
                    finding);
      return true;
    }
  }
  return false;
}

}  // namespace morva
