#pragma once

#include "model/board.h"
#include "techniques/advanced_grid.h"

namespace morva {

/// The advanced stage, run (when the board asks for it) after the intersections change
/// nothing and before the trial: the techniques of techniques/advanced_techniques.h in
/// their order; the first pattern found is applied to the board, each of its cells noting
/// the pattern's record and the log keeping every note. True when a cell changed.
bool FindAdvanced(Board& board);

/// The first pattern the stage would apply to this grid, without applying it.
bool FindFirstAdvanced(const CandidateGrid& grid, Finding& finding);

/// A check of every elimination the stage makes, for tests and the sanitizer build: told
/// of the board before a finding is applied and of the finding. Null (the default) checks
/// nothing.
using EliminationCheck = void (*)(const Board& board, const Finding& finding);
void SetEliminationCheck(EliminationCheck check);

}  // namespace morva
