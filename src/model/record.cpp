#include "model/record.h"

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
        if ((places >> k & 1u) != 0) list.push_back(k);
      }
      return list;
    }
    default:
      return std::nullopt;
  }
}

std::optional<PlaceList> Record::Cells() const {
  switch (kind) {
    case RecordKind::kTrialContradiction:
    case RecordKind::kTrialSame:
      return PlaceList{TrialCell()};
    default:
      break;
  }
  std::optional<PlaceList> cells = Places();
  if (!cells) return std::nullopt;
  const UnitRef where{unitKind, unit};
  for (int& place : *cells) place = CellOfPlace(where, place);
  return cells;
}

std::optional<DigitSet> Record::Digits() const {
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
      return DigitSet().set(p[1]).set(p[2]);
    case RecordKind::kText:
    case RecordKind::kPileExclusion:
    case RecordKind::kTesting:
    case RecordKind::kKnownCount:
      break;
  }
  return std::nullopt;
}

}  // namespace morva
