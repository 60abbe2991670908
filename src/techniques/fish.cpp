// X-Wing, Swordfish and Jellyfish: `size` base lines in which the digit stands only in
// `size` cover lines of the other kind. One of the base lines' places in each cover line
// must hold the digit, so no other cell of a cover line can.
#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"

namespace morva {

bool FindFish(const CandidateGrid& grid, int size, Finding& finding) {
  const std::optional<FishMemo::Found> found = TheFishMemo().First(grid, FishMemo::kPlain, size);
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
