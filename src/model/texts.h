#pragma once

#include <array>
#include <bit>
#include <boost/dynamic_bitset.hpp>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/digit_set.h"
#include "model/record.h"

namespace morva {

// The model's fixed texts, every blank counted.
inline constexpr const char* kCellSuffixStart = " - Cell (";             // 9 characters
inline constexpr const char* kRowColumnSeparator = ",";                  // 1
inline constexpr const char* kPossibleDigits = ") - Possible digits: ";  // 21
inline constexpr const char* kDigitSeparator = ", ";                     // 2
inline constexpr const char* kOnlyOnePossibility = "That leaves only 1 possibility: ";  // 32
inline constexpr const char* kAnswersKnown = "Number of answers known: ";               // 25

/// The single character '0' + d of a digit (or of a 1-based number 1..9).
inline char DigitChar(int d) { return static_cast<char>('0' + d); }

/// Appends the set bits 1 up to size - 1 in increasing order, separated by ", ".
/// Bit 0 is never written; an empty set appends nothing; the text is never cleared.
/// Works for any bit set size: a 3-bit set can only show bits 1 and 2. Each bit b is written
/// as the one character '0' + b, so only sets of up to 10 bits print as decimal digits.
/// The same for a DigitSet: bits 1 to 9.
inline void FormatDigits(std::string& text, DigitSet digits) {
  // Put together in one buffer (9 digits and 8 separators at most) and appended once.
  constexpr std::string_view kSeparator = kDigitSeparator;
  std::array<char, 32> buffer{};
  std::size_t n = 0;
  for (unsigned long word = digits.to_ulong() & ~1ul; word != 0; word &= word - 1) {
    if (n != 0) {
      std::memcpy(buffer.data() + n, kSeparator.data(), kSeparator.size());
      n += kSeparator.size();
    }
    buffer[n++] = DigitChar(std::countr_zero(word));
  }
  text.append(buffer.data(), n);
}

template <typename Block, typename Allocator>
void FormatDigits(std::string& text, const boost::dynamic_bitset<Block, Allocator>& digits) {
  using Bits = boost::dynamic_bitset<Block, Allocator>;
  bool first = true;
  for (std::size_t b = digits.find_first(); b != Bits::npos; b = digits.find_next(b)) {
    if (b == 0) continue;
    if (!first) text += kDigitSeparator;
    first = false;
    text += DigitChar(static_cast<int>(b));
  }
}

/// Appends the text of a record: its sentence and, for a cell note, the cell suffix. Every
/// sentence of the solver is written here and nowhere else (model/texts.cpp).
void AppendRecordText(std::string& text, const Record& record);
std::string RecordText(const Record& record);

/// Appends " - Cell (r,c) - Possible digits: " and the digits of `left`.
void AppendCellSuffix(std::string& text, int cellIndex, DigitSet left);

/// "row 1" .. "block 9": the lower-case unit name of the used-digit texts; "" out of range.
std::string UnitName(int kind, int number);

/// "Row 1: " .. "Block 9: ": the header of the pile and chain texts; "" out of range.
std::string UnitHeader(int kind, int number);

}  // namespace morva
