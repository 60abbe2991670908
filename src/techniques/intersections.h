#pragma once

#include "model/board.h"
#include "techniques/pass_mode.h"

namespace morva {

/// Pointing pairs and triples, then box/line reduction, each followed by an islands search
/// in all nine blocks. Returns whether the number of known answers changed.
bool FindIntersections(Board& board, PassMode mode);

}  // namespace morva
