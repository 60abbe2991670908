// X-Wing, Swordfish and Jellyfish: `size` base lines in which the digit stands only in
// `size` cover lines of the other kind. One of the base lines' places in each cover line
// must hold the digit, so no other cell of a cover line can.
#include <bit>

#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"

namespace morva {

bool FindFish(const CandidateGrid& grid, int size, Finding& finding) {
  thread_local QuietFish<3 * 9 * 2> quiet;
  for (int digit = 1; digit <= 9; ++digit) {
    for (const bool rows : {true, false}) {
      const std::size_t search = FishSearch(size, digit, rows);
      const FishLines lines = FishLinesOf(grid, rows, digit);
      const unsigned required = quiet.LinesToTry(search, grid.Where(digit), rows);
      if (required == 0) continue;
      const auto takes = [size](unsigned places) {
        const int n = PlaceCount(places);
        return n >= 2 && n <= size;
      };
      const auto hopeless = [size](unsigned cover) { return PlaceCount(cover) > size; };
      const bool found =
          ForEachBase(lines, size, required, takes, hopeless, [&](unsigned base, unsigned cover) {
            if (PlaceCount(cover) != size) return false;
            // Something to remove: a place in a cover line, in a line outside the base.
            bool any = false;
            for (unsigned others = 0x1FFu & ~base; others != 0; others &= others - 1) {
              if ((lines.places[static_cast<std::size_t>(std::countr_zero(others))] & cover) != 0) {
                any = true;
              }
            }
            if (!any) return false;
            CellSet targets;
            for (int c = 0; c < 9; ++c) {
              if ((cover >> c & 1u) != 0) targets |= UnitSet(rows ? 9 + c : c);
            }
            for (int b = 0; b < 9; ++b) {
              if ((base >> b & 1u) != 0) targets = targets.Without(UnitSet(rows ? b : 9 + b));
            }
            finding = Finding();
            finding.RemoveFrom(grid, targets, digit);
            finding.record = FishRecord(RecordKind::kFish, rows, digit, size, base, cover);
            return true;
          });
      if (found) return true;
      quiet.Remember(search, grid.Where(digit));
    }
  }
  return false;
}

}  // namespace morva
