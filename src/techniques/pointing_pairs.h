#pragma once

#include <array>
#include <string>
#include <vector>

#include "techniques/block_view.h"

namespace morva {

/// Within a band (stack), a digit confined to one block line of a block leaves that line of
/// the two other blocks; confined to the same two lines of two blocks, it leaves those
/// lines of the third.
void PointingPairsAndTriples(Board& board, std::array<BlockView, 9>& views, bool singleStep);

}  // namespace morva
