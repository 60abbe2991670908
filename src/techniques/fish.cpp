// X-Wing, Swordfish and Jellyfish: `size` base lines in which the digit stands only in
// `size` cover lines of the other kind. One of the base lines' places in each cover line
// must hold the digit, so no other cell of a cover line can.
#include <bit>

#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"
#include "techniques/quiet_places.h"

namespace morva {

bool FindFish(const CandidateGrid& grid, int size, Finding& finding) {
  // One search per size 2..4, digit and kind of base line.
  thread_local QuietPlaces<3 * 9 * 2> quiet;
  for (int digit = 1; digit <= 9; ++digit) {
    for (const bool rows : {true, false}) {
      const auto search =
          static_cast<std::size_t>(((size - 2) * 9 + digit - 1) * 2 + (rows ? 0 : 1));
      if (quiet.Quiet(search, grid.Where(digit))) continue;
      const FishLines lines = FishLinesOf(grid, rows, digit);
      bool found = false;
      const auto hopeless = [size](unsigned cover) { return PlaceCount(cover) > size; };
      ForEachBase(lines, size, 2, size, hopeless, [&](unsigned base, unsigned cover) {
        if (PlaceCount(cover) != size) return false;
        CellSet targets;
        for (int c = 0; c < 9; ++c) {
          if ((cover >> c & 1u) != 0) targets |= UnitSet(rows ? 9 + c : c);
        }
        for (int b = 0; b < 9; ++b) {
          if ((base >> b & 1u) != 0) targets = targets.Without(UnitSet(rows ? b : 9 + b));
        }
        if ((targets & grid.Where(digit)).Empty()) return false;
        finding = Finding();
        finding.RemoveFrom(grid, targets, digit);
        finding.record = FishRecord(RecordKind::kFish, rows, digit, size, base, cover);
        found = true;
        return true;
      });
      if (found) return true;
      quiet.Remember(search, grid.Where(digit));
    }
  }
  return false;
}

}  // namespace morva
