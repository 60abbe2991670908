// Arbitrary bytes as a puzzle file, rated as `morva-cli rate` rates it and checked against
// the tests' independent backtracking search: the kind (clashing givens, no solution, many
// solutions, proper) must agree with it; a proper puzzle's level must be the hardest
// technique that changed a square, or beyond when the techniques stop short; and a puzzle
// the techniques finish must end on the one solution the search finds.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "model/board.h"
#include "model/rule_check.h"
#include "rating/rating.h"
#include "solver/solve.h"
#include "support/backtracking_solver.h"

namespace {

// The reference search's budget: about a tenth of a second unsanitized, far more than a
// puzzle with a solution ever takes; past it the input is passed over.
constexpr long kReferenceNodes = 50000;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "rating: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const morva::GridDigits givens =
      morva::ParsePuzzleText(reinterpret_cast<const char*>(data), size);
  std::string text(81, '.');
  int givenCount = 0;
  for (std::size_t i = 0; i < 81; ++i) {
    if (givens[i] == 0) continue;
    text[i] = static_cast<char>('0' + givens[i]);
    ++givenCount;
  }
  const morva::testing::BacktrackingResult reference =
      morva::testing::SolveByBacktracking(text, kReferenceNodes);
  if (reference.gaveUp) return 0;

  const morva::Rating rating = morva::RatePuzzle(givens);
  if (rating.givens != givenCount) Fail("another number of givens");
  if (morva::RatingName(rating).empty() || morva::RatingTitle(rating).empty())
    Fail("a rating without a name");
  using morva::PuzzleKind;
  const bool clash = morva::FindFirstClash(givens).has_value();
  if (clash != (rating.kind == PuzzleKind::kClashingGivens)) Fail("clashing givens missed");
  if (clash) {
    if (reference.solvable) Fail("the search solves clashing givens");
    return 0;
  }
  const PuzzleKind expected = !reference.solvable ? PuzzleKind::kNoSolution
                              : reference.unique  ? PuzzleKind::kProper
                                                  : PuzzleKind::kManySolutions;
  if (rating.kind != expected) Fail("another kind than the search finds");
  if (rating.kind != PuzzleKind::kProper) return 0;

  int hardest = -1;
  for (int t = 0; t < morva::kTechniqueCount; ++t) {
    if (rating.changes[static_cast<std::size_t>(t)] < 0) Fail("a negative count of changes");
    if (rating.changes[static_cast<std::size_t>(t)] > 0) hardest = t;
  }
  if (morva::RateProperPuzzle(givens) != rating) Fail("a second rating differs");

  // The techniques' own solve, as SOLVE PUZZLE runs it.
  morva::Board board;
  morva::LoadPuzzleIntoBoard(board, givens);
  std::vector<int> changed;
  morva::InitialPass(board, changed);
  const bool solved = morva::SolveAll(board);
  if (solved != (rating.level != morva::Level::kBeyond)) Fail("beyond, yet solved (or not)");
  if (!solved) return 0;
  if (static_cast<int>(rating.level) != (hardest < 0 ? 0 : hardest))
    Fail("the level is not the hardest technique that changed a square");
  for (int i = 0; i < 81; ++i) {
    if (board.FindCell(i).answer != reference.solution[static_cast<std::size_t>(i)] - '0')
      Fail("the techniques end on another grid than the one solution");
  }
  return 0;
}
