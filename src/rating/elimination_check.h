#pragma once

namespace morva {

/// Turns on the check of the advanced stage for the whole process: before a finding is
/// applied, the position's solution is found by the exact solver, and a finding that would
/// remove a digit of it is told on standard error and aborts the program. A position without
/// exactly one solution cannot be judged and is let through. On in the tests and in the
/// sanitizer build; costs one exact solve per finding.
void CheckEliminationsAgainstSolution();

/// The same, when the environment asks for it (MORVA_CHECK_ELIMINATIONS set and not "0") or
/// the build does (MORVA_CHECK_ELIMINATIONS defined, as in the sanitizer build).
void CheckEliminationsIfAsked();

}  // namespace morva
