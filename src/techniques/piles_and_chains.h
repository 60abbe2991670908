#pragma once

#include "model/board.h"
#include "techniques/pass_mode.h"

namespace morva {

/// Piles and Chains over the 27 units, with the used-digit pass brought up to date before
/// each unit and after each change. True only when, in SingleStep mode, it stopped after a
/// change.
bool FindPilesAndChains(Board& board, PassMode mode);

}  // namespace morva
