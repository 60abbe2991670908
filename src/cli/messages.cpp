#include "cli/messages.h"

namespace morva::cli {

std::string CannotReadMessage(const std::string& name, const std::string& reason) {
  return std::string(kProgramName) + ": cannot read " + name + ": " + reason;
}

std::string ShortPuzzleWarning(const std::string& where, int squares) {
  return std::string(kProgramName) + ": warning: " + where + ": only " + std::to_string(squares) +
         " of 81 squares found in the first 256 bytes; the other squares are empty";
}

std::string BrokenRulesMessage(const std::string& where, const RuleClash& clash) {
  return std::string(kProgramName) + ": " + where + ": the puzzle breaks the rules: " +
         DescribeClash(clash);
}

}  // namespace morva::cli
