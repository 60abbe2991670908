#pragma once

#include <string>
#include <vector>

#include "model/board.h"

namespace morva {

/// Hidden subsets: n digits (2..7) each possible in exactly the same n cells of the unit.
/// Returns the number of cells changed.
int FindPiles(const UnitCells& cells, std::string prefix, std::vector<std::string>& log,
              bool singleStep);

}  // namespace morva
