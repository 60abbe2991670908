#pragma once

#include <string>
#include <string_view>

namespace morva {

// The sentences a learner reads wherever MORVA runs: the window, the terminal and the lesson
// page say them alike, so each is written once, here. The solving texts themselves are built
// from records (model/texts.h); the window's own captions and messages stay in its resources.

/// How SOLVE PUZZLE ends: every answer found and no rule broken, or not.
inline constexpr std::string_view kPuzzleSolved = "Puzzle Solved";
inline constexpr std::string_view kUnableToSolve = "Unable to solve puzzle!";

/// The two ways of stepping, by the names of their buttons.
inline constexpr std::string_view kSingleStep = "SINGLE STEP";
inline constexpr std::string_view kSolveCellStep = "SOLVE CELL STEP";

/// The note a given digit carries, by where it came from: a puzzle file (or a puzzle made
/// for the learner, entered the same way), the squares the learner typed in, or Puzzle >
/// Reset putting the givens back.
inline constexpr const char* kReadFromFileNote = "Read from File";
inline constexpr const char* kPuzzleInputByUserNote = "Puzzle Input By User";
inline constexpr const char* kUserResetNote = "User Reset";

/// Givens that put a digit twice in a unit, `clash` being DescribeClash's words ("digit 9
/// appears twice in column 1, in rows 1 and 4"): the window's message box says
/// "This puzzle breaks the rules: CLASH.", the terminal "WHERE: the puzzle breaks the rules:
/// CLASH" after its program name.
inline std::string BrokenRulesSentence(const std::string& clash) {
  return "This puzzle breaks the rules: " + clash + '.';
}
inline std::string BrokenRulesClause(const std::string& clash) {
  return "the puzzle breaks the rules: " + clash;
}

}  // namespace morva
