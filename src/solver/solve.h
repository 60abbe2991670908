#pragma once

#include <vector>

#include "model/board.h"

namespace morva {

/// SOLVE PUZZLE: the techniques in their fixed order, starting over after every change,
/// until a whole pass changes nothing. True when all 81 answers are known and no digit
/// stands twice in a row, column or block.
bool SolveAll(Board& board);

/// The techniques of SOLVE PUZZLE's loop in the order it tries them; also indices into
/// counts kept per technique.
enum TechniqueIndex : int {
  kNoTechnique = -1,    ///< a pass in which nothing changed
  kUsedDigits = 0,      ///< used-digit elimination and islands (the first pass included)
  kPilesAndChains = 1,  ///< Piles and Chains
  kIntersections = 2,   ///< pointing pairs and triples, box/line reduction
  kTwoDigitTrial = 3,   ///< the trial of two-digit cells
  /// The advanced stage, tried before the trial when the board asks for it. Numbered after
  /// the trial so that the four counts kept per technique keep their places.
  kAdvanced = 4,
};
inline constexpr int kTechniqueCount = 4;

/// One pass of SOLVE PUZZLE's loop: remembers every cell's candidates, then runs the
/// techniques in their fixed order up to the first that changes a cell, and says which one
/// that was (CountChanged then tells how many cells). SolveAll repeats it until it returns
/// kNoTechnique.
TechniqueIndex SolvePass(Board& board);

/// SINGLE STEP (untilAnswer false) or SOLVE CELL STEP (untilAnswer true). Empties the log
/// first; `changedCells` ends up holding, in increasing order, every cell whose number of
/// candidates differs from the start of the step.
void SolveStep(Board& board, std::vector<int>& changedCells, bool untilAnswer);

/// The first pass after a puzzle is entered: one sweep of used-digit elimination and
/// islands. `changedCells` ends up holding the cells it changed, in increasing order.
void InitialPass(Board& board, std::vector<int>& changedCells);

}  // namespace morva
