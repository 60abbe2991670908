// Arbitrary bytes as a puzzle file, counted by the exact solver with limits 1 to 3 (from the
// byte after the first 256, when present) and checked against the tests' independent
// backtracking search: the same answer to none, one or many, a first solution that is a
// complete grid keeping every given, and the one solution itself when it is unique.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "file/puzzle_file.h"
#include "rating/exact_solver.h"
#include "support/backtracking_solver.h"

namespace {

// The reference search's budget: about a tenth of a second unsanitized, far more than a
// puzzle with a solution ever takes; past it the input is passed over.
constexpr long kReferenceNodes = 50000;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "exact solver: %s\n", what);
  std::abort();
}

bool IsCompleteGrid(const morva::GridDigits& grid) {
  for (int unit = 0; unit < 27; ++unit) {
    unsigned seen = 0;
    for (int k = 0; k < 9; ++k) {
      int index = 0;
      if (unit < 9) {
        index = unit * 9 + k;
      } else if (unit < 18) {
        index = k * 9 + (unit - 9);
      } else {
        const int block = unit - 18;
        index = (block / 3) * 27 + (block % 3) * 3 + (k / 3) * 9 + k % 3;
      }
      const int digit = grid[static_cast<std::size_t>(index)];
      if (digit < 1 || digit > 9) return false;
      seen |= 1u << digit;
    }
    if (seen != 0x3FE) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const morva::GridDigits givens =
      morva::ParsePuzzleText(reinterpret_cast<const char*>(data), size);
  const int limit = size > morva::kPuzzleReadLimit ? 1 + data[morva::kPuzzleReadLimit] % 3 : 2;

  std::string text(81, '.');
  for (std::size_t i = 0; i < 81; ++i) {
    if (givens[i] != 0) text[i] = static_cast<char>('0' + givens[i]);
  }
  const morva::testing::BacktrackingResult reference =
      morva::testing::SolveByBacktracking(text, kReferenceNodes);
  if (reference.gaveUp) return 0;
  const int referenceCount = !reference.solvable ? 0 : reference.unique ? 1 : 2;

  morva::GridDigits first{};
  const int count = morva::CountSolutions(givens, limit, &first);
  if (count < 0 || count > limit) Fail("a count outside 0..limit");
  // The search tells none, one and many apart; "many" with a limit of 3 may be 2 or 3.
  if (referenceCount < 2 ? count != std::min(referenceCount, limit) : count < std::min(2, limit))
    Fail("another number of solutions");
  if (count > 0) {
    if (!IsCompleteGrid(first)) Fail("the first solution is not a complete grid");
    for (std::size_t i = 0; i < 81; ++i) {
      if (givens[i] != 0 && first[i] != givens[i]) Fail("the first solution drops a given");
    }
    if (referenceCount == 1) {
      for (std::size_t i = 0; i < 81; ++i) {
        if (first[i] != reference.solution[i] - '0') Fail("another unique solution");
      }
    }
  }
  return 0;
}
