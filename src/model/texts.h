#pragma once

#include <array>
#include <bit>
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

/// Appends the digits 1 to 9 of the set in increasing order, separated by ", ". Bit 0 is
/// never written; an empty set appends nothing; the text is never cleared.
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

/// Appends the text of a record: its sentence and, for a cell note, the cell suffix. Every
/// sentence of the solver is written here and nowhere else (model/texts.cpp).
void AppendRecordText(std::string& text, const Record& record);
std::string RecordText(const Record& record);

/// "row 1" .. "block 9": a unit in the words of the texts.
std::string UnitName(UnitRef unit);

/// Appends " - Cell (r,c) - Possible digits: " and the digits of `left`.
void AppendCellSuffix(std::string& text, int cellIndex, DigitSet left);

}  // namespace morva
