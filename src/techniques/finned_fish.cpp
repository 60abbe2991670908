// Finned and sashimi fish: a fish of `size` base and cover lines whose base lines hold the
// digit also in a few places outside the cover lines, the fins, all in one block. Either
// the fish stands, or a fin holds the digit; so a cell of a cover line outside the base
// lines that also lies in the fins' block cannot hold it. A sashimi fish is one in which a
// base line keeps only one place in the cover lines: without its fin it would be no fish.
#include <bit>

#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"
#include "techniques/quiet_places.h"

namespace morva {

namespace {

// The cell where base line `base` crosses line `cross`.
int Crossing(bool rows, int base, int cross) { return rows ? 9 * base + cross : 9 * cross + base; }

// The fish of these base and cover lines, with its fins inside stack `stack` (of the cover's
// kind), if it removes anything; all in the lines' 9-bit masks until something is found.
bool TryCover(const FishLines& lines, int digit, int size, unsigned base, unsigned cover, int stack,
              Finding& finding) {
  const bool rows = lines.rows;
  int finBand = -1;
  bool sashimi = false;
  for (int b = 0; b < 9; ++b) {
    if ((base >> b & 1u) == 0) continue;
    const unsigned places = lines.places[static_cast<std::size_t>(b)];
    const unsigned inCover = places & cover;
    if (inCover == 0) return false;
    if (CountBits(inCover) == 1) sashimi = true;
    if ((places & ~cover) == 0) continue;
    if (finBand != -1 && b / 3 != finBand) return false;
    finBand = b / 3;
  }
  if (finBand == -1) return false;
  // The fins' block: the cells of its other lines that lie in cover lines.
  const unsigned coverInStack = cover & 0b111u << (3 * stack);
  bool any = false;
  for (int r = 3 * finBand; r < 3 * finBand + 3; ++r) {
    if ((base >> r & 1u) == 0 && (lines.places[static_cast<std::size_t>(r)] & coverInStack) != 0) {
      any = true;
    }
  }
  if (!any) return false;

  finding = Finding();
  for (int r = 3 * finBand; r < 3 * finBand + 3; ++r) {
    const unsigned places = lines.places[static_cast<std::size_t>(r)];
    if ((base >> r & 1u) == 0) {
      for (unsigned t = places & coverInStack; t != 0; t &= t - 1) {
        finding.removals[static_cast<std::size_t>(Crossing(rows, r, std::countr_zero(t)))] |=
            1u << digit;
      }
    }
  }
  const int finBlock = rows ? 3 * finBand + stack : 3 * stack + finBand;
  unsigned finPlaces = 0;
  for (int b = 3 * finBand; b < 3 * finBand + 3; ++b) {
    if ((base >> b & 1u) == 0) continue;
    for (unsigned fins = lines.places[static_cast<std::size_t>(b)] & ~cover; fins != 0;
         fins &= fins - 1) {
      const int cell = Crossing(rows, b, std::countr_zero(fins));
      finPlaces |= 1u << ((RowOf(cell) % 3) * 3 + ColumnOf(cell) % 3);
    }
  }
  finding.record = FishRecord(RecordKind::kFinnedFish, rows, digit, size, base, cover);
  finding.record.number |= finPlaces << 16;
  finding.record.p[1] = static_cast<std::uint8_t>(finBlock);
  finding.record.p[2] = sashimi ? 1 : 0;
  return true;
}

}  // namespace

bool FindFinnedFish(const CandidateGrid& grid, Finding& finding) {
  // One search per size 2..4, digit and kind of base line.
  thread_local QuietPlaces<3 * 9 * 2> quiet;
  for (int size = 2; size <= 4; ++size) {
    for (int digit = 1; digit <= 9; ++digit) {
      for (const bool rows : {true, false}) {
        const auto search =
            static_cast<std::size_t>(((size - 2) * 9 + digit - 1) * 2 + (rows ? 0 : 1));
        if (quiet.Quiet(search, grid.Where(digit))) continue;
        const FishLines lines = FishLinesOf(grid, rows, digit);
        // The fins share a block, so they stand in at most three lines of the cover's kind,
        // all in one band or stack: the cover takes every place outside it and the rest
        // from inside it. A set of base lines is hopeless once its places outside every
        // stack are more than the cover can take.
        const auto hopeless = [size](unsigned all) {
          for (int stack = 0; stack < 3; ++stack) {
            if (static_cast<int>(CountBits(all & ~(0b111u << (3 * stack)))) <= size) return false;
          }
          return true;
        };
        const bool found =
            ForEachBase(lines, size, 2, size + 3, hopeless, [&](unsigned base, unsigned all) {
              const int places = static_cast<int>(CountBits(all));
              if (places <= size || places > size + 3) return false;
              for (int stack = 0; stack < 3; ++stack) {
                const unsigned inside = all & 0b111u << (3 * stack);
                const unsigned outside = all & ~inside;
                const int missing = size - static_cast<int>(CountBits(outside));
                if (missing < 0 || missing >= static_cast<int>(CountBits(inside))) continue;
                // Every choice of `missing` lines among those inside (at most eight
                // subsets, largest first).
                for (unsigned pick = inside;; pick = (pick - 1) & inside) {
                  if (static_cast<int>(CountBits(pick)) == missing &&
                      TryCover(lines, digit, size, base, outside | pick, stack, finding)) {
                    return true;
                  }
                  if (pick == 0) break;
                }
              }
              return false;
            });
        if (found) return true;
        quiet.Remember(search, grid.Where(digit));
      }
    }
  }
  return false;
}

}  // namespace morva
