#pragma once

#include <string>
#include <vector>

#include "model/board.h"

namespace morva {

/// Hidden subsets: n digits (2..7) each possible in exactly the same n cells of the unit.
/// `cells` are the cells of unit `unit` of `kind`. Returns the number of cells changed.
int FindPiles(Board& board, const UnitCells& cells, UnitKind kind, int unit, bool singleStep);

}  // namespace morva
