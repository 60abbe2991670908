#pragma once

#include <array>
#include <bit>
#include <string>

#include "model/board.h"

namespace morva {

/// The working record of one block for the intersection techniques. The cell at place p
/// stands in block row p / 3 and block column p % 3:
///
///   place:  0 1 2     block row 0      rowMask bit r: the digit may stand in block row r
///           3 4 5     block row 1      columnMask bit c: ... in block column c
///           6 7 8     block row 2
/// Three block lines, bit k for line k: the intersections build and compare these for every
/// band, digit and block, so they live in one word.
class LineMask {
 public:
  /// The mask whose lines are the low three bits of `bits`.
  static LineMask FromBits(unsigned bits) {
    LineMask mask;
    mask.bits_ = bits & 7u;
    return mask;
  }
  bool test(std::size_t line) const { return (bits_ >> line & 1u) != 0; }
  void set(std::size_t line, bool value) {
    bits_ = static_cast<unsigned>((bits_ & ~(1u << line)) | static_cast<unsigned>(value) << line);
  }
  std::size_t count() const { return CountBits(bits_); }
  bool none() const { return bits_ == 0; }
  unsigned long to_ulong() const { return bits_; }
  /// The lowest and the next set line (3 when there is none).
  std::size_t find_first() const {
    return bits_ == 0 ? 3 : static_cast<std::size_t>(std::countr_zero(bits_));
  }
  std::size_t find_next(std::size_t line) const {
    const unsigned rest = bits_ >> (line + 1) << (line + 1);
    return rest == 0 ? 3 : static_cast<std::size_t>(std::countr_zero(rest));
  }
  friend bool operator==(const LineMask&, const LineMask&) = default;

 private:
  unsigned bits_ = 0;
};

class BlockView {
 public:
  UnitCells cells{};
  LineMask rowMask;
  LineMask columnMask;
};

/// A cell may hold d when d is a candidate and its answer is 0 or d.
inline bool MayHold(const Cell& cell, int digit) {
  if (digit < 1 || digit > 9) return false;
  return cell.candidates.test(static_cast<std::size_t>(digit)) &&
         (cell.answer == 0 || cell.answer == digit);
}

void FillRowMask(BlockView& view, int digit);
void FillColumnMask(BlockView& view, int digit);

/// Remove `digit` from block row r (places 3r+2, 3r+1, 3r, in that order) or block column c
/// (places c+6, c+3, c), each cell noting `message` with itself.
/// True if at least one cell lost the digit.
bool RemoveFromBlockRow(BlockView& view, int r, int digit, const Record& message);
bool RemoveFromBlockColumn(BlockView& view, int c, int digit, const Record& message);

}  // namespace morva
