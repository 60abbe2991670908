#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/digit_set.h"

namespace morva {

/// What a note or log line says, by kind. The sentences themselves live in model/texts.cpp,
/// the one place that turns a record into text.
enum class RecordKind : std::uint8_t {
  kText,                 ///< a leading text given by the caller (the window, tests)
  kUsedDigits,           ///< unit, digits: the digits already used in the unit
  kIsland,               ///< unit, digit: the only cell of the unit with the digit
  kIslandAfterPointing,  ///< digit: the same, in the block search after pointing
  kIslandAfterBoxLine,   ///< digit: the same, in the block search after box/line reduction
  kSingle,               ///< digit: the only possibility left
  kPileHeader,           ///< unit, digits, places: a Pile and where it stands
  kPileExclusion,        ///< a cell of a Pile narrowed to the Pile's digits
  kChain,                ///< unit, digits, places: a Chain of two or three cells
  kPointingOne,          ///< rows, block, digit, line, the two other blocks
  kPointingTwo,          ///< rows, two blocks, digit, two lines, the target block
  kBoxLine,              ///< rows, line, digit, places
  kTesting,              ///< the digit a trial branch assumes
  kTrialContradiction,   ///< trial cell, its two digits, the digit that failed
  kTrialSame,            ///< trial cell, its two digits: neither failed
  kContradiction,        ///< the digit a trial leaves in its cell
  kKnownCount,           ///< the number of answers known
  // The advanced stage (model/advanced_texts.cpp): each an elimination noted by every cell
  // it changes.
  kFish,              ///< unitKind (base 0 rows, 1 columns), digit, places (base lines),
                      ///< number (cover lines), p[0] size 2..4
  kFinnedFish,        ///< as kFish, p[1] the fins' block, p[2] 1 for sashimi,
                      ///< number >> 16 the fins' places in that block
  kXYWing,            ///< p[0] pivot, p[1] p[2] wings, digits the pivot's, digit removed
  kXYZWing,           ///< the same with a pivot of three digits
  kWWing,             ///< p[0] p[1] the two cells, p[2] p[3] the link, unitKind unit its
                      ///< unit, digits the pair, digit removed
  kColouring,         ///< digit, p[0] 0 trap 1 wrap, p[1] p[2] the two cells that decide,
                      ///< number the pattern (colour 1 nodes, then colour 2)
  kUniqueRectangle,   ///< p[0..2] the three pair cells, p[3] the fourth, digits the pair
  kXChain,            ///< digit, number the pattern (the chain's nodes from its start)
  kXYChain,           ///< the same
  kAlternatingChain,  ///< the same; p[0] 0 ends alike, 1 ends of two digits that see each
                      ///< other
};

/// One explanation, small enough to copy freely: the kind, what its text needs, and, for a
/// cell note, the cell and the digits still possible there after the change (the suffix
/// " - Cell (r,c) - Possible digits: ..."). A log line without that suffix has no cell.
///
///   field      used by
///   unitKind   kUsedDigits kIsland kPileHeader kChain (0 row, 1 column, 2 block);
///              kPointing* kBoxLine (0 rows, 1 columns)
///   unit       the unit number 0..8; kPointing*: the block; kBoxLine: the line
///   digit      the technique's digit; kTrialContradiction: the digit that failed
///   p[0..3]    kPointingOne: line, other block, other block
///              kPointingTwo: matching block, line, line, target block
///              kTrial*: trial cell index, first digit, second digit
///   digits     kUsedDigits kPileHeader kChain
///   places     places 0..8 in the unit (bit k for place k): kPileHeader kChain kBoxLine
///   number     kText: the text's number in the text pool; kKnownCount: the count
struct Record {
  static constexpr std::uint8_t kNoCell = 0xFF;

  RecordKind kind = RecordKind::kText;
  std::uint8_t cell = kNoCell;
  DigitSet left;
  std::uint8_t unitKind = 0;
  std::uint8_t unit = 0;
  std::uint8_t digit = 0;
  std::array<std::uint8_t, 4> p{};
  DigitSet digits;
  std::uint16_t places = 0;
  std::uint32_t number = 0;

  bool HasCell() const { return cell != kNoCell; }
  /// The same record without the cell suffix: the form the log keeps of a message that
  /// several cells noted.
  Record Bare() const {
    Record bare = *this;
    bare.cell = kNoCell;
    bare.left = DigitSet();
    return bare;
  }

  friend bool operator==(const Record&, const Record&) = default;
};

inline Record MakeRecord(RecordKind kind) {
  Record record;
  record.kind = kind;
  return record;
}

/// A record of kind kText for a caller's own leading text. The text is kept once in a pool
/// shared by all boards (the window's few notes, tests), so a record stays small.
Record TextRecord(const std::string& text);

/// The cells and digits of an advanced pattern too long for a record (chains, colourings),
/// each node a cell index and a digit; kept once in a pool shared by all boards, as the
/// texts of kText are, and named by its number.
struct PatternNode {
  std::uint8_t cell = 0;
  std::uint8_t digit = 0;
  friend bool operator==(const PatternNode&, const PatternNode&) = default;
};
std::uint32_t InternPattern(const std::vector<PatternNode>& nodes);
std::vector<PatternNode> PatternNodes(std::uint32_t number);

/// A record of a technique that works on one unit.
inline Record UnitRecord(RecordKind kind, int unitKind, int unit) {
  Record record = MakeRecord(kind);
  record.unitKind = static_cast<std::uint8_t>(unitKind);
  record.unit = static_cast<std::uint8_t>(unit);
  return record;
}

}  // namespace morva
