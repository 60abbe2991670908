#pragma once

namespace morva {

/// Lets screen readers know each square: its name says where it is ("Row 3, column 4"), its
/// value what it shows (CSudokuEdit::SpokenValue). Installed once, before the first square
/// is asked for.
void InstallSquareAccessibility();

}  // namespace morva
