#include "rating/generator.h"

#include <cctype>
#include <vector>

namespace morva {

namespace {

constexpr std::string_view kSymmetryNames[] = {"none", "rotational", "mirror"};

using Clock = std::chrono::steady_clock;

/// The groups of squares emptied together under `symmetry`, each listed once.
std::vector<std::vector<int>> RemovalGroups(Symmetry symmetry) {
  std::vector<std::vector<int>> groups;
  for (int i = 0; i < 81; ++i) {
    int image = i;
    if (symmetry == Symmetry::kRotational) image = 80 - i;
    if (symmetry == Symmetry::kMirror) image = (i / 9) * 9 + 8 - i % 9;
    if (image < i) continue;
    if (image == i) {
      groups.push_back({i});
    } else {
      groups.push_back({i, image});
    }
  }
  return groups;
}

/// The puzzle after the first `kept` removals of `removed`.
GridDigits PrefixPuzzle(const GridDigits& grid, const std::vector<const std::vector<int>*>& removed,
                        std::size_t kept) {
  GridDigits puzzle = grid;
  for (std::size_t k = 0; k < kept; ++k) {
    for (const int square : *removed[k]) puzzle[static_cast<std::size_t>(square)] = 0;
  }
  return puzzle;
}

}  // namespace

std::string_view SymmetryName(Symmetry symmetry) {
  return kSymmetryNames[static_cast<int>(symmetry)];
}

std::optional<Symmetry> ParseSymmetry(std::string_view name) {
  for (int s = 0; s < 3; ++s) {
    const std::string_view known = kSymmetryNames[s];
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) {
      same = std::tolower(static_cast<unsigned char>(name[k])) == known[k];
    }
    if (same) return static_cast<Symmetry>(s);
  }
  return std::nullopt;
}

std::uint64_t PuzzleSeed(std::uint64_t seed, std::uint64_t n) {
  // splitmix64 of the pair: neighbouring seeds and puzzle numbers give unrelated streams.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (n + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::optional<GeneratedPuzzle> GeneratePuzzle(const GenerateRequest& request) {
  const Clock::time_point deadline = Clock::now() + request.timeLimit;
  std::mt19937_64 random(request.seed);
  const std::vector<std::vector<int>> groups = RemovalGroups(request.symmetry);
  const bool advanced = request.advancedStage || request.needs >= 0;
  const int target = LevelRank(request.level);
  const auto rate = [advanced](const GridDigits& puzzle) {
    return RateProperPuzzle(puzzle, advanced);
  };
  const auto rank = [](const Rating& rating) { return LevelRank(rating.level); };
  // The level asked for and, with --needs, the family among the techniques it took.
  const auto fits = [&](const Rating& rating) {
    return rank(rating) == target &&
           (request.needs < 0 || rating.advanced[static_cast<std::size_t>(request.needs)] > 0);
  };

  const auto goOn = [&] {
    return Clock::now() < deadline && (request.cancel == nullptr || !request.cancel->load());
  };

  GeneratedPuzzle result;
  while (goOn()) {
    ++result.attempts;
    const GridDigits grid = RandomCompleteGrid(random);

    std::vector<const std::vector<int>*> order;
    order.reserve(groups.size());
    for (const std::vector<int>& group : groups) order.push_back(&group);
    for (std::size_t k = order.size() - 1; k > 0; --k) {
      std::swap(order[k], order[UniformBelow(random, k + 1)]);
    }

    // Empty every group that leaves the solution unique; `removed` keeps them in order.
    GridDigits puzzle = grid;
    std::vector<const std::vector<int>*> removed;
    for (const std::vector<int>* group : order) {
      for (const int square : *group) puzzle[static_cast<std::size_t>(square)] = 0;
      if (CountSolutions(puzzle, 2) == 1) {
        removed.push_back(group);
      } else {
        for (const int square : *group)
          puzzle[static_cast<std::size_t>(square)] = grid[static_cast<std::size_t>(square)];
      }
    }

    Rating rating = rate(puzzle);
    int level = rank(rating);
    if (level < target) continue;
    if (level > target) {
      // Fewer removals make a puzzle easier as a rule, so look along the sequence for the
      // last puzzle at most as hard as requested; it is rated, so the rule need not hold.
      // The full grid (no removal) is always easy.
      std::size_t easier = 0;
      std::size_t harder = removed.size();
      Rating easierRating;
      while (harder - easier > 1 && goOn()) {
        const std::size_t middle = easier + (harder - easier) / 2;
        const Rating middleRating = rate(PrefixPuzzle(grid, removed, middle));
        if (rank(middleRating) <= target) {
          easier = middle;
          easierRating = middleRating;
        } else {
          harder = middle;
        }
      }
      if (harder - easier > 1 || easier == 0) continue;
      puzzle = PrefixPuzzle(grid, removed, easier);
      rating = easierRating;
      // Then empty, one by one, the later groups of the sequence that keep the puzzle at
      // most as hard as requested. Each such puzzle still holds every given of a later
      // puzzle of the sequence, so its solution stays unique without another search.
      for (std::size_t k = harder; k < removed.size() && goOn(); ++k) {
        GridDigits fewer = puzzle;
        for (const int square : *removed[k]) fewer[static_cast<std::size_t>(square)] = 0;
        const Rating fewerRating = rate(fewer);
        // A puzzle that needs the family asked for keeps needing it.
        if (rank(fewerRating) <= target && (fits(fewerRating) || !fits(rating))) {
          puzzle = fewer;
          rating = fewerRating;
        }
      }
    }
    if (!fits(rating)) continue;
    result.givens = puzzle;
    result.rating = rating;
    return result;
  }
  return std::nullopt;
}

}  // namespace morva
