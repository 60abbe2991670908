#pragma once

#include <vector>

#include "model/board.h"

namespace morva {

/// SOLVE PUZZLE: the techniques in their fixed order, starting over after every change,
/// until a whole pass changes nothing. True when all 81 answers are known and no digit
/// stands twice in a row, column or block.
bool SolveAll(Board& board);

/// SINGLE STEP (untilAnswer false) or SOLVE CELL STEP (untilAnswer true). Empties the log
/// first; `changedCells` ends up holding, in increasing order, every cell whose number of
/// candidates differs from the start of the step.
void SolveStep(Board& board, std::vector<int>& changedCells, bool untilAnswer);

/// The first pass after a puzzle is entered: one sweep of used-digit elimination and
/// islands. `changedCells` ends up holding the cells it changed, in increasing order.
void InitialPass(Board& board, std::vector<int>& changedCells);

}  // namespace morva
