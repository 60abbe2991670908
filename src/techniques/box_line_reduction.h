#pragma once

#include <array>
#include <string>
#include <vector>

#include "techniques/block_view.h"

namespace morva {

/// A digit whose places in a row (column) all lie in one block leaves the block's other
/// two rows (columns).
void BoxLineReduction(Board& board, std::array<BlockView, 9>& views, bool singleStep);

}  // namespace morva
