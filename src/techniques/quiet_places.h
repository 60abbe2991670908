#pragma once

#include <array>
#include <cstddef>

#include "techniques/advanced_grid.h"

namespace morva {

/// For searches that read one digit's places and nothing else (fish, finned fish, simple
/// colouring): the places at which each search last found nothing. Asked again on the same
/// places it would find nothing again, so it need not run. The stage runs again from the
/// first fish after every change, and a change seldom touches every digit, so most of those
/// searches would only repeat themselves.
///
/// The key is the places themselves, not a board or its change counts, so an entry can never
/// be stale: another board, a restored trial or a look-ahead copy at worst misses. Each thread
/// keeps its own (the searches are called as `thread_local` statics), so batch threads never
/// share one. The empty set needs no entry: no places, no pattern.
template <std::size_t N>
class QuietPlaces {
 public:
  bool Quiet(std::size_t search, const CellSet& places) const { return places_[search] == places; }
  void Remember(std::size_t search, const CellSet& places) { places_[search] = places; }

 private:
  std::array<CellSet, N> places_{};
};

}  // namespace morva
