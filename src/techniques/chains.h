#pragma once

#include <string>
#include <vector>

#include "model/board.h"

namespace morva {

/// Naked subsets: 2 or 3 cells of the unit whose candidates together are exactly 2 or 3
/// digits. `cells` are the cells of unit `unit` of `kind`. Returns the number of cells
/// changed.
int FindChains(Board& board, const UnitCells& cells, UnitKind kind, int unit, bool singleStep);

}  // namespace morva
