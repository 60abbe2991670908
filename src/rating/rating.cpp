/*
 * Turns a grid of givens into a rating by replaying the tutor's own solve and noting which
 * techniques made progress. RatePuzzle first sorts out grids that clash or lack a single solution,
 * and passes the rest to RateProperPuzzle. That function credits changed squares to techniques
 * pass by pass, then derives the level from those counts. The name and title functions turn the
 * result into text, and ParseLevel reads a level name back.
 */
#include "rating/rating.h"

#include <cctype>

#include "model/board.h"
#include "model/messages.h"
#include "model/rule_check.h"
#include "solver/solve.h"

namespace morva {

namespace {

constexpr std::string_view kLevelNames[kAllLevelCount] = {"easy",   "medium", "hard",
                                                          "expert", "beyond", "advanced"};
constexpr std::string_view kLevelTitles[kAllLevelCount] = {"Easy",   "Medium",       "Hard",
                                                           "Expert", "Beyond MORVA", "Advanced"};
// Indexed by the enum's number, which is not an order of hardness: kAdvanced is 5 but ranks 3,
// below kExpert, which is 3 but ranks 4. Compare levels through LevelRank.
constexpr int kLevelRanks[kAllLevelCount] = {0, 1, 2, 4, 5, 3};

}  // namespace

int LevelRank(Level level) { return kLevelRanks[static_cast<int>(level)]; }

Rating RateProperPuzzle(const GridDigits& givens, bool advancedStage) {
  Rating rating;
  rating.advancedStage = advancedStage;
  for (const int digit : givens) {
    if (digit >= 1 && digit <= 9) ++rating.givens;
  }

  Board board;
  board.advancedStage = advancedStage;
  // Entered as a puzzle file's givens are; the notes play no part in the rating.
  static const Record readFromFile = TextRecord(kReadFromFileNote);
  EnterGivens(board, givens, readFromFile);
  std::vector<int> changed;
  InitialPass(board, changed);
  // The first pass runs outside the loop, so its squares are credited here; a puzzle it completes
  // never enters the loop.
  rating.changes[kUsedDigits] += static_cast<int>(changed.size());

  // SOLVE PUZZLE's loop, pass for pass; the board's change detection says how many squares
  // each pass's technique changed. The log plays no part; it is emptied after each pass
  // only to keep a long solve's memory small.
  if (board.CountKnown() != 81) {
    for (;;) {
      const TechniqueIndex technique = SolvePass(board);
      // The family is read from the log, so this must come before ClearLog.
      if (technique == kAdvanced) {
        // One pattern a pass: its family is that of the pass's first log line.
        const int family = board.LogSize() != 0 ? AdvancedFamilyOf(board.LogRecord(0)) : -1;
        if (family >= 0) rating.advanced[static_cast<std::size_t>(family)] += board.CountChanged();
      }
      board.ClearLog();
      // Leaving here keeps kNoTechnique from being used as an index into `changes`.
      if (technique == kNoTechnique) break;
      if (technique != kAdvanced) {
        rating.changes[static_cast<std::size_t>(technique)] += board.CountChanged();
      }
    }
  }

  if (board.CountKnown() != 81) {
    rating.level = Level::kBeyond;
  } else {
    int hardest = kUsedDigits;
    for (int t = 0; t < kTechniqueCount; ++t) {
      if (rating.changes[static_cast<std::size_t>(t)] > 0) hardest = t;
    }
    // The cast relies on techniques and levels being numbered alike. Counts of 40, 12, 0, 3 leave
    // `hardest` at 3, which is kExpert; the zero in between does not matter.
    rating.level = static_cast<Level>(hardest);
    bool anyAdvanced = false;
    for (const int count : rating.advanced) anyAdvanced = anyAdvanced || count > 0;
    // Counts of 30, 5, 0, 0 plus an advanced change move the level from medium to advanced, while
    // a solve that also used the trial stays expert.
    if (anyAdvanced && rating.level != Level::kExpert) rating.level = Level::kAdvanced;
  }
  return rating;
}

Rating RatePuzzle(const GridDigits& givens, bool advancedStage) {
  Rating rating;
  rating.advancedStage = advancedStage;
  // Tested first because CountSolutions also returns 0 for clashing givens, which would then be
  // reported as kNoSolution.
  if (FindFirstClash(givens)) {
    rating.kind = PuzzleKind::kClashingGivens;
  } else {
    const int solutions = CountSolutions(givens, 2);
    if (solutions == 0) rating.kind = PuzzleKind::kNoSolution;
    if (solutions > 1) rating.kind = PuzzleKind::kManySolutions;
  }
  if (rating.kind != PuzzleKind::kProper) {
    // Counted here for the early return alone; RateProperPuzzle starts a fresh rating and counts
    // its own.
    for (const int digit : givens) {
      if (digit >= 1 && digit <= 9) ++rating.givens;
    }
    return rating;
  }
  return RateProperPuzzle(givens, advancedStage);
}

std::string_view LevelName(Level level) { return kLevelNames[static_cast<int>(level)]; }

std::string_view LevelTitle(Level level) { return kLevelTitles[static_cast<int>(level)]; }

std::optional<Level> ParseLevel(std::string_view name) {
  for (int l = 0; l < kAllLevelCount; ++l) {
    const std::string_view known = kLevelNames[l];
    if (known.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size() && same; ++k) {
      // Only the input is lowered, so the table must stay in lower case. The cast matters because
      // std::tolower is undefined for negative char values.
      same = std::tolower(static_cast<unsigned char>(name[k])) == known[k];
    }
    if (same) return static_cast<Level>(l);
  }
  return std::nullopt;
}

std::string_view RatingName(const Rating& rating) {
  switch (rating.kind) {
    case PuzzleKind::kClashingGivens:
      return "clashing-givens";
    case PuzzleKind::kNoSolution:
      return "no-solution";
    case PuzzleKind::kManySolutions:
      return "multiple-solutions";
    case PuzzleKind::kProper:
      break;
  }
  return LevelName(rating.level);
}

std::string_view RatingTitle(const Rating& rating) {
  switch (rating.kind) {
    case PuzzleKind::kClashingGivens:
      return "Clashing givens";
    case PuzzleKind::kNoSolution:
      return "No solution";
    case PuzzleKind::kManySolutions:
      return "More than one solution";
    case PuzzleKind::kProper:
      break;
  }
  return LevelTitle(rating.level);
}

std::string_view TechniqueName(int technique) {
  static constexpr std::string_view kNames[kTechniqueCount] = {"used-digits", "piles-and-chains",
                                                               "intersections", "two-digit-trial"};
  // An index outside the table, such as -1, gives an empty name.
  return technique >= 0 && technique < kTechniqueCount ? kNames[technique] : "";
}

}  // namespace morva
