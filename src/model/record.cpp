/*
 * Decodes the packed fields of a record into the unit, places, cells and digits its text names,
 * with the kind deciding which fields count. Cells builds on Places, turning each place into a
 * grid index, and both Cells and Digits hand advanced kinds to their own decoders before the
 * switch. An empty optional means the kind names nothing of that sort.
 */
#include "model/record.h"

#include "model/advanced_texts.h"

namespace morva {

std::optional<UnitRef> Record::Unit() const {
  switch (kind) {
    case RecordKind::kUsedDigits:
    case RecordKind::kIsland:
    case RecordKind::kPileHeader:
    case RecordKind::kChain:
    case RecordKind::kBoxLine:
      return UnitRef{unitKind, unit};
    case RecordKind::kPointingOne:
    case RecordKind::kPointingTwo:
      // unitKind holds the direction of the lines here, so the block kind is given outright: unit
      // 4 with kRow is block 4, not row 4.
      return UnitRef{UnitKind::kBlock, unit};
    default:
      return std::nullopt;
  }
}

std::optional<PlaceList> Record::Places() const {
  switch (kind) {
    case RecordKind::kPileHeader:
    case RecordKind::kChain:
    case RecordKind::kBoxLine: {
      PlaceList list;
      for (int k = 0; k < 9; ++k) {
        // Testing the bits upwards keeps the list in increasing order: 0b10010 gives 1, 4.
        if ((places >> k & 1u) != 0) list.push_back(k);
      }
      return list;
    }
    default:
      return std::nullopt;
  }
}

std::optional<std::vector<int>> Record::Cells() const {
  if (IsAdvancedKind(kind)) return AdvancedCells(*this);
  switch (kind) {
    case RecordKind::kTrialContradiction:
    case RecordKind::kTrialSame:
      return std::vector<int>{TrialCell()};
    default:
      break;
  }
  const std::optional<PlaceList> named = Places();
  if (!named) return std::nullopt;
  std::vector<int> cells;
  const UnitRef where{unitKind, unit};
  // For column 4, place 2 becomes cell 4 + 9 * 2 = 22.
  for (const int place : *named) cells.push_back(CellOfPlace(where, place));
  return cells;
}

std::optional<DigitSet> Record::Digits() const {
  if (IsAdvancedKind(kind)) return DigitSet::FromWord(AdvancedDigits(*this));
  switch (kind) {
    case RecordKind::kUsedDigits:
    case RecordKind::kPileHeader:
    case RecordKind::kChain:
      return digits;
    case RecordKind::kIsland:
    case RecordKind::kIslandAfterPointing:
    case RecordKind::kIslandAfterBoxLine:
    case RecordKind::kSingle:
    case RecordKind::kContradiction:
    case RecordKind::kPointingOne:
    case RecordKind::kPointingTwo:
    case RecordKind::kBoxLine:
      return DigitSet().set(digit);
    case RecordKind::kTrialContradiction:
    case RecordKind::kTrialSame:
      // p[0] is the trial's cell, so its digits start at p[1].
      return DigitSet().set(p[1]).set(p[2]);
    case RecordKind::kText:
    case RecordKind::kPileExclusion:
    case RecordKind::kTesting:
    case RecordKind::kKnownCount:
    default:
      break;
  }
  return std::nullopt;
}

}  // namespace morva
