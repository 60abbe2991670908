#include "cli/messages.h"

namespace morva::cli {

std::string CannotReadMessage(const std::string& path, const std::string& reason) {
  return std::string(kProgramName) + ": cannot read '" + path + "': " + reason;
}

std::string ShortPuzzleWarning(const std::string& where, int squares) {
  return std::string(kProgramName) + ": warning: " + where + ": only " + std::to_string(squares) +
         " of 81 squares found in the first 256 bytes; the other squares are empty";
}

}  // namespace morva::cli
