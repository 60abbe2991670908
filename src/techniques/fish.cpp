// X-Wing, Swordfish and Jellyfish: `size` base lines in which the digit stands only in
// `size` cover lines of the other kind. One of the base lines' places in each cover line
// must hold the digit, so no other cell of a cover line can.
#include <bit>

#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"

namespace morva {

namespace {

// The first fish of each size among the sets of base lines with a line in `required`.
void SearchFish(const FishLines& lines, unsigned required, FishHits& hits) {
  // The cover is the base lines' places, as many as the base lines.
  const auto hopeless = [](unsigned cover, int largest) { return PlaceCount(cover) > largest; };
  // A line of five places or more fits no cover of four lines.
  ForEachBase(lines, 4, required, hopeless, [&](int size, unsigned base, unsigned cover) {
    if (PlaceCount(cover) != size) return false;
    // Something to remove: a line outside the base that holds the digit in a cover line.
    unsigned holders = 0;
    for (unsigned c = cover; c != 0; c &= c - 1) {
      holders |= lines.holders[static_cast<std::size_t>(std::countr_zero(c))];
    }
    if ((holders & ~base) == 0) return false;
    hits[static_cast<std::size_t>(size - 2)] = {true, base, cover, 0};
    return true;
  });
}

}  // namespace

bool FindFish(const CandidateGrid& grid, int size, Finding& finding) {
  thread_local FishMemo memo;
  for (int digit = 1; digit <= 9; ++digit) {
    for (const bool rows : {true, false}) {
      const FishHit& fish =
          memo.HitsOf(grid, digit, rows, SearchFish)[static_cast<std::size_t>(size - 2)];
      if (!fish.found) continue;
      CellSet targets;
      for (int c = 0; c < 9; ++c) {
        if ((fish.cover >> c & 1u) != 0) targets |= UnitSet(rows ? 9 + c : c);
      }
      for (int b = 0; b < 9; ++b) {
        if ((fish.base >> b & 1u) != 0) targets = targets.Without(UnitSet(rows ? b : 9 + b));
      }
      finding = Finding();
      finding.RemoveFrom(grid, targets, digit);
      finding.record = FishRecord(RecordKind::kFish, rows, digit, size, fish.base, fish.cover);
      return true;
    }
  }
  return false;
}

}  // namespace morva
