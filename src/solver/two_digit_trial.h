#pragma once

#include "model/board.h"

namespace morva {

/// The last resort: for the first two-candidate cell in index order whose one digit leads
/// to a contradiction, give it the other digit. The board is restored after every branch.
void TestTwoDigitCells(Board& board);

/// The inner solve of one trial branch: every technique in Repeat mode until the number of
/// known answers stops changing. No trial of its own.
void SolveBranch(Board& board);

}  // namespace morva
