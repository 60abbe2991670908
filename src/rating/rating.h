#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/advanced_texts.h"
#include "rating/exact_solver.h"
#include "solver/solve.h"

namespace morva {

/// How hard a puzzle is for a learner: the hardest of MORVA's techniques that had to change
/// something while the puzzle was solved as SOLVE PUZZLE solves it.
enum class Level : int {
  kEasy = 0,    ///< used-digit elimination and islands only
  kMedium = 1,  ///< Piles and Chains as well
  kHard = 2,    ///< pointing pairs and triples or box/line reduction as well
  kExpert = 3,  ///< the trial of two-digit cells as well
  kBeyond = 4,  ///< MORVA's techniques stop before the end
  /// With the advanced stage only: an advanced technique was needed, the trial was not. It
  /// ranks between kHard and kExpert (LevelRank); numbered last so that the five levels
  /// without the stage keep their numbers.
  kAdvanced = 5,
};
/// The levels without the advanced stage, kEasy to kBeyond.
inline constexpr int kLevelCount = 5;
/// Every level, kAdvanced included.
inline constexpr int kAllLevelCount = 6;
/// How hard a level is: easy 0, medium 1, hard 2, advanced 3, expert 4, beyond 5.
int LevelRank(Level level);

/// What a puzzle is before it has a level: a proper puzzle (exactly one solution, no two
/// givens alike in a unit) or one of the three ways it can fail to be one.
enum class PuzzleKind : int {
  kProper = 0,
  kClashingGivens = 1,
  kNoSolution = 2,
  kManySolutions = 3,
};

/// A puzzle's rating. For each technique, `changes` counts the squares it changed: over
/// every pass of the solve in which that technique was the one that made progress, the
/// squares whose number of candidates it changed (a square changed in two passes counts
/// twice). Two puzzles of one level can so still be told apart. Only a proper puzzle has a
/// level and counts.
struct Rating {
  PuzzleKind kind = PuzzleKind::kProper;
  Level level = Level::kEasy;
  std::array<int, kTechniqueCount> changes{};
  int givens = 0;
  /// Rated with the advanced stage on; then `advanced` counts, for each of its families
  /// (model/advanced_texts.h), the squares it changed, as `changes` does.
  bool advancedStage = false;
  std::array<int, kAdvancedFamilyCount> advanced{};

  bool operator==(const Rating&) const = default;
};

/// Rates a puzzle: clashing givens first (the rule check of the model), then the number of
/// solutions (by the exact solver, up to two), then, for a proper puzzle, the techniques'
/// solve.
Rating RatePuzzle(const GridDigits& givens, bool advancedStage = false);

/// The techniques' part of the rating alone, for a puzzle already known to be proper: the
/// givens entered as from a file, the first pass, then SOLVE PUZZLE's loop.
Rating RateProperPuzzle(const GridDigits& givens, bool advancedStage = false);

/// "easy", "medium", "hard", "expert", "beyond", "advanced": the names the command line takes
/// and prints.
std::string_view LevelName(Level level);
/// "Easy", "Medium", "Hard", "Expert", "Beyond MORVA": the names the window shows.
std::string_view LevelTitle(Level level);
/// The level a name of LevelName stands for, in any letter case.
std::optional<Level> ParseLevel(std::string_view name);

/// "clashing-givens", "no-solution", "multiple-solutions"; LevelName for a proper puzzle.
std::string_view RatingName(const Rating& rating);
/// The same as the window shows it: "Clashing givens", "No solution", "More than one
/// solution", or LevelTitle.
std::string_view RatingTitle(const Rating& rating);

/// "used-digits", "piles-and-chains", "intersections", "two-digit-trial".
std::string_view TechniqueName(int technique);

}  // namespace morva
