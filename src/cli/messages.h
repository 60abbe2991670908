#pragma once

#include <string>

namespace morva::cli {

/// The program's name as it starts every message on stderr.
inline constexpr const char* kProgramName = "morva-cli";

/// "morva-cli: cannot read 'PATH': REASON".
std::string CannotReadMessage(const std::string& path, const std::string& reason);

/// A warning that a puzzle ('PATH' or "line N") reached only `squares` of its 81 squares
/// within its first 256 bytes; the rest are solved as empty squares.
std::string ShortPuzzleWarning(const std::string& where, int squares);

}  // namespace morva::cli
