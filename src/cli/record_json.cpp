/*
 * Turns records into JSON by appending straight to the caller's string. AppendRecordsJson writes
 * the array and AppendRecord each object, asking the record which facts it has; cells and digit
 * sets go through two small helpers. Nothing needs escaping, because the strings written are fixed
 * names from this code and the rest is numbers.
 */
#include "cli/record_json.h"

#include <string_view>

#include "model/advanced_texts.h"

namespace morva::cli {

namespace {

// These names are part of the output, so changing one changes what readers of the JSON have to
// match. The switch has no default, which lets a compiler warn when a new kind is not handled.
std::string_view KindName(RecordKind kind) {
  switch (kind) {
    case RecordKind::kText:
      return "text";
    case RecordKind::kUsedDigits:
      return "used-digits";
    case RecordKind::kIsland:
      return "island";
    case RecordKind::kIslandAfterPointing:
      return "island-after-pointing";
    case RecordKind::kIslandAfterBoxLine:
      return "island-after-box-line";
    case RecordKind::kSingle:
      return "single";
    case RecordKind::kPileHeader:
      return "pile";
    case RecordKind::kPileExclusion:
      return "pile-exclusion";
    case RecordKind::kChain:
      return "chain";
    case RecordKind::kPointingOne:
      return "pointing";
    case RecordKind::kPointingTwo:
      return "pointing-two-blocks";
    case RecordKind::kBoxLine:
      return "box-line";
    case RecordKind::kTesting:
      return "trial-testing";
    case RecordKind::kTrialContradiction:
      return "trial-contradiction";
    case RecordKind::kTrialSame:
      return "trial-both-hold";
    // Easily mixed up with kTrialContradiction above, which has a name of its own.
    case RecordKind::kContradiction:
      return "trial-decided";
    case RecordKind::kKnownCount:
      return "known-count";
    case RecordKind::kFish:
      return "fish";
    case RecordKind::kFinnedFish:
      return "finned-fish";
    case RecordKind::kXYWing:
      return "xy-wing";
    case RecordKind::kXYZWing:
      return "xyz-wing";
    case RecordKind::kWWing:
      return "w-wing";
    case RecordKind::kColouring:
      return "simple-colouring";
    case RecordKind::kUniqueRectangle:
      return "unique-rectangle";
    case RecordKind::kXChain:
      return "x-chain";
    case RecordKind::kXYChain:
      return "xy-chain";
    case RecordKind::kAlternatingChain:
      return "aic";
  }
  // Reached by a value that none of the cases lists; the object then still gets a valid kind.
  return "text";
}

// Expects a cell index from 0 to 80, counted row by row: 22 gives 22 / 9 + 1 = 3 and 22 % 9 + 1 =
// 5, written as [3,5].
void AppendCell(std::string& json, int index) {
  json += '[';
  json += std::to_string(index / 9 + 1);
  json += ',';
  json += std::to_string(index % 9 + 1);
  json += ']';
}

// Bit d of the word stands for digit d, and bit 0 is not looked at. A word with bits 2 and 7 set,
// 132, becomes [2,7]; one with no digit bits becomes [].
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

// Indexed by KindNumber of the unit's kind, so the order here must follow that numbering.
constexpr std::string_view kUnitTypes[] = {"row", "column", "block"};

// Each fact the record names, in the order of its keys: unit, cells, digits, count.
void AppendRecord(std::string& json, const Record& r) {
  json += "{\"kind\":\"";
  json += KindName(r.kind);
  json += '"';
  if (const std::optional<UnitRef> unit = r.Unit()) {
    json += ",\"unit\":{\"type\":\"";
    json += kUnitTypes[KindNumber(unit->kind)];
    json += "\",\"number\":";
    // Units are numbered from 0 inside the program and from 1 in the output.
    json += std::to_string(unit->number + 1);
    json += '}';
  }
  // A missing value drops the key, while a list that is present but empty is still written as [].
  if (const std::optional<std::vector<int>> cells = r.Cells()) {
    json += ",\"cells\":[";
    for (std::size_t i = 0; i < cells->size(); ++i) {
      if (i != 0) json += ',';
      AppendCell(json, (*cells)[i]);
    }
    json += ']';
  }
  if (const std::optional<DigitSet> digits = r.Digits()) {
    json += ",\"digits\":";
    AppendDigitList(json, static_cast<unsigned>(digits->to_ulong()));
  }
  // The number is written for this one kind, so that other records do not show a count.
  if (r.kind == RecordKind::kKnownCount) {
    json += ",\"count\":";
    json += std::to_string(r.number);
  }
  // The two keys go together: a cell with no digit left still gets "left":[].
  if (r.HasCell()) {
    json += ",\"cell\":";
    AppendCell(json, r.cell);
    json += ",\"left\":";
    AppendDigitList(json, static_cast<unsigned>(r.left.to_ulong()));
  }
  json += '}';
}

}  // namespace

// The comma goes before each object but the first, so an empty list gives [] and no comma trails.
void AppendRecordsJson(std::string& json, const std::vector<Record>& records) {
  json += '[';
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (i != 0) json += ',';
    AppendRecord(json, records[i]);
  }
  json += ']';
}

}  // namespace morva::cli
