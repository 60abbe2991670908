// Hostile input for the real morva-cli program: a file it cannot read gives one clear message
// and status 2 from every command; anything it can read runs as the window would run it,
// with a warning when fewer than 81 squares were found; nothing crashes or hangs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "support/child_process.h"
#include "support/hostile_inputs.h"
#include "support/run_cli.h"
#include "support/scratch_folder.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::FileWith;
using testing::FolderNamedLikeAPuzzle;
using testing::kAwkwardFileName;
using testing::kQqwingPuzzle;
using testing::kQqwingSolution;
using testing::MissingFile;
using testing::NamedPipe;
using testing::RandomBytes;
using testing::ReadFile;
using testing::ReplaceAt;
using testing::SymbolicLinkLoop;
using testing::WriteFile;

// The puzzle lines batch reads: LF-ended, a CR before the LF dropped, empty and '#' lines
// skipped.
int PuzzleLines(const std::string& bytes) {
  int lines = 0;
  std::istringstream in(bytes);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] != '#') ++lines;
  }
  return lines;
}

using testing::CliRun;

class HostileCliTest : public ::testing::Test {
 protected:
  // Runs morva-cli with `args` (as the user nobody when asked and this is root). Empty when
  // the program could not be run as nobody. A run that hangs is ended by the guard.
  std::optional<CliRun> RunCli(const std::vector<std::string>& args, bool withoutRoot = false) {
    testing::CliRunOptions options;
    options.timeoutSeconds = testing::kHangGuardSeconds;
    if (withoutRoot && ::geteuid() == 0) options.userId = testing::kNobody;
    CliRun run = testing::RunCli(args, options);
    // The runner's own statuses: the child could not become nobody, or not start the program.
    if (options.userId && (run.status == 126 || run.status == 127)) return std::nullopt;
    return run;
  }

  testing::ScratchFolder scratch_{"cli-hostile"};
  const fs::path folder_ = scratch_.path();
};

// What a row must give. `squares` is how many squares the first 256 bytes reach (a warning
// names it when below 81), or kCannotRead.
constexpr int kCannotRead = -1;
struct CliCase {
  const char* name;
  testing::MakeInFolder make;  // makes the thing, returns its path
  int squares;
  std::set<int> solveAndStepStatus;  // 0 solved, 1 not solved
  std::set<int> batchStatus;         // empty: batch is not run on this row
  const char* clash = nullptr;       // the first clash among the givens, if they break the rules
};

const std::set<int> kSolvedOrNot{0, 1};

// Checks one run of one command against its row.
void CheckRun(const CliCase& c, const std::string& command, const fs::path& path,
              const std::set<int>& statuses, const CliRun& run) {
  SCOPED_TRACE(command);
  ASSERT_GE(run.status, 0) << "killed by signal " << run.signal << "\nstderr: " << run.err;
  if (c.squares == kCannotRead) {
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    const std::string prefix = "morva-cli: cannot read '" + path.string() + "': ";
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    EXPECT_GT(run.err.size(), prefix.size() + 1) << "the reason is missing";
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    return;
  }
  EXPECT_TRUE(statuses.count(run.status) == 1) << "status " << run.status << "\n" << run.err;
  if (c.clash != nullptr) {
    // A puzzle that breaks the rules is never solved; batch names the clash in its line.
    EXPECT_EQ(run.status, 1);
    const std::string told =
        command == "batch"
            ? " invalid (" + std::string(c.clash) + ")\n"
            : "morva-cli: '" + path.string() + "': the puzzle breaks the rules: " + c.clash + "\n";
    EXPECT_NE((command == "batch" ? run.out : run.err).find(told), std::string::npos)
        << run.out << run.err;
  }
  if (command == "batch") return;
  const std::string warning = "only " + std::to_string(c.squares) + " of 81 squares";
  if (c.squares < 81) {
    EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
  } else if (c.clash == nullptr) {
    EXPECT_EQ(run.err, "");
  }
  if (command == "solve") {
    const std::string last = run.status == 0 ? "Puzzle Solved\n" : "Unable to solve puzzle!\n";
    ASSERT_GE(run.out.size(), last.size());
    EXPECT_EQ(run.out.substr(run.out.size() - last.size()), last);
  }
}

TEST_F(HostileCliTest, EveryCommandGivesAClearAnswerOnHostileFiles) {
  // Random bytes without a line feed: to batch they are one line of the whole size, which its
  // reader must cut to 256 bytes; thousands of short random lines would only time the solver.
  const std::string random = RandomBytes(1 << 20, 20240602u, '\n');
  int randomSquares = 0;
  ParsePuzzleText(random.data(), kPuzzleReadLimit, &randomSquares);
  const std::string puzzle = kQqwingPuzzle;

  const CliCase cases[] = {
      {"empty file", FileWith("empty.sudoku", ""), 0, {1}, {0}},
      {"a folder", FolderNamedLikeAPuzzle(), kCannotRead, {}, {2}},
      {"missing file", MissingFile(), kCannotRead, {}, {2}},
      {"1 MiB of random bytes", FileWith("random.sudoku", random), randomSquares, kSolvedOrNot,
       kSolvedOrNot},
      {"symbolic-link loop", SymbolicLinkLoop(), kCannotRead, {}, {2}},
      {"name with spaces and non-ASCII characters",
       FileWith(kAwkwardFileName, kQqwingPuzzle),
       81,
       {0},
       {0}},
      // A pipe is read as a puzzle file by solve and step; batch reads its input as a stream,
      // which may wait for a writer, so it is left out here.
      {"named pipe without a writer", NamedPipe(), 0, {1}, {}},
      {"a digit twice in a row",
       FileWith("row.sudoku", ReplaceAt(puzzle, 0, '8')),
       81,
       {1},
       {1},
       "digit 8 appears twice in row 1, in columns 1 and 4"},
      {"a digit twice in a column",
       FileWith("column.sudoku", ReplaceAt(puzzle, 0, '5')),
       81,
       {1},
       {1},
       "digit 5 appears twice in column 1, in rows 1 and 4"},
      {"a digit twice in a block",
       FileWith("block.sudoku", ReplaceAt(puzzle, 0, '1')),
       81,
       {1},
       {1},
       "digit 1 appears twice in block 1, in cells (1,1) and (3,2)"},
      // A full grid is left as it stands: no technique runs, and only a grid that keeps the
      // rules is solved.
      {"all 81 givens right", FileWith("right.sudoku", kQqwingSolution), 81, {0}, {0}},
      {"all 81 givens wrong",
       FileWith("wrong.sudoku", ReplaceAt(ReplaceAt(kQqwingSolution, 0, '7'), 1, '2')),
       81,
       {1},
       {1},
       "digit 2 appears twice in column 2, in rows 1 and 5"},
      {"80 givens", FileWith("eighty.sudoku", ReplaceAt(kQqwingSolution, 40, '.')), 81, {0}, {0}},
  };
  for (const CliCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path path = c.make(folder);
    for (const char* name : {"solve", "step", "batch"}) {
      const std::string command = name;
      const std::set<int>& statuses = command == "batch" ? c.batchStatus : c.solveAndStepStatus;
      if (command == "batch" && statuses.empty()) continue;
      const auto run = RunCli({command, path.string()});
      ASSERT_TRUE(run.has_value());
      CheckRun(c, command, path, statuses, *run);
      if (command == "batch" && c.squares != kCannotRead) {
        const std::string bytes = fs::is_fifo(path) ? "" : ReadFile(path);
        EXPECT_EQ(std::count(run->out.begin(), run->out.end(), '\n'), PuzzleLines(bytes))
            << "one result line per puzzle line";
      }
    }
  }
}

// The last square of an 80-given puzzle is found, and the givens are not touched.
TEST_F(HostileCliTest, EightyGivensAreCompletedWithTheMissingDigit) {
  const fs::path path = folder_ / "eighty.sudoku";
  WriteFile(path, ReplaceAt(kQqwingSolution, 40, '.'));
  const auto run = RunCli({"solve", path.string(), "--json"});
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->status, 0);
  EXPECT_NE(run->out.find(std::string("\"answers\":\"") + kQqwingSolution + "\""),
            std::string::npos)
      << run->out;
  EXPECT_EQ(ReadFile(path), ReplaceAt(kQqwingSolution, 40, '.'))
      << "the puzzle file is never written";
}

// Root reads any file whatever its mode, so as root the program runs as the user nobody;
// where that is not allowed the check is skipped.
TEST_F(HostileCliTest, FileWithoutReadPermissionIsAnError) {
  const fs::path path = folder_ / "locked.sudoku";
  WriteFile(path, kQqwingPuzzle);
  fs::permissions(path, fs::perms::none);
  const CliCase row{"no read permission", nullptr, kCannotRead, {}, {2}};
  for (const char* name : {"solve", "step", "batch"}) {
    const std::string command = name;
    const auto run = RunCli({command, path.string()}, /*withoutRoot=*/true);
    if (!run) GTEST_SKIP() << "running as root and cannot run the program as the user nobody";
    CheckRun(row, command, path, {2}, *run);
  }
}

}  // namespace
}  // namespace morva
