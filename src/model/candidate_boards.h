#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "model/digit_set.h"

namespace morva {

/// The places of every digit as bitboards: for digit d, the cells whose candidates hold d.
/// Derived state: the cells' own candidate sets are the truth, and every write to them
/// (Cell::candidates is a CandidateField) brings these words up to date at once.
///
/// Each digit has two views of its 81 places, three 27-bit words each:
///
///   band b = rows 3b..3b+2                 stack s = columns 3s..3s+2
///   bit 9 * r + c  (row 3b+r, column c)    bit 9 * c + r  (column 3s+c, row r)
///
///        column 0 ....... 8                      row 0 ........ 8
///   row 3b     bits  0 ..  8              column 3s    bits  0 ..  8
///   row 3b+1   bits  9 .. 17              column 3s+1  bits  9 .. 17
///   row 3b+2   bits 18 .. 26              column 3s+2  bits 18 .. 26
///
/// So the places of a digit in a row or a column are 9 bits of one word (place k: column k
/// of a row, row k of a column, as a unit's places are counted), and a block line is 3
/// bits: in block 3b + s, block row r is bits 9r+3s .. 9r+3s+2 of band b, block column c
/// is bits 9c+3b .. 9c+3b+2 of stack s. Bit 0 of a digit set (no digit) has no board.
///
/// Beside them, for each unit (rows 0..8, columns 9..17, blocks 18..26), how many of its
/// cells hold each digit as a candidate, how many of its unsolved cells do, and how many of
/// its cells have each answer 1..9: three words of 4-bit counters, digit d (bit d of a digit
/// set, bit 0 included) at bits 4d .. 4d+3, a unit having at most 9 cells of each. Counter 0
/// of the answers counts the unit's solved cells.
///
///   bits:   39..36  35..32  ...  7..4   3..0
///   digit:     9       8    ...    1    bit 0 of the set
///
/// For them the boards also follow each cell's answer (Cell::answer passes every write on,
/// as its candidates do), and so answer in a few word operations what the used-digit sweep
/// and the islands ask of a unit's nine cells.
class CandidateBoards {
 public:
  static constexpr unsigned kLine = 0x1FFu;  ///< the 9 places of a row or column

  /// The cell's candidates went from `before` to `after`.
  void Update(int cell, DigitSet before, DigitSet after) {
    const auto c = static_cast<std::size_t>(cell);
    const Place& place = kPlaces[c];
    const auto was = static_cast<unsigned>(DigitWord(before));
    const auto now = static_cast<unsigned>(DigitWord(after));
    // Counters go up and down together: the word's arithmetic is exact as long as each
    // counter ends within 0..15, whatever happens in between.
    const std::uint64_t change = Spread(now) - Spread(was);
    const std::uint64_t openChange = answers_[c] == 0 ? change : 0;
    for (const std::uint8_t u : place.units) {
      units_[u].all += change;
      units_[u].open += openChange;
    }
    candidates_[c] = static_cast<std::uint16_t>(now);
    for (unsigned gone = was & ~now & kDigits; gone != 0; gone &= gone - 1) {
      const auto d = static_cast<std::size_t>(std::countr_zero(gone));
      bands_[d][place.band] &= ~place.bandBit;
      stacks_[d][place.stack] &= ~place.stackBit;
    }
    for (unsigned added = now & ~was & kDigits; added != 0; added &= added - 1) {
      const auto d = static_cast<std::size_t>(std::countr_zero(added));
      bands_[d][place.band] |= place.bandBit;
      stacks_[d][place.stack] |= place.stackBit;
    }
  }

  /// The cell's answer went from what the boards last heard (0 for a new cell) to `answer`
  /// (0 for none).
  void SetAnswer(int cell, int answer) {
    const auto c = static_cast<std::size_t>(cell);
    const int was = answers_[c];
    // Only the digits 1..9 are counted as answers; any other value still makes the cell
    // solved, as Cell::IsKnown says.
    const auto now = static_cast<std::uint8_t>(answer == 0             ? 0
                                               : IsAnswerDigit(answer) ? answer
                                                                       : 10);
    if (now == was) return;
    const Place& place = kPlaces[c];
    const std::uint64_t candidates = Spread(candidates_[c]);
    // Counter 0 counts the solved cells.
    std::uint64_t placedChange = 0;
    if (was != 0) placedChange -= 1u;
    if (now != 0) placedChange += 1u;
    if (IsAnswerDigit(was)) placedChange -= std::uint64_t{1} << (4 * was);
    if (IsAnswerDigit(now)) placedChange += std::uint64_t{1} << (4 * now);
    const std::uint64_t openChange = (now == 0 ? candidates : 0) - (was == 0 ? candidates : 0);
    for (const std::uint8_t u : place.units) {
      units_[u].placed += placedChange;
      units_[u].open += openChange;
    }
    answers_[c] = now;
  }

  /// Unit u (rows 0..8, columns 9..17, blocks 18..26): whether the used-digit elimination
  /// would remove nothing there (no unsolved cell holds a digit answered in the unit) and
  /// the islands search would find nothing (no digit not answered there has exactly one
  /// place).
  bool UnitIsQuiet(int u) const {
    const auto i = static_cast<std::size_t>(u);
    const std::uint64_t used = Used(i);
    return (NonZero(units_[i].open) & used) == 0 && (Ones(units_[i].all) & ~used) == 0;
  }
  /// Whether an unsolved cell of unit u holds a digit answered in the unit (what the
  /// used-digit elimination would remove there).
  bool AnsweredDigitOpen(int u) const {
    const auto i = static_cast<std::size_t>(u);
    return (NonZero(units_[i].open) & NonZero(units_[i].placed) & ~std::uint64_t{15}) != 0;
  }
  /// The digits not answered in unit u that exactly one of its cells holds, bit d for d.
  unsigned IslandDigits(int u) const {
    const auto i = static_cast<std::size_t>(u);
    return Gather(Ones(units_[i].all) & ~Used(i));
  }
  /// The answers 1..9 of unit u's cells, and bit 0 when one of them has none: what a bit
  /// set by each cell's answer gives (Cell::AddAnswerTo).
  DigitSet UsedDigits(int u) const {
    const std::uint64_t placed = units_[static_cast<std::size_t>(u)].placed;
    return DigitSet::FromWord(Gather(NonZero(placed) & ~std::uint64_t{1}) |
                              ((placed & 15u) < 9 ? 1u : 0u));
  }
  /// How many unsolved cells of unit u hold the digit (bit 0 of a set for 0).
  int OpenCount(int u, int digit) const {
    return static_cast<int>(units_[static_cast<std::size_t>(u)].open >> (4 * digit) & 15u);
  }

  /// The cell's candidates (bit d for digit d) and whether it has an answer, as the boards
  /// last heard them: what a reader of every cell finds here in two small arrays.
  unsigned CellWord(int cell) const { return candidates_[Index(cell)]; }
  bool Answered(int cell) const { return answers_[Index(cell)] != 0; }

  /// The band (rows) or stack (columns) word of a digit 1..9 and a band or stack 0..2.
  std::uint32_t Band(int digit, int band) const { return bands_[Index(digit)][Index(band)]; }
  std::uint32_t Stack(int digit, int stack) const { return stacks_[Index(digit)][Index(stack)]; }

  /// The places 0..8 of the digit in a row or column, bit k for place k.
  unsigned RowPlaces(int digit, int row) const {
    const auto r = static_cast<std::size_t>(row);
    return Band(digit, kThird[r]) >> (9 * kRest[r]) & kLine;
  }
  unsigned ColumnPlaces(int digit, int column) const {
    const auto c = static_cast<std::size_t>(column);
    return Stack(digit, kThird[c]) >> (9 * kRest[c]) & kLine;
  }
  unsigned LinePlaces(bool rows, int digit, int line) const {
    return rows ? RowPlaces(digit, line) : ColumnPlaces(digit, line);
  }

  /// The block lines of the three blocks of band (rows) or stack (columns) `third` that
  /// hold the digit: element j for its j-th block from the left (top), bit k for line k.
  std::array<unsigned, 3> ThirdLines(bool rows, int digit, int third) const {
    const unsigned byBlock = BlockMatrix(rows, digit, third);
    return {byBlock & 7u, byBlock >> 3 & 7u, byBlock >> 6 & 7u};
  }
  /// The same three blocks' lines as one 3 x 3 bit matrix: bit 3j + k when line k of the
  /// j-th block holds the digit. What the intersections decide depends on these 9 bits alone.
  unsigned BlockMatrix(bool rows, int digit, int third) const {
    const std::uint32_t word = rows ? Band(digit, third) : Stack(digit, third);
    // Row (column) k of the word says which of the three blocks it crosses hold the digit;
    // the transpose turns that into each block's lines.
    const unsigned byLine = unsigned{kGroups[word & kLine]} |
                            unsigned{kGroups[word >> 9 & kLine]} << 3 |
                            unsigned{kGroups[word >> 18 & kLine]} << 6;
    return kTranspose[byLine];
  }
  /// Which block rows (rows) or block columns of a block 0..8 hold the digit: bit k for
  /// line k, so a value below 8.
  unsigned BlockLines(bool rows, int digit, int block) const {
    const auto b = static_cast<std::size_t>(block);
    return rows ? ThirdLines(true, digit, kThird[b])[kRest[b]]
                : ThirdLines(false, digit, kRest[b])[kThird[b]];
  }
  /// Whether block line `line` 0..2 of the block holds the digit.
  bool BlockLineHas(bool rows, int digit, int block, int line) const {
    const auto b = static_cast<std::size_t>(block);
    const std::uint32_t word = rows ? Band(digit, kThird[b]) : Stack(digit, kRest[b]);
    return (word >> (9 * line + 3 * (rows ? kRest[b] : kThird[b])) & 7u) != 0;
  }

  friend bool operator==(const CandidateBoards&, const CandidateBoards&) = default;

 private:
  static constexpr unsigned kDigits = 0x3FEu;  // digits 1..9 of a digit set's word

  // Where a cell stands in the two views, and its three units.
  struct Place {
    std::uint8_t band;
    std::uint8_t stack;
    std::array<std::uint8_t, 3> units;
    std::uint32_t bandBit;
    std::uint32_t stackBit;
  };
  static constexpr std::array<Place, 81> kPlaces = [] {
    std::array<Place, 81> places{};
    for (unsigned i = 0; i < 81; ++i) {
      const unsigned row = i / 9;
      const unsigned column = i % 9;
      const unsigned block = row / 3 * 3 + column / 3;
      places[i] = {static_cast<std::uint8_t>(row / 3),
                   static_cast<std::uint8_t>(column / 3),
                   {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(9 + column),
                    static_cast<std::uint8_t>(18 + block)},
                   1u << (9 * (row % 3) + column),
                   1u << (9 * (column % 3) + row)};
    }
    return places;
  }();

  // The 4-bit counters: bit 4d of each counter, and a word's digit set (10 bits) spread out to
  // one count for each of its digits, through two 32-entry tables.
  static constexpr std::uint64_t kCounterLow = 0x11111'11111u;
  static constexpr bool IsAnswerDigit(int digit) { return digit >= 1 && digit <= 9; }
  static constexpr std::array<std::uint64_t, 32> kSpread = [] {
    std::array<std::uint64_t, 32> spread{};
    for (unsigned x = 0; x < 32; ++x) {
      for (unsigned d = 0; d < 5; ++d) {
        if ((x >> d & 1u) != 0) spread[x] |= std::uint64_t{1} << (4 * d);
      }
    }
    return spread;
  }();
  static std::uint64_t Spread(unsigned digits) {
    return kSpread[digits & 31u] | kSpread[digits >> 5 & 31u] << 20;
  }
  // Bit 4d set where counter d is not 0, or is exactly 1.
  static std::uint64_t NonZero(std::uint64_t counters) {
    return (counters | counters >> 1 | counters >> 2 | counters >> 3) & kCounterLow;
  }
  static std::uint64_t Ones(std::uint64_t counters) {
    return ~NonZero(counters ^ kCounterLow) & kCounterLow;
  }
  // The digits answered in the unit, with bit 0 always among them: as the used-digit
  // elimination's own set has it wherever some cell is unsolved, which any unsolved cell
  // holding bit 0 (the only way it meets the set) is.
  std::uint64_t Used(std::size_t u) const { return NonZero(units_[u].placed) | 1u; }
  // Bit 4d of a word to bit d.
  static unsigned Gather(std::uint64_t bits) {
    bits = (bits | bits >> 3) & 0x03030'30303u;
    bits = (bits | bits >> 6) & 0x000F'000F'000Fu;
    bits = (bits | bits >> 12) & 0x0000'00FF'0000'00FFu;
    return static_cast<unsigned>((bits | bits >> 24) & 0x3FFu);
  }

  static std::size_t Index(int value) { return static_cast<std::size_t>(value); }
  // A unit number's third (its band or stack) and its place in it, without a division.
  static constexpr std::array<std::uint8_t, 9> kThird = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  static constexpr std::array<std::uint8_t, 9> kRest = {0, 1, 2, 0, 1, 2, 0, 1, 2};
  // For 9 places in three groups of three (a row of a band: its three blocks), bit k set
  // when group k holds any.
  static constexpr std::array<std::uint8_t, 512> kGroups = [] {
    std::array<std::uint8_t, 512> groups{};
    for (unsigned x = 0; x < 512; ++x) {
      for (unsigned k = 0; k < 3; ++k) {
        if ((x >> (3 * k) & 7u) != 0) groups[x] = static_cast<std::uint8_t>(groups[x] | 1u << k);
      }
    }
    return groups;
  }();
  // A 3 x 3 bit matrix transposed: bit 3r + j to bit 3j + r.
  static constexpr std::array<std::uint16_t, 512> kTranspose = [] {
    std::array<std::uint16_t, 512> transposed{};
    for (unsigned x = 0; x < 512; ++x) {
      for (unsigned r = 0; r < 3; ++r) {
        for (unsigned j = 0; j < 3; ++j) {
          if ((x >> (3 * r + j) & 1u) != 0) {
            transposed[x] = static_cast<std::uint16_t>(transposed[x] | 1u << (3 * j + r));
          }
        }
      }
    }
    return transposed;
  }();

  std::array<std::array<std::uint32_t, 3>, 10> bands_{};
  std::array<std::array<std::uint32_t, 3>, 10> stacks_{};
  // What the boards last heard of each cell: its candidates' word, and its answer (0 for
  // none, 10 for one outside 1..9).
  std::array<std::uint16_t, 81> candidates_{};
  std::array<std::uint8_t, 81> answers_{};
  // The counters of each unit: candidates of all its cells, of its unsolved cells, answers.
  struct UnitCounts {
    std::uint64_t all = 0;
    std::uint64_t open = 0;
    std::uint64_t placed = 0;
    friend bool operator==(const UnitCounts&, const UnitCounts&) = default;
  };
  std::array<UnitCounts, 27> units_{};
};

}  // namespace morva
