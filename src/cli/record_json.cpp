#include "cli/record_json.h"

#include <string_view>

#include "model/advanced_texts.h"

namespace morva::cli {

namespace {

std::string_view KindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::kText: return "text";
    case RecordKind::kUsedDigits: return "used-digits";
    case RecordKind::kIsland: return "island";
    case RecordKind::kIslandAfterPointing: return "island-after-pointing";
    case RecordKind::kIslandAfterBoxLine: return "island-after-box-line";
    case RecordKind::kSingle: return "single";
    case RecordKind::kPileHeader: return "pile";
    case RecordKind::kPileExclusion: return "pile-exclusion";
    case RecordKind::kChain: return "chain";
    case RecordKind::kPointingOne: return "pointing";
    case RecordKind::kPointingTwo: return "pointing-two-blocks";
    case RecordKind::kBoxLine: return "box-line";
    case RecordKind::kTesting: return "trial-testing";
    case RecordKind::kTrialContradiction: return "trial-contradiction";
    case RecordKind::kTrialSame: return "trial-both-hold";
    case RecordKind::kContradiction: return "trial-decided";
    case RecordKind::kKnownCount: return "known-count";
    case RecordKind::kFish: return "fish";
    case RecordKind::kFinnedFish: return "finned-fish";
    case RecordKind::kXYWing: return "xy-wing";
    case RecordKind::kXYZWing: return "xyz-wing";
    case RecordKind::kWWing: return "w-wing";
    case RecordKind::kColouring: return "simple-colouring";
    case RecordKind::kUniqueRectangle: return "unique-rectangle";
    case RecordKind::kXChain: return "x-chain";
    case RecordKind::kXYChain: return "xy-chain";
    case RecordKind::kAlternatingChain: return "aic";
  }
  return "text";
}

// The cell at place k (0..8) of unit `number` of kind 0 rows, 1 columns, 2 blocks.
int CellOfPlace(int kind, int number, int k) {
  switch (kind) {
    case 0: return 9 * number + k;
    case 1: return number + 9 * k;
    default: return (number / 3) * 27 + (number % 3) * 3 + (k / 3) * 9 + k % 3;
  }
}

void AppendCell(std::string& json, int index) {
  json += '[';
  json += std::to_string(index / 9 + 1);
  json += ',';
  json += std::to_string(index % 9 + 1);
  json += ']';
}

void AppendDigitList(std::string& json, unsigned word) {
  json += '[';
  bool first = true;
  for (int d = 1; d <= 9; ++d) {
    if ((word >> d & 1u) == 0) continue;
    if (!first) json += ',';
    first = false;
    json += static_cast<char>('0' + d);
  }
  json += ']';
}

void AppendUnit(std::string& json, std::string_view type, int number) {
  json += ",\"unit\":{\"type\":\"";
  json += type;
  json += "\",\"number\":";
  json += std::to_string(number + 1);
  json += '}';
}

void AppendPlaces(std::string& json, int kind, int number, unsigned places) {
  json += ",\"cells\":[";
  bool first = true;
  for (int k = 0; k < 9; ++k) {
    if ((places >> k & 1u) == 0) continue;
    if (!first) json += ',';
    first = false;
    AppendCell(json, CellOfPlace(kind, number, k));
  }
  json += ']';
}

constexpr std::string_view kUnitTypes[] = {"row", "column", "block"};

void AppendRecord(std::string& json, const Record& r) {
  json += "{\"kind\":\"";
  json += KindName(r.kind);
  json += '"';
  const unsigned digit = 1u << r.digit;
  switch (r.kind) {
    case RecordKind::kUsedDigits:
      AppendUnit(json, kUnitTypes[r.unitKind], r.unit);
      json += ",\"digits\":";
      AppendDigitList(json, static_cast<unsigned>(r.digits.to_ulong()));
      break;
    case RecordKind::kIsland:
      AppendUnit(json, kUnitTypes[r.unitKind], r.unit);
      json += ",\"digits\":";
      AppendDigitList(json, digit);
      break;
    case RecordKind::kIslandAfterPointing:
    case RecordKind::kIslandAfterBoxLine:
    case RecordKind::kSingle:
    case RecordKind::kContradiction:
      json += ",\"digits\":";
      AppendDigitList(json, digit);
      break;
    case RecordKind::kPileHeader:
    case RecordKind::kChain:
      AppendUnit(json, kUnitTypes[r.unitKind], r.unit);
      AppendPlaces(json, r.unitKind, r.unit, r.places);
      json += ",\"digits\":";
      AppendDigitList(json, static_cast<unsigned>(r.digits.to_ulong()));
      break;
    case RecordKind::kPointingOne:
    case RecordKind::kPointingTwo:
      AppendUnit(json, "block", r.unit);
      json += ",\"digits\":";
      AppendDigitList(json, digit);
      break;
    case RecordKind::kBoxLine:
      AppendUnit(json, kUnitTypes[r.unitKind], r.unit);
      AppendPlaces(json, r.unitKind, r.unit, r.places);
      json += ",\"digits\":";
      AppendDigitList(json, digit);
      break;
    case RecordKind::kTrialContradiction:
    case RecordKind::kTrialSame:
      json += ",\"cells\":[";
      AppendCell(json, r.p[0]);
      json += "],\"digits\":";
      AppendDigitList(json, 1u << r.p[1] | 1u << r.p[2]);
      break;
    case RecordKind::kKnownCount:
      json += ",\"count\":";
      json += std::to_string(r.number);
      break;
    case RecordKind::kText:
    case RecordKind::kPileExclusion:
    case RecordKind::kTesting:
      break;
    case RecordKind::kFish:
    case RecordKind::kFinnedFish:
    case RecordKind::kXYWing:
    case RecordKind::kXYZWing:
    case RecordKind::kWWing:
    case RecordKind::kColouring:
    case RecordKind::kUniqueRectangle:
    case RecordKind::kXChain:
    case RecordKind::kXYChain:
    case RecordKind::kAlternatingChain: {
      json += ",\"cells\":[";
      const std::vector<int> cells = AdvancedCells(r);
      for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i != 0) json += ',';
        AppendCell(json, cells[i]);
      }
      json += "],\"digits\":";
      AppendDigitList(json, AdvancedDigits(r));
      break;
    }
  }
  if (r.HasCell()) {
    json += ",\"cell\":";
    AppendCell(json, r.cell);
    json += ",\"left\":";
    AppendDigitList(json, static_cast<unsigned>(r.left.to_ulong()));
  }
  json += '}';
}

}  // namespace

void AppendRecordsJson(std::string& json, const std::vector<Record>& records) {
  json += '[';
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i != 0) json += ',';
    AppendRecord(json, records[i]);
  }
  json += ']';
}

}  // namespace morva::cli
