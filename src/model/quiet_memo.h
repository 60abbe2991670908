#pragma once

#include <cstdint>

namespace morva {

/// Where a technique last ran without changing anything: one bit a unit (rows 0..8, columns
/// 9..17, blocks 18..26) for each technique that reads a unit's cells alone. A run is
/// decided by those cells, so while the bit stands the same run would change nothing again
/// and is skipped; every change to a cell clears the bits of its three units
/// (`Forget`). The trial's snapshot saves and restores the memo with the cells, so what was
/// known to change nothing before a trial is known again after it.
struct QuietMemo {
  /// Every unit's bit.
  static constexpr std::uint32_t kAllUnits = (1u << 27) - 1;

  std::uint32_t usedDigits = 0;      ///< the used-digit elimination and islands
  std::uint32_t islands = 0;         ///< islands alone
  std::uint32_t pilesAndChains = 0;  ///< Piles and Chains

  /// A cell of these units (their bits) changed.
  void Forget(std::uint32_t units) {
    usedDigits &= ~units;
    islands &= ~units;
    pilesAndChains &= ~units;
  }
  friend bool operator==(const QuietMemo&, const QuietMemo&) = default;
};

/// One run of a technique over unit u as the memo sees it: the technique's bits and the
/// unit's. Every memoised technique checks before it runs and marks after a run that changed
/// nothing, through this one pair.
class QuietRun {
 public:
  QuietRun(std::uint32_t& units, int u) : units_(&units), bit_(1u << u) {}
  /// Whether the same run over the same cells already changed nothing: it would again.
  bool Known() const { return (*units_ & bit_) != 0; }
  /// The run changed nothing: remembered until one of the cells it reads changes.
  void Remember() const { *units_ |= bit_; }

 private:
  std::uint32_t* units_;
  std::uint32_t bit_;
};

}  // namespace morva
