#include "techniques/block_view.h"

namespace morva {

namespace {

// Removes the digit from the cells at places first, first + step, first + 2 * step, taken
// from the last place to the first; every cell notes the message with itself.
bool RemoveFromPlaces(BlockView& view, int first, int step, int digit, const Record& message) {
  bool removed = false;
  for (int k = 2; k >= 0; --k) {
    Cell& cell = *view.cells[static_cast<std::size_t>(first + k * step)];
    Record note = message;
    if (cell.RemoveCandidate(digit, note)) removed = true;
  }
  return removed;
}

bool IsBlockLine(int line) { return line >= 0 && line <= 2; }

}  // namespace

void FillRowMask(BlockView& view, int digit) {
  for (std::size_t r = 0; r < 3; ++r) {
    const std::size_t first = 3 * r;
    view.rowMask.set(r, MayHold(*view.cells[first], digit) ||
                            MayHold(*view.cells[first + 1], digit) ||
                            MayHold(*view.cells[first + 2], digit));
  }
}

void FillColumnMask(BlockView& view, int digit) {
  for (std::size_t c = 0; c < 3; ++c) {
    view.columnMask.set(c, MayHold(*view.cells[c], digit) || MayHold(*view.cells[c + 3], digit) ||
                               MayHold(*view.cells[c + 6], digit));
  }
}

bool RemoveFromBlockRow(BlockView& view, int r, int digit, const Record& message) {
  if (!IsBlockLine(r) || !IsDigitInRange(digit)) return false;
  return RemoveFromPlaces(view, 3 * r, 1, digit, message);
}

bool RemoveFromBlockColumn(BlockView& view, int c, int digit, const Record& message) {
  if (!IsBlockLine(c) || !IsDigitInRange(digit)) return false;
  return RemoveFromPlaces(view, c, 3, digit, message);
}

}  // namespace morva
