#pragma once

#include <string>

#include "model/board.h"

namespace morva {

/// A digit not yet placed in the unit that only one cell can hold becomes that cell's
/// answer (an island). All nine digits are examined in one call, in digit order.
/// Returns whether at least one answer was fixed.
/// `leading` names the search (kIsland with its unit, or an island search after the
/// intersections); each island's note is that record with its digit.
bool FindIslands(Board& board, const UnitCells& cells, const Record& leading);

}  // namespace morva
