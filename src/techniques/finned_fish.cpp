// Finned and sashimi fish: a fish of `size` base and cover lines whose base lines hold the
// digit also in a few places outside the cover lines, the fins, all in one block. Either
// the fish stands, or a fin holds the digit; so a cell of a cover line outside the base
// lines that also lies in the fins' block cannot hold it. A sashimi fish is one in which a
// base line keeps only one place in the cover lines: without its fin it would be no fish.
#include <bit>

#include "techniques/advanced_techniques.h"
#include "techniques/fish_lines.h"

namespace morva {

namespace {

// The cell where base line `base` crosses line `cross`.
int Crossing(bool rows, int base, int cross) { return rows ? 9 * base + cross : 9 * cross + base; }

bool TryCover(const CandidateGrid& grid, const FishLines& lines, int digit, int size, unsigned base,
              unsigned cover, Finding& finding) {
  const bool rows = lines.rows;
  int finBlock = -1;
  unsigned finPlaces = 0;
  bool sashimi = false;
  for (int b = 0; b < 9; ++b) {
    if ((base >> b & 1u) == 0) continue;
    const unsigned places = lines.places[static_cast<std::size_t>(b)];
    const int inCover = std::popcount(places & cover);
    if (inCover == 0) return false;
    if (inCover == 1) sashimi = true;
    for (unsigned fins = places & ~cover; fins != 0; fins &= fins - 1) {
      const int cell = Crossing(rows, b, std::countr_zero(fins));
      const int block = BlockOf(cell);
      if (finBlock != -1 && block != finBlock) return false;
      finBlock = block;
      const int k = (RowOf(cell) % 3) * 3 + ColumnOf(cell) % 3;
      finPlaces |= 1u << k;
    }
  }
  if (finBlock == -1) return false;
  CellSet targets;
  for (int c = 0; c < 9; ++c) {
    if ((cover >> c & 1u) != 0) targets |= UnitSet(rows ? 9 + c : c);
  }
  targets &= UnitSet(18 + finBlock);
  for (int b = 0; b < 9; ++b) {
    if ((base >> b & 1u) != 0) targets = targets.Without(UnitSet(rows ? b : 9 + b));
  }
  Finding candidate;
  if (!candidate.RemoveFrom(grid, targets, digit)) return false;
  candidate.record = FishRecord(RecordKind::kFinnedFish, rows, digit, size, base, cover);
  candidate.record.number |= finPlaces << 16;
  candidate.record.p[1] = static_cast<std::uint8_t>(finBlock);
  candidate.record.p[2] = sashimi ? 1 : 0;
  finding = candidate;
  return true;
}

}  // namespace

bool FindFinnedFish(const CandidateGrid& grid, Finding& finding) {
  for (int size = 2; size <= 4; ++size) {
    for (int digit = 1; digit <= 9; ++digit) {
      for (const bool rows : {true, false}) {
        const FishLines lines = FishLinesOf(grid, rows, digit);
        // The fins share a block, so they stand in at most three lines of the cover's kind.
        const bool found = ForEachBase(lines, size, 2, size + 3, [&](unsigned base, unsigned all) {
          const int places = std::popcount(all);
          if (places <= size || places > size + 3) return false;
          // Every choice of `size` cover lines among the places, in increasing order.
          for (unsigned cover = 0; cover < 512; ++cover) {
            if ((cover & ~all) != 0 || std::popcount(cover) != size) continue;
            if (TryCover(grid, lines, digit, size, base, cover, finding)) return true;
          }
          return false;
        });
        if (found) return true;
      }
    }
  }
  return false;
}

}  // namespace morva
