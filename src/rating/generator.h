#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "rating/rating.h"

namespace morva {

/// Which squares are emptied together, so that the givens form a pattern.
enum class Symmetry : int {
  kNone = 0,        ///< every square on its own
  kRotational = 1,  ///< a square with its image under a half turn about the centre
  kMirror = 2,      ///< a square with its image in the middle column (left-right mirror)
};

/// "none", "rotational", "mirror".
std::string_view SymmetryName(Symmetry symmetry);
/// The symmetry a name of SymmetryName stands for, in any letter case.
std::optional<Symmetry> ParseSymmetry(std::string_view name);

struct GenerateRequest {
  Level level = Level::kMedium;
  Symmetry symmetry = Symmetry::kNone;
  std::uint64_t seed = 0;
  /// The search gives up once this much time has passed.
  std::chrono::milliseconds timeLimit{60'000};
  /// When given, the search also gives up as soon as this turns true.
  const std::atomic<bool>* cancel = nullptr;
  /// Rate with the advanced stage on (needed for Level::kAdvanced).
  bool advancedStage = false;
  /// An advanced family (model/advanced_texts.h) the puzzle must need, or -1. Implies the
  /// advanced stage and, unless `level` says otherwise, Level::kAdvanced.
  int needs = -1;
};

struct GeneratedPuzzle {
  GridDigits givens{};
  Rating rating;
  int attempts = 0;  ///< complete grids tried, the last one included
};

/// A proper puzzle rated at the requested level, or nothing when none was found within the
/// time limit. The same request gives the same puzzle on every machine (unless the time
/// limit cuts the search short): all randomness comes from a std::mt19937_64 seeded with
/// `seed`, drawn through UniformBelow.
///
/// Each attempt fills a random complete grid and empties squares (or symmetric groups of
/// them) in a random order, keeping each removal that leaves the solution unique, until no
/// more can go. The kept removals, in order, give a sequence of ever sparser puzzles, all
/// unique. The last one is rated; when it is harder than requested, a binary search along
/// the sequence finds the last puzzle that is not, and from there each later removal that
/// keeps it at most that hard is made as well. An attempt whose result is not exactly at
/// the level is dropped for a new grid.
std::optional<GeneratedPuzzle> GeneratePuzzle(const GenerateRequest& request);

/// The seed of the `n`th puzzle (0-based) of a run started with `seed`: a fixed mix of the
/// two, so that each puzzle can be made on its own in any order or thread.
std::uint64_t PuzzleSeed(std::uint64_t seed, std::uint64_t n);

}  // namespace morva
