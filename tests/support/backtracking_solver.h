#pragma once

#include <string>
#include <string_view>

namespace morva::testing {

/// What an exhaustive search says about a puzzle: its first solution and whether it is the
/// only one.
struct BacktrackingResult {
  /// At least one solution exists.
  bool solvable = false;
  /// Exactly one solution exists.
  bool unique = false;
  /// The first solution found, 81 digits '1'-'9'; empty when there is none.
  std::string solution;
  /// The search stopped at its node limit before it could tell: the rest says nothing.
  bool gaveUp = false;
};

/// Solves an 81-character puzzle ('1'-'9' a given, anything else empty) by depth-first
/// search, independently of the solver under test, and stops once a second solution shows
/// the first is not unique. Givens that clash in a unit make the puzzle unsolvable; a text
/// shorter than 81 characters counts its missing squares as empty. `nodeLimit`, when not
/// negative, bounds the search (a fuzzer's guard against the rare puzzle without a solution
/// that takes seconds to be found out).
BacktrackingResult SolveByBacktracking(std::string_view puzzle, long nodeLimit = -1);

}  // namespace morva::testing
