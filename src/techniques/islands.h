#pragma once

#include <string>

#include "model/board.h"

namespace morva {

/// A digit not yet placed in the unit that only one cell can hold becomes that cell's
/// answer (an island). All nine digits are examined in one call, in digit order.
/// Returns whether at least one answer was fixed.
bool FindIslands(Board& board, const UnitCells& cells, const std::string& prefix);

}  // namespace morva
