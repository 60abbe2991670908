#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morva::cli {

/// A cell as the texts name it: row and column 1 to 9.
struct CellPosition {
  int row = 0;
  int column = 0;
};

/// "ROW,COL" with both 1 to 9 and nothing else around them; false for anything else.
bool ParseCellPosition(std::string_view text, CellPosition& position);

enum class Command { kSolve, kStep, kBatch, kGenerate, kRate, kLesson };

/// Everything a command needs, as the command line gave it.
struct CliRequest {
  Command command = Command::kSolve;
  std::string file;  ///< a puzzle file; for batch, a file of puzzle lines or "-" for stdin
  bool json = false;
  std::vector<CellPosition> histories;  ///< solve: cells whose history is printed, in order
  bool untilAnswer = false;             ///< step, lesson: each step goes on to the next new answer
  int maxSteps = 1000;                  ///< step, lesson: at most this many steps
  std::string output = "-";             ///< lesson: the page's file, "-" for standard output
  int jobs = 1;                         ///< batch, generate, rate: threads
  std::string level = "medium";         ///< generate: the level of the new puzzles
  std::string symmetry = "none";        ///< generate: none, rotational or mirror
  long count = 1;                       ///< generate: how many puzzles
  std::optional<std::uint64_t> seed;    ///< generate: the seed; a random one when unset
  double timeLimit = 60;                ///< generate: seconds to look for one puzzle
};

/// The exit status of a usage error (and of every other error).
inline constexpr int kExitError = 2;

/// Parses the arguments. Help and version go to `out` and give status 0; a usage error
/// goes to `err` with the command's usage and gives status 2. Otherwise the request.
std::variant<CliRequest, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err);

/// The number of hardware threads, at least 1: the default of batch --jobs.
int DefaultJobs();

}  // namespace morva::cli
