/*
 * Compares each finding of the advanced stage with the exact solution of the board's known
 * answers, and ends the process when a removal would take out a right digit. The public functions
 * install that comparison as a hook, one directly and one if the build or the environment asks.
 */
#include "rating/elimination_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/texts.h"
#include "rating/exact_solver.h"
#include "techniques/advanced_stage.h"

namespace morva {

namespace {

void CheckFinding(const Board& board, const Finding& finding) {
  GridDigits known{};
  for (const Cell* cell : board.Cells())
    known[static_cast<std::size_t>(cell->index)] = cell->answer;
  GridDigits solution{};
  if (CountSolutions(known, 2, &solution) != 1) return;
  for (int cell = 0; cell < 81; ++cell) {
    const unsigned removals = finding.removals[static_cast<std::size_t>(cell)];
    const int right = solution[static_cast<std::size_t>(cell)];
    // Bit d stands for digit d here, with no shift by one as in the exact solver's masks: a right
    // digit of 5 tests bit 5.
    if ((removals >> right & 1u) == 0) continue;
    std::fprintf(stderr, "morva: unsound elimination of %d from (%d,%d): %s\n", right, cell / 9 + 1,
                 cell % 9 + 1, RecordText(finding.record).c_str());
    std::abort();
  }
}

}  // namespace

void CheckEliminationsAgainstSolution() { SetEliminationCheck(CheckFinding); }

void CheckEliminationsIfAsked() {
#if defined(MORVA_CHECK_ELIMINATIONS)
  CheckEliminationsAgainstSolution();
#else
  const char* asked = std::getenv("MORVA_CHECK_ELIMINATIONS");
  if (asked != nullptr && *asked != '\0' && std::strcmp(asked, "0") != 0) {
    CheckEliminationsAgainstSolution();
  }
#endif
}

}  // namespace morva
