#pragma once

#include <string>

#include "model/board.h"
#include "techniques/pass_mode.h"

namespace morva {

/// Removes the digits already placed in the unit (`cells`, unit `unit` of `kind`) from its
/// unsolved cells. Each changed cell notes the used digits, and the note goes to the log.
/// Returns the number of cells whose candidates changed.
int EliminateUsedDigitsInUnit(Board& board, const UnitCells& cells, UnitKind kind, int unit);

/// The used-digit pass over the 27 units with their islands. `unitKind` and `unitNumber`
/// are the resume position: read on entry, written back where the pass ended.
/// Returns whether the number of known cells changed during the last sweep.
bool EliminateUsedDigits(Board& board, PassMode mode, int& unitKind, int& unitNumber);

}  // namespace morva
