#pragma once

#include <boost/dynamic_bitset.hpp>

namespace morva {

/// A set of digits: exactly 10 bits, one machine word.
///
///   bit:    9 8 7 6 5 4 3 2 1 0
///   digit:  9 8 7 6 5 4 3 2 1 -
///
/// Bit d stands for digit d. Bit 0 stands for no digit: it is never set in a cell's
/// candidates, but a caller's own set may hold it (Cell::AddAnswerTo sets it for a cell
/// without an answer), and it is never printed.
using DigitSet = boost::dynamic_bitset<unsigned long>;

inline constexpr std::size_t kDigitSetBits = 10;

/// A 10-bit set with no bit set.
inline DigitSet EmptyDigitSet() { return DigitSet(kDigitSetBits); }

/// A 10-bit set holding the digits 1 to 9 (bit 0 clear).
inline DigitSet AllDigits() {
  DigitSet set(kDigitSetBits);
  set.set();
  set.reset(0);
  return set;
}

/// The set as one machine word, bit d for digit d. A DigitSet is one block, so this is the
/// block itself, read without to_ulong's check for bits beyond the word.
inline unsigned long DigitWord(const DigitSet& set) {
  if (set.num_blocks() != 1) return set.to_ulong();
  unsigned long word = 0;
  boost::to_block_range(set, &word);
  return word;
}

/// True for the digits a cell operation accepts: 0 (no digit) to 9.
inline constexpr bool IsDigitInRange(int digit) { return digit >= 0 && digit <= 9; }

}  // namespace morva
