#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace morva {

/// A set of digits in one machine word: exactly 10 bits.
///
///   bit:    9 8 7 6 5 4 3 2 1 0
///   digit:  9 8 7 6 5 4 3 2 1 -
///
/// Bit d stands for digit d. Bit 0 stands for no digit: it is never set in a cell's
/// candidates, but a caller's own set may hold it (Cell::AddAnswerTo sets it for a cell
/// without an answer), and it is never printed.
///
/// The operations are those the solver needs and no more: test, set and reset of one bit,
/// set and reset of all bits, count, the first set bit, complement, intersection and union
/// (also in place), equality and the conversion to an unsigned integer. A set lives in a
/// register: no allocation, no indirection, and every operation is one or two instructions.
class DigitSet {
 public:
  using Word = std::uint16_t;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  constexpr DigitSet() = default;

  /// The set whose bits are the low 10 bits of `word`.
  static constexpr DigitSet FromWord(unsigned long word) {
    DigitSet set;
    set.bits_ = static_cast<Word>(word & kAll);
    return set;
  }

  /// Digits 0..9 only; a bit outside the set is never held.
  constexpr bool test(std::size_t bit) const { return bit < kBits && (bits_ >> bit & 1u) != 0; }
  constexpr DigitSet& set(std::size_t bit) {
    if (bit < kBits) bits_ = static_cast<Word>(bits_ | 1u << bit);
    return *this;
  }
  constexpr DigitSet& reset(std::size_t bit) {
    if (bit < kBits) bits_ = static_cast<Word>(bits_ & ~(1u << bit));
    return *this;
  }
  constexpr DigitSet& set() {
    bits_ = kAll;
    return *this;
  }
  constexpr DigitSet& reset() {
    bits_ = 0;
    return *this;
  }

  /// A table lookup: without a population-count instruction in the baseline instruction
  /// set, std::popcount is a library call.
  constexpr std::size_t count() const { return kCounts[bits_]; }
  /// The lowest set bit, npos for an empty set.
  constexpr std::size_t find_first() const {
    return bits_ == 0 ? npos : static_cast<std::size_t>(std::countr_zero(bits_));
  }

  constexpr DigitSet operator~() const { return FromWord(~static_cast<unsigned long>(bits_)); }
  constexpr DigitSet& operator&=(DigitSet other) {
    bits_ &= other.bits_;
    return *this;
  }
  constexpr DigitSet& operator|=(DigitSet other) {
    bits_ |= other.bits_;
    return *this;
  }
  friend constexpr DigitSet operator&(DigitSet a, DigitSet b) { return a &= b; }
  friend constexpr DigitSet operator|(DigitSet a, DigitSet b) { return a |= b; }
  friend constexpr bool operator==(const DigitSet&, const DigitSet&) = default;

  constexpr unsigned long to_ulong() const { return bits_; }

 private:
  static constexpr std::size_t kBits = 10;
  static constexpr Word kAll = (1u << kBits) - 1;
  static constexpr std::array<std::uint8_t, 1u << kBits> kCounts = [] {
    std::array<std::uint8_t, 1u << kBits> counts{};
    for (std::size_t w = 1; w < counts.size(); ++w) {
      counts[w] = static_cast<std::uint8_t>(counts[w >> 1] + (w & 1u));
    }
    return counts;
  }();
  Word bits_ = 0;
};

/// A 10-bit set with no bit set.
inline constexpr DigitSet EmptyDigitSet() { return DigitSet(); }

/// A 10-bit set holding the digits 1 to 9 (bit 0 clear).
inline constexpr DigitSet AllDigits() { return DigitSet().set().reset(0); }

/// The number of set bits of a word below 1024 (a digit set's or a unit's nine places).
inline constexpr std::size_t CountBits(unsigned word) { return DigitSet::FromWord(word).count(); }

/// The set as one machine word, bit d for digit d.
inline constexpr unsigned long DigitWord(DigitSet set) { return set.to_ulong(); }

/// True for the digits a cell operation accepts: 0 (no digit) to 9.
inline constexpr bool IsDigitInRange(int digit) { return digit >= 0 && digit <= 9; }

}  // namespace morva
