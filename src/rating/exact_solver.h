#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "model/grid.h"

namespace morva {

/// Counts the complete grids that extend `givens`, stopping once `limit` are found (so 2
/// tells none, one or many apart at the price of two solutions). Clashing givens have no
/// solution. `firstSolution`, when given, receives the first solution found.
///
/// A depth-first search over one 9-bit mask per row, column and block, always filling the
/// empty square with the fewest digits left; independent of the human techniques.
int CountSolutions(const GridDigits& givens, int limit, GridDigits* firstSolution = nullptr);

/// A uniformly chosen number in 0..bound-1 (bound >= 1) from the raw 64-bit output of the
/// generator, by rejection: the same numbers from the same seed with every standard library,
/// which std::uniform_int_distribution does not promise.
std::uint64_t UniformBelow(std::mt19937_64& random, std::uint64_t bound);

/// A complete valid grid chosen at random: the search above on an empty grid, trying the
/// digits of each square in an order drawn from `random`.
GridDigits RandomCompleteGrid(std::mt19937_64& random);

}  // namespace morva
