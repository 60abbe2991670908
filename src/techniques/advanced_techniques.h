#pragma once

#include "techniques/advanced_grid.h"

namespace morva {

// The techniques of the advanced stage, each in a file of its own, in the order the stage
// tries them. Each looks at the grid alone and, for the first pattern in its own order that
// removes something, fills `finding` with its record and removals and returns true; the
// stage applies it to the board.

/// X-Wing (size 2), Swordfish (3), Jellyfish (4): `size` lines of one kind hold the digit only
/// in `size` lines of the other kind. Digits 1..9, base rows before base columns.
bool FindFish(const CandidateGrid& grid, int size, Finding& finding);
/// Finned and sashimi fish of sizes 2..4: as a fish, but with extra places (the fins), all
/// in one block; what the fish removes is removed only where it also sees every fin.
bool FindFinnedFish(const CandidateGrid& grid, Finding& finding);
bool FindXYWing(const CandidateGrid& grid, Finding& finding);
/// The finding of a wing (XY or XYZ): z removed from `targets` (false when none holds it),
/// the record naming the pivot with its digits and the two wings.
bool WingFinding(const CandidateGrid& grid, RecordKind kind, int pivot, int first, int second,
                 unsigned pivotDigits, int z, const CellSet& targets, Finding& finding);
bool FindXYZWing(const CandidateGrid& grid, Finding& finding);
bool FindWWing(const CandidateGrid& grid, Finding& finding);
/// Colour trap and colour wrap on the conjugate pairs of one digit.
bool FindSimpleColouring(const CandidateGrid& grid, Finding& finding);
/// Type 1: three corners hold only the pair; the fourth loses it.
bool FindUniqueRectangle(const CandidateGrid& grid, Finding& finding);

/// The longest chain the stage builds, in links.
inline constexpr int kMaxChainLinks = 11;
bool FindXChain(const CandidateGrid& grid, Finding& finding);
bool FindXYChain(const CandidateGrid& grid, Finding& finding);
bool FindAlternatingChain(const CandidateGrid& grid, Finding& finding);

}  // namespace morva
