// The batch command of the built program: one line per puzzle in input order, whatever the
// number of threads; the line ends and skipped lines of the input; the summary.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_fixtures.h"
#include "support/board_fixtures.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// batch.txt holds, between comments and blank lines, a solvable puzzle (line 2), one the
// techniques cannot finish (line 4), a line with only the first row of a puzzle (line 6),
// and a second solvable puzzle (line 7).
TEST(BatchText, OneLinePerPuzzleInInputOrderStartingWithItsLineNumber) {
  const CliRun run = RunCli({"batch", CliFixture("batch.txt").string(), "--jobs", "2"});
  EXPECT_EQ(run.status, 1);  // not every puzzle was solved
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  EXPECT_EQ(lines[0], "2 " + kSolvableSolution + " solved");
  ASSERT_EQ(lines[1].size(), 2u + 81u + std::string(" unsolved").size());
  EXPECT_EQ(lines[1].substr(0, 2), "4 ");
  EXPECT_EQ(lines[1].substr(2 + 81), " unsolved");
  for (std::size_t i = 0; i < 81; ++i) {
    if (kUnsolvablePuzzle[i] != '.') {
      EXPECT_EQ(lines[1][2 + i], kUnsolvablePuzzle[i]);
    }
  }
  EXPECT_EQ(lines[2].substr(0, 2), "6 ");
  EXPECT_EQ(lines[2].substr(2 + 81), " unsolved");
  EXPECT_EQ(lines[3], "7 " + kSecondSolution + " solved");

  // The short line is named by its line number; the summary closes stderr.
  EXPECT_TRUE(Contains(run.err,
                       "morva-cli: warning: line 6: only 9 of 81 squares found in the first 256 "
                       "bytes; the other squares are empty\n"))
      << run.err;
  EXPECT_TRUE(Contains(run.err, "morva-cli: 4 puzzles, 2 solved, 2 unsolved, 0 invalid, "))
      << run.err;
  EXPECT_TRUE(Contains(run.err, " puzzles per second\n")) << run.err;
}

// The summary counts in words that read right for one puzzle, and gives no rate for none.
TEST(BatchText, SummaryCountsPuzzles) {
  struct Case {
    const char* name;
    std::string input;
    std::string start;  // of the summary line
    bool rate;
    int status;
  };
  const Case cases[] = {
      {"one", kSolvablePuzzle + "\n", "morva-cli: 1 puzzle, 1 solved, 0 unsolved, 0 invalid, ",
       true, 0},
      {"two", kSolvablePuzzle + "\n" + kSecondPuzzle + "\n",
       "morva-cli: 2 puzzles, 2 solved, 0 unsolved, 0 invalid, ", true, 0},
      {"none", "# nothing here\n\n\r\n", "morva-cli: 0 puzzles, 0 solved, 0 unsolved, 0 invalid, ",
       false, 0},
      {"empty file", "", "morva-cli: 0 puzzles, 0 solved, 0 unsolved, 0 invalid, ", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScratchFolder folder("cli");
    const CliRun run = RunCli({"batch", folder.Write("in.txt", c.input).string()});
    EXPECT_EQ(run.status, c.status);
    const std::vector<std::string> lines = SplitLines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind(c.start, 0), 0u) << lines[0];
    EXPECT_EQ(Contains(lines[0], "puzzles per second"), c.rate) << lines[0];
    EXPECT_TRUE(Contains(lines[0], " seconds")) << lines[0];
  }
}

TEST(BatchText, QuietPrintsOnlyTheResultsAndWarnings) {
  const CliRun loud = RunCli({"batch", CliFixture("batch.txt").string()});
  const CliRun quiet = RunCli({"batch", "--quiet", CliFixture("batch.txt").string()});
  EXPECT_EQ(quiet.status, loud.status);
  EXPECT_EQ(quiet.out, loud.out);
  EXPECT_EQ(quiet.err,
            "morva-cli: warning: line 6: only 9 of 81 squares found in the first 256 bytes; the "
            "other squares are empty\n");
}

TEST(BatchInput, CrLfLinesReadLikeLfLines) {
  // The same puzzles with CR LF line ends, the blank line holding a lone CR.
  const CliRun lf = RunCli({"batch", CliFixture("batch.txt").string()});
  const CliRun crlf = RunCli({"batch", CliFixture("batch_crlf.txt").string()});
  EXPECT_EQ(crlf.status, lf.status);
  EXPECT_EQ(crlf.out, lf.out);
  // The fixture really has CR LF everywhere and a line with a lone CR.
  const std::string content = ReadFile(CliFixture("batch_crlf.txt"));
  std::size_t lineEnds = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] != '\n') continue;
    ++lineEnds;
    EXPECT_TRUE(i > 0 && content[i - 1] == '\r') << "LF without CR at byte " << i;
  }
  EXPECT_GT(lineEnds, 5u);
  EXPECT_NE(content.find("\r\n\r\n"), std::string::npos);
}

TEST(BatchInput, StandardInputReadsLikeAFile) {
  CliRunOptions options;
  options.stdinFile = CliFixture("batch.txt");
  const CliRun piped = RunCli({"batch", "-", "--jobs", "3"}, options);
  const CliRun file = RunCli({"batch", CliFixture("batch.txt").string()});
  EXPECT_EQ(piped.status, file.status);
  EXPECT_EQ(piped.out, file.out);
  EXPECT_TRUE(Contains(piped.err, "line 6: only 9 of 81")) << piped.err;
}

TEST(BatchInput, OnlyTheFirst256BytesOfALineCount) {
  // The puzzle's last square lies beyond byte 256 of its line, so it stays empty; the
  // digits after it do not shift into the puzzle either.
  const ScratchFolder folder("cli");
  std::string line = std::string(176, ' ') + kSolvablePuzzle;  // square 81 at byte 257
  line += "999";
  const auto file = folder.Write("wide.txt", line + "\n");
  const CliRun run = RunCli({"batch", file.string(), "--json"});
  const auto json = nlohmann::json::parse(SplitLines(run.out).at(0));
  std::string givens = kSolvablePuzzle.substr(0, 80) + "0";
  for (char& ch : givens) {
    if (ch == '.') ch = '0';
  }
  EXPECT_EQ(json["givens"], givens);
  EXPECT_TRUE(Contains(run.err, "line 1: only 80 of 81")) << run.err;
}

// Every job count gives the very same output, in input order.
class BatchJobs : public ::testing::TestWithParam<const char*> {};

TEST_P(BatchJobs, OutputIsIdenticalForOneAndEightJobs) {
  const std::string mode = GetParam();
  std::vector<std::string> one{"batch", CliFixture("many.txt").string(), "--jobs", "1"};
  std::vector<std::string> eight{"batch", CliFixture("many.txt").string(), "--jobs", "8"};
  if (!mode.empty()) {
    one.push_back(mode);
    eight.push_back(mode);
  }
  const CliRun single = RunCli(one);
  const CliRun parallel = RunCli(eight);
  EXPECT_EQ(single.status, parallel.status);
  ASSERT_EQ(SplitLines(single.out).size(), 120u);
  EXPECT_EQ(parallel.out, single.out);
}

INSTANTIATE_TEST_SUITE_P(Modes, BatchJobs, ::testing::Values("", "--json"));

TEST(BatchJobs, RealPuzzleSetIsIdenticalForOneAndEightJobs) {
  const std::filesystem::path set = PuzzlesDir() / "top95.txt";
  if (!std::filesystem::exists(set)) GTEST_SKIP() << "no puzzle set at " << set;
  const CliRun single = RunCli({"batch", set.string(), "--jobs", "1"});
  const CliRun parallel = RunCli({"batch", set.string(), "--jobs", "8"});
  EXPECT_EQ(SplitLines(single.out).size(), ReadPuzzleSet(set).size());
  EXPECT_EQ(parallel.out, single.out);
}

TEST(BatchJson, EachLineIsTheSolveObjectOfItsPuzzle) {
  const CliRun batch = RunCli({"batch", CliFixture("batch.txt").string(), "--json"});
  const std::vector<std::string> lines = SplitLines(batch.out);
  ASSERT_EQ(lines.size(), 4u);
  const ScratchFolder folder("cli");
  const std::vector<std::string> puzzles{kSolvablePuzzle, kUnsolvablePuzzle, "63......7",
                                         kSecondPuzzle};
  const int lineNumbers[] = {2, 4, 6, 7};
  for (std::size_t n = 0; n < puzzles.size(); ++n) {
    const auto file = folder.Write("p" + std::to_string(n) + ".sudoku", puzzles[n]);
    const CliRun solve = RunCli({"solve", file.string(), "--json"});
    // The solve object, then the puzzle's line in the input.
    ASSERT_FALSE(solve.out.empty());
    const std::string line = ",\"line\":" + std::to_string(lineNumbers[n]) + "}";
    EXPECT_EQ(lines[n], solve.out.substr(0, solve.out.size() - 2) + line) << "puzzle " << n;
  }
}

}  // namespace
}  // namespace morva::testing
