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
  ForEachBase(lines, required, hopeless, [&](int size, unsigned base, unsigned cover, unsigned) {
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
  const std::optional<FishMemo::Found> found = memo.First(grid, size, SearchFish);
  if (!found) return false;
  const bool rows = found->rows;
  const FishHit& fish = found->hit;
  CellSet targets;
  for (int c = 0; c < 9; ++c) {
    if ((fish.cover >> c & 1u) != 0) targets |= UnitSet(rows ? 9 + c : c);
  }
  for (int b = 0; b < 9; ++b) {
    if ((fish.base >> b & 1u) != 0) targets = targets.Without(UnitSet(rows ? b : 9 + b));
  }
  finding = Finding();
  finding.RemoveFrom(grid, targets, found->digit);
  finding.record = FishRecord(RecordKind::kFish, rows, found->digit, size, fish.base, fish.cover);
  return true;
}

}  // namespace morva
