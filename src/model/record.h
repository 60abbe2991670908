#pragma once

#include <array>
#include <boost/container/static_vector.hpp>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/digit_set.h"
#include "model/grid.h"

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
                      ///< other, 2 both ends in one cell
};

/// The places 0..8 of a unit that a record names, in increasing order.
using PlaceList = boost::container::static_vector<int, 9>;

/// One explanation, small enough to copy freely: the kind, what its text needs, and, for a
/// cell note, the cell and the digits still possible there after the change (the suffix
/// " - Cell (r,c) - Possible digits: ..."). A log line without that suffix has no cell.
///
/// The fields are packed by kind as below; readers (the texts, the terminal's JSON) ask the
/// accessors, which say once what each kind names.
///
///   field      used by
///   unitKind   kUsedDigits kIsland kPileHeader kChain (row, column, block);
///              kPointing* kBoxLine (rows, columns: the direction of the lines)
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
  UnitKind unitKind = UnitKind::kRow;
  std::uint8_t unit = 0;
  std::uint8_t digit = 0;
  std::array<std::uint8_t, 4> p{};
  DigitSet digits;
  std::uint16_t places = 0;
  std::uint32_t number = 0;

  bool HasCell() const { return cell != kNoCell; }

  /// The unit a unit technique worked in: the unit of a used-digit, island, pile, chain or
  /// box/line record, the block of a pointing record; none for the other kinds (an advanced
  /// pattern is told by its cells).
  std::optional<UnitRef> Unit() const;
  /// The places in that unit the text names: a pile's, a chain's, a box/line reduction's;
  /// none for the other kinds.
  std::optional<PlaceList> Places() const;
  /// The cells 0..80 the text names: the cells at those places, a trial's cell, an advanced
  /// pattern's cells in the order its text names them; none for the other kinds.
  std::optional<std::vector<int>> Cells() const;
  /// The digits the text names (a set that may be empty); none for a kind that names none.
  std::optional<DigitSet> Digits() const;
  /// A trial's cell index 0..80 (kTrialContradiction, kTrialSame).
  int TrialCell() const { return p[0]; }
  /// A trial's two digits, in the order its text gives them.
  std::array<int, 2> TrialDigits() const { return {p[1], p[2]}; }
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

/// A record of a technique that works on one unit (for pointing: the lines' kind and the
/// block; for box/line reduction: the line).
inline Record UnitRecord(RecordKind kind, UnitKind unitKind, int unit) {
  Record record = MakeRecord(kind);
  record.unitKind = unitKind;
  record.unit = static_cast<std::uint8_t>(unit);
  return record;
}

/// The kind of the lines a band (rows) or a stack (columns) is made of.
constexpr UnitKind LineKind(bool rows) { return rows ? UnitKind::kRow : UnitKind::kColumn; }

}  // namespace morva
