#pragma once

#include <string>
#include <vector>

#include "model/board.h"

namespace morva {

/// Naked subsets: 2 or 3 cells of the unit whose candidates together are exactly 2 or 3
/// digits. Returns the number of cells changed.
int FindChains(const UnitCells& cells, std::string prefix, std::vector<std::string>& log,
               bool singleStep);

}  // namespace morva
