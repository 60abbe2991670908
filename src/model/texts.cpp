// Every sentence that solving writes, in one place: techniques and the trial record what they
// did (model/record.h), and the texts are built here only when something shows them.

#include "model/texts.h"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>

#include "model/advanced_texts.h"

#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>

namespace morva {

namespace {

// Unit names by kind; the used-digit texts use the lower-case ones, the pile and chain
// headers the capitalised ones.
constexpr const char* kLowerNames[] = {"row ", "column ", "block "};
// Both name tables are indexed by KindNumber, so their order is fixed as row, column, block. The
// trailing blank is part of each name, and the number is appended straight after it.
constexpr const char* kUpperNames[] = {"Row ", "Column ", "Block "};

constexpr const char* kUsedDigitsStart = "Digits already used in ";
constexpr const char* kIslandsStart = "Islands in ";
constexpr const char* kOnlyCellWith = "this is the only cell with ";
constexpr const char* kIslandsAfterPointing = "Finding islands after PointingPairsAndTriples: ";
constexpr const char* kIslandsAfterBoxLine = "Finding islands after BoxLineReduction: ";
constexpr const char* kPileDigits = "Pile: Digits ";
constexpr const char* kPilePossibleIn = " are possible in cells ";
// The leading blank comes on top of the one after the last place, so a pile on places 3 and 7
// reads "cells 3 7  - those cells" with two blanks.
constexpr const char* kPileOnly = " - those cells can ONLY contain those digits";
constexpr const char* kPileExclusion = "        Pile Exclusion: ";
constexpr const char* kChainDigits = "Chain: Digits ";
constexpr const char* kChainLimited = " must be limited to cells ";
constexpr const char* kTestingNote = "Testing...";
// The blanks belong to the text. The cell suffix starts with a blank of its own, so a note has
// three blanks between the colon and the dash.
constexpr const char* kContradictionNote = "        Contradiction:  ";
constexpr const char* kTryingDigit = " - trying digit ";
constexpr const char* kYieldedContradiction =
    " yielded a contradiction, so it must be the other digit";
constexpr const char* kTriedBoth = " - tried both digits and this cell always calculated the same";

// The caller's own leading texts, each kept once. Boards on several threads share it.
class TextPool {
 public:
  // Gives each distinct text the number of its position: the first gets 0, the next new one 1, and
  // the first text again gives 0. Search and insertion share one lock, so two threads bringing the
  // same new text cannot store it twice.
  std::uint32_t Intern(const std::string& text) {
    std::lock_guard lock(mutex_);
    const auto found = numbers_.find(text);
    if (found != numbers_.end()) return found->second;
    const auto number = static_cast<std::uint32_t>(texts_.size());
    texts_.push_back(text);
    // The map's key is only a view, so it must refer to the stored copy and not to the argument,
    // which may be gone after the call. That is why the text goes into the deque first.
    numbers_.emplace(texts_.back(), number);
    return number;
  }

  // Texts are never removed and a deque never moves its elements, so the reference stays
  // good after the lock is released.
  const std::string& Text(std::uint32_t number) {
    // Reading needs the lock too, since a push_back on another thread may rearrange the deque's
    // own bookkeeping. The number is not range-checked and must come from Intern.
    std::lock_guard lock(mutex_);
    return texts_[number];
  }

 private:
  std::mutex mutex_;
  std::deque<std::string> texts_;
  std::unordered_map<std::string_view, std::uint32_t> numbers_;
};

// Created on first use, so it is ready even for a caller that runs during static initialisation.
// The numbers mean something only within the running process.
TextPool& Pool() {
  static TextPool pool;
  return pool;
}

// Numbers below 100 (every row, column, count of answers the texts name) without building a
// string for them.
void AppendNumber(std::string& text, int n) {
  // 7 gives one character and 42 gives '4' and '2'. Negative numbers and those from 100 up take
  // the general route, so an unexpected value is still printed correctly.
  if (n >= 0 && n < 10) {
    text += DigitChar(n);
  } else if (n >= 10 && n < 100) {
    const char digits[2] = {DigitChar(n / 10), DigitChar(n % 10)};
    text.append(digits, 2);
  } else {
    text += std::to_string(n);
  }
}

// Index 21 with digits 2 and 7 reads "cell( 3, 4) can only be digits 2 or 7". The blanks inside
// the bracket differ from the "(3,4)" of the cell suffix, so the two cannot share code without
// changing a text.
void AppendTrialCell(std::string& text, const Record& r) {
  const int index = r.TrialCell();
  const std::array<int, 2> digits = r.TrialDigits();
  text += "cell( ";
  text += DigitChar(RowOf(index) + 1);
  text += ", ";
  text += DigitChar(ColumnOf(index) + 1);
  text += ") can only be digits ";
  text += DigitChar(digits[0]);
  text += " or ";
  text += DigitChar(digits[1]);
}

// "row 3: ", "Block 9: ": the unit named by its kind and number 1..9, and a colon.
void AppendUnitName(std::string& text, const char* const (&names)[3], UnitRef unit) {
  text += names[KindNumber(unit.kind)];
  text += DigitChar(unit.number + 1);
  text += ": ";
}

// Writes the sentence without the cell suffix, which AppendRecordText adds. Unit, digits and
// places are fetched up front as optionals and dereferenced without a test, so a case may use one
// only if its kind carries it; dereferencing an empty optional is undefined.
void AppendSentence(std::string& text, const Record& r) {
  const bool rows = r.unitKind == UnitKind::kRow;
  const std::optional<UnitRef> unit = r.Unit();
  const std::optional<DigitSet> digits = r.Digits();
  const std::optional<PlaceList> places = r.Places();
  switch (r.kind) {
    case RecordKind::kText:
      text += Pool().Text(r.number);
      return;
    case RecordKind::kUsedDigits:
      text += kUsedDigitsStart;
      AppendUnitName(text, kLowerNames, *unit);
      FormatDigits(text, *digits);
      return;
    case RecordKind::kIsland:
      text += kIslandsStart;
      AppendUnitName(text, kLowerNames, *unit);
      text += kOnlyCellWith;
      text += DigitChar(r.digit);
      return;
    case RecordKind::kIslandAfterPointing:
      text += kIslandsAfterPointing;
      text += kOnlyCellWith;
      text += DigitChar(r.digit);
      return;
    case RecordKind::kIslandAfterBoxLine:
      text += kIslandsAfterBoxLine;
      text += kOnlyCellWith;
      text += DigitChar(r.digit);
      return;
    case RecordKind::kSingle:
      text += kOnlyOnePossibility;
      text += DigitChar(r.digit);
      return;
    case RecordKind::kPileHeader:
      // For the guide's example this builds "Row 2: Pile: Digits 2, 6 are possible in cells 3 7 "
      // before the closing words.
      AppendUnitName(text, kUpperNames, *unit);
      text += kPileDigits;
      FormatDigits(text, *digits);
      text += kPilePossibleIn;
      // Each place is followed by a blank, the last one too.
      for (const int k : *places) {
        text += DigitChar(k + 1);
        text += ' ';
      }
      text += kPileOnly;
      return;
    case RecordKind::kPileExclusion:
      text += kPileExclusion;
      return;
    case RecordKind::kChain: {
      AppendUnitName(text, kUpperNames, *unit);
      text += kChainDigits;
      FormatDigits(text, *digits);
      text += kChainLimited;
      // "X and Y" for two cells, "X, Y and Z" for three.
      const auto total = places->size();
      for (std::size_t i = 0; i < total; ++i) {
        // With places 0, 3 and 7 the second gets ", " and the last " and ", giving "1, 4 and 8";
        // with 0 and 7 the result is "1 and 8".
        if (i != 0) text += i == total - 1 ? " and " : ", ";
        text += DigitChar((*places)[i] + 1);
      }
      return;
    }
    case RecordKind::kPointingOne: {
      // The unit number is the block here, and the unit kind only chooses between row and column.
      // p[0] is the line within the block, p[1] and p[2] the blocks that lose the digit, all
      // counted from 0.
      const char* line = rows ? "row " : "column ";
      text += "In block ";
      text += DigitChar(unit->number + 1);
      text += ", Digit ";
      text += DigitChar(r.digit);
      text += " can only exist in ";
      text += line;
      text += DigitChar(r.p[0] + 1);
      // The two blanks before "in blocks" come from the trailing blank of the line's name.
      text += " therefore it cannot exist in that ";
      text += line;
      text += " in blocks ";
      text += DigitChar(r.p[1] + 1);
      text += ", ";
      text += DigitChar(r.p[2] + 1);
      return;
    }
    // p[0] is the second block, p[1] and p[2] the two shared lines and p[3] the block that loses
    // the digit. This differs from kPointingOne, where p[0] is the line.
    case RecordKind::kPointingTwo:
      text += "In blocks ";
      text += DigitChar(unit->number + 1);
      text += ", ";
      text += DigitChar(r.p[0] + 1);
      text += ", Digit ";
      text += DigitChar(r.digit);
      text += " can only exist in ";
      text += rows ? "rows " : "columns ";
      text += DigitChar(r.p[1] + 1);
      text += ", ";
      text += DigitChar(r.p[2] + 1);
      text += rows ? " therefore it cannot exist in that row in block "
                   : " therefore it cannot exist in that column in block ";
      text += DigitChar(r.p[3] + 1);
      return;
    case RecordKind::kBoxLine:
      text += "Box/Line Reduction for ";
      // The name is put together by hand because AppendUnitName would add a colon, and this text
      // continues with a dash.
      text += kLowerNames[KindNumber(unit->kind)];
      text += DigitChar(unit->number + 1);
      text += " - digit ";
      text += DigitChar(r.digit);
      text += " limited to cells ";
      for (std::size_t i = 0; i < places->size(); ++i) {
        if (i != 0) text += kDigitSeparator;
        text += DigitChar((*places)[i] + 1);
      }
      return;
    case RecordKind::kTesting:
      // The digit being tried is not in the sentence; the cell suffix shows it as the only one
      // left.
      text += kTestingNote;
      return;
    case RecordKind::kTrialContradiction:
      AppendTrialCell(text, r);
      text += kTryingDigit;
      text += DigitChar(r.digit);
      text += kYieldedContradiction;
      return;
    case RecordKind::kTrialSame:
      AppendTrialCell(text, r);
      text += kTriedBoth;
      return;
    case RecordKind::kContradiction:
      text += kContradictionNote;
      return;
    case RecordKind::kKnownCount:
      text += kAnswersKnown;
      // A count of answers can have two digits, so DigitChar, which is right only for 0 to 9,
      // would not do here.
      AppendNumber(text, static_cast<int>(r.number));
      return;
    case RecordKind::kFish:
    case RecordKind::kFinnedFish:
    case RecordKind::kXYWing:
    case RecordKind::kXYZWing:
    case RecordKind::kWWing:
    case RecordKind::kColouring:
    case RecordKind::kUniqueRectangle:
    case RecordKind::kXChain:
    case RecordKind::kXYChain:
    case RecordKind::kAlternatingChain:
      AppendAdvancedSentence(text, r);
      return;
  }
}

}  // namespace

void AppendCellSuffix(std::string& text, int cellIndex, DigitSet left) {
  const int row = cellIndex / 9 + 1;
  const int column = cellIndex % 9 + 1;
  // Index 30 gives (4,4). An index outside the grid fails this test, such as 81 with row 10 or -1
  // with column 0, and is written by the slower code below, which can print any number.
  if (row >= 1 && row <= 9 && column >= 1 && column <= 9) {
    // Every note of every cell ends so: the suffix is put together in one buffer (at most
    // 9 + 3 + 21 + 25 bytes) and appended once.
    constexpr std::string_view kStart = kCellSuffixStart;
    constexpr std::string_view kPossible = kPossibleDigits;
    constexpr std::string_view kSeparator = kDigitSeparator;
    constexpr std::string_view kBetween = kRowColumnSeparator;
    // The copying below does not check for room. At most 58 of the 64 bytes are used, so a longer
    // constant can need a larger buffer; the separator counts eight times.
    std::array<char, 64> buffer{};
    std::size_t n = 0;
    const auto put = [&](std::string_view part) {
      std::memcpy(buffer.data() + n, part.data(), part.size());
      n += part.size();
    };
    put(kStart);
    buffer[n++] = DigitChar(row);
    put(kBetween);
    buffer[n++] = DigitChar(column);
    put(kPossible);
    bool first = true;
    // Bit 0 is masked out because it stands for no digit. Each round writes the lowest set bit and
    // clears it: {2, 6} is 68, so 2 is written, 64 remains, 6 is written and the loop ends. An
    // empty set leaves the suffix ending after the colon.
    for (unsigned long word = left.to_ulong() & ~1ul; word != 0; word &= word - 1) {
      if (!first) put(kSeparator);
      first = false;
      buffer[n++] = DigitChar(std::countr_zero(word));
    }
    text.append(buffer.data(), n);
    return;
  }
  text += kCellSuffixStart;
  AppendNumber(text, cellIndex / 9 + 1);
  text += kRowColumnSeparator;
  AppendNumber(text, cellIndex % 9 + 1);
  text += kPossibleDigits;
  FormatDigits(text, left);
}

void AppendRecordText(std::string& text, const Record& record) {
  AppendSentence(text, record);
  // Headers and counts have no cell and end with their sentence; a note goes on with its cell and
  // the digits left there.
  if (record.HasCell()) AppendCellSuffix(text, record.cell, record.left);
}

std::string RecordText(const Record& record) {
  std::string text;
  AppendRecordText(text, record);
  return text;
}

// Takes a unit counted from 0, so number 8 of the block kind gives "block 9". It adds no colon,
// unlike AppendUnitName, so the name can stand inside a sentence.
std::string UnitName(UnitRef unit) {
  std::string name = kLowerNames[KindNumber(unit.kind)];
  name += DigitChar(unit.number + 1);
  return name;
}

// The record keeps only the pool's number, so the caller's string need not outlive the call. Texts
// stay in the pool for good, so each distinct one adds to its size.
Record TextRecord(const std::string& text) {
  Record record = MakeRecord(RecordKind::kText);
  record.number = Pool().Intern(text);
  return record;
}

}  // namespace morva
