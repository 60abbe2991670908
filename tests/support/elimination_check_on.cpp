// Linked into every test program: every elimination of the advanced stage is checked against
// the exact solver's solution, in the test process and in the programs it starts.
#include <cstdlib>

#include "rating/elimination_check.h"

namespace {

const bool checkOn = [] {
  ::setenv("MORVA_CHECK_ELIMINATIONS", "1", 0);
  morva::CheckEliminationsAgainstSolution();
  return true;
}();

}  // namespace
