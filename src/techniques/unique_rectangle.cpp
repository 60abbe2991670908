// Unique rectangle, type 1: four cells on two rows, two columns and two blocks. If all four
// held only the same two digits, the two could be swapped and the puzzle would have two
// solutions. So when three corners hold only the pair, the fourth cannot hold either digit
// of it. This rests on the puzzle having exactly one solution.
#include <bit>

#include "techniques/advanced_techniques.h"

namespace morva {

bool FindUniqueRectangle(const CandidateGrid& grid, Finding& finding) {
  for (int r1 = 0; r1 < 9; ++r1) {
    for (int r2 = r1 + 1; r2 < 9; ++r2) {
      for (int c1 = 0; c1 < 9; ++c1) {
        for (int c2 = c1 + 1; c2 < 9; ++c2) {
          // Two blocks exactly: the rows share a band or the columns a stack, not both.
          if ((r1 / 3 == r2 / 3) == (c1 / 3 == c2 / 3)) continue;
          const int corners[4] = {9 * r1 + c1, 9 * r1 + c2, 9 * r2 + c1, 9 * r2 + c2};
          for (int fourth = 0; fourth < 4; ++fourth) {
            const int a = corners[(fourth + 1) % 4];
            const unsigned pair = grid.Of(a);
            if (std::popcount(pair) != 2) continue;
            int others[3];
            int n = 0;
            bool same = true;
            for (int k = 0; k < 4; ++k) {
              if (k == fourth) continue;
              others[n++] = corners[k];
              if (grid.Of(corners[k]) != pair) same = false;
            }
            const int target = corners[fourth];
            if (!same || (grid.Of(target) & pair) != pair || grid.Of(target) == pair) continue;
            finding = Finding();
            finding.removals[static_cast<std::size_t>(target)] = pair;
            finding.record = MakeRecord(RecordKind::kUniqueRectangle);
            finding.record.p = {
                static_cast<std::uint8_t>(others[0]), static_cast<std::uint8_t>(others[1]),
                static_cast<std::uint8_t>(others[2]), static_cast<std::uint8_t>(target)};
            finding.record.digits = DigitSet::FromWord(pair);
            return true;
          }
        }
      }
    }
  }
  return false;
}

}  // namespace morva
