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
class CandidateBoards {
 public:
  static constexpr unsigned kLine = 0x1FFu;  ///< the 9 places of a row or column

  /// Every cell holding every digit 1..9: a new board's candidates.
  void Fill();
  /// The cell's candidates went from `before` to `after`.
  void Update(int cell, DigitSet before, DigitSet after) {
    const Place& place = kPlaces[static_cast<std::size_t>(cell)];
    const auto was = static_cast<unsigned>(DigitWord(before));
    const auto now = static_cast<unsigned>(DigitWord(after));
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

  // Where a cell stands in the two views.
  struct Place {
    std::uint8_t band;
    std::uint8_t stack;
    std::uint32_t bandBit;
    std::uint32_t stackBit;
  };
  static constexpr std::array<Place, 81> kPlaces = [] {
    std::array<Place, 81> places{};
    for (unsigned i = 0; i < 81; ++i) {
      const unsigned row = i / 9;
      const unsigned column = i % 9;
      places[i] = {static_cast<std::uint8_t>(row / 3), static_cast<std::uint8_t>(column / 3),
                   1u << (9 * (row % 3) + column), 1u << (9 * (column % 3) + row)};
    }
    return places;
  }();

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
};

inline void CandidateBoards::Fill() {
  constexpr std::uint32_t kAll = (1u << 27) - 1;
  for (std::size_t d = 1; d <= 9; ++d) {
    bands_[d] = {kAll, kAll, kAll};
    stacks_[d] = {kAll, kAll, kAll};
  }
}

}  // namespace morva
