#pragma once

#include <bit>
#include <cstdint>
#include <string>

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
  unsigned long word = digits.to_ulong() & ~1ul;
  bool first = true;
  while (word != 0) {
    if (!first) text += kDigitSeparator;
    first = false;
    text += DigitChar(std::countr_zero(word));
    word &= word - 1;
  }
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
