/*
 * Builds message texts as plain strings without a line end; choosing the stream and ending the
 * line is left to the caller.
 */
#include "cli/messages.h"

#include <cstdio>

namespace morva::cli {

std::string CannotReadMessage(const std::string& name, const std::string& reason) {
  return std::string(kProgramName) + ": cannot read " + name + ": " + reason;
}

std::string ShortPuzzleWarning(const std::string& where, int squares) {
  return std::string(kProgramName) + ": warning: " + where + ": only " + std::to_string(squares) +
         " of 81 squares found in the first 256 bytes; the other squares are empty";
}

std::string BrokenRulesMessage(const std::string& where, const RuleClash& clash) {
  return std::string(kProgramName) + ": " + where + ": " + BrokenRulesClause(DescribeClash(clash));
}

std::string PuzzleCount(long count) {
  // 1 alone takes the singular, so an empty batch reads "0 puzzles".
  return std::to_string(count) + (count == 1 ? " puzzle" : " puzzles");
}

std::string TimingAndRate(long puzzles, double seconds) {
  char text[100];
  std::snprintf(text, sizeof text, ", %.3f seconds", seconds);
  // Copied out because the same buffer is filled again for the rate.
  std::string tail = text;
  // A rate means something only when there was something to count.
  if (puzzles > 0 && seconds > 0) {
    // The test above also rules out a division by zero seconds. For 5 puzzles in 2 seconds the
    // whole tail is ", 2.000 seconds, 2.5 puzzles per second".
    std::snprintf(text, sizeof text, ", %.1f puzzles per second",
                  static_cast<double>(puzzles) / seconds);
    tail += text;
  }
  return tail;
}

}  // namespace morva::cli
