// The generate and rate commands of the built program: puzzles that rate at the requested
// level, the same puzzles for a seed whatever the threads, ratings in input order with a
// summary, and the errors.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "rating/rating.h"
#include "support/backtracking_solver.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::filesystem::path RatingFixture() {
  return std::filesystem::path(MORVA_FIXTURES_DIR) / "rating" / "levels.txt";
}

// Runs the rating library inside the test process, so a puzzle the program printed is judged apart
// from the program's own report of its level.
Rating Rate(const std::string& puzzle) {
  return RatePuzzle(ParsePuzzleText(puzzle.data(), puzzle.size()));
}

TEST(Generate, PuzzlesOfTheRequestedLevelOneLineEach) {
  // The fixed seed makes the four puzzles the same on repeated runs, so a failure here can be
  // repeated.
  const CliRun run = RunCli(
      {"generate", "--level", "hard", "--count", "4", "--seed", "5", "--symmetry", "rotational"});
  // Streaming run.err into the failure message shows what the program complained about when the
  // status is wrong.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 4u) << run.out;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // An assertion that stops the test, because the symmetry loop below indexes squares 0 to 80 of
    // this line.
    ASSERT_EQ(line.size(), 81u);
    EXPECT_EQ(line.find_first_not_of(".123456789"), std::string::npos);
    // Uniqueness is judged by a plain backtracking solver from the test support, not by the rating
    // code that the next check relies on.
    EXPECT_TRUE(SolveByBacktracking(line).unique);
    EXPECT_EQ(Rate(line).level, Level::kHard);
    // Rotational symmetry is a half turn: square i lands on 80 - i. Square 0 (row 1, column 1)
    // pairs with 80 (row 9, column 9), and the centre, 40, with itself. What must match is whether
    // a square is empty, not its digit.
    for (std::size_t i = 0; i < 81; ++i) EXPECT_EQ(line[i] == '.', line[80 - i] == '.') << i;
  }
}

TEST(Generate, TheSameSeedGivesTheSamePuzzlesWhateverTheJobs) {
  const std::vector<std::string> base = {"generate", "--level", "expert", "--count",
                                         "12",       "--seed",  "99"};
  // Both argument lists grow from the same base, so the number of jobs is the one difference
  // between the two runs.
  std::vector<std::string> one = base;
  one.insert(one.end(), {"--jobs", "1"});
  std::vector<std::string> many = base;
  many.insert(many.end(), {"--jobs", "8"});
  const CliRun first = RunCli(one);
  const CliRun second = RunCli(many);
  EXPECT_EQ(first.status, 0);
  // The count is checked before the comparison, since two runs that both printed nothing would
  // also be equal.
  EXPECT_EQ(SplitLines(first.out).size(), 12u);
  // Comparing the whole text covers the order of the puzzles as well: eight jobs must print them
  // in the order that one job does.
  EXPECT_EQ(first.out, second.out);
  // A neighbouring seed must change the output; otherwise a program that ignored --seed would pass
  // the check above.
  const CliRun other = RunCli({"generate", "--level", "expert", "--count", "12", "--seed", "98"});
  EXPECT_NE(first.out, other.out);
}

TEST(Generate, WithoutASeedItNamesTheOneItChoseAndThatSeedMakesThemAgain) {
  const CliRun run = RunCli({"generate", "--level", "easy", "--count", "2"});
  EXPECT_EQ(run.status, 0);
  // rfind with position 0 can match at the very start alone, so this tests for a prefix. It has to
  // stop the test on failure, as the seed is cut out of this text by fixed positions.
  ASSERT_TRUE(run.err.rfind("morva-cli: seed ", 0) == 0) << run.err;
  // The prefix "morva-cli: seed " is 16 characters long and the message ends with a newline, hence
  // 17 to subtract. For "morva-cli: seed 42\n", 19 characters, this takes 2 characters from
  // position 16: "42".
  const std::string seed = run.err.substr(16, run.err.size() - 17);
  const CliRun again = RunCli({"generate", "--level", "easy", "--count", "2", "--seed", seed});
  EXPECT_EQ(again.out, run.out);
}

TEST(Generate, GivesUpWithAClearMessageAfterTheTimeLimit) {
  const CliRun run =
      RunCli({"generate", "--level", "beyond", "--seed", "1", "--time-limit", "0.001"});
  // Giving up exits with 1, which keeps it apart from the 2 of a usage error.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The message must repeat the level and the limit as they were typed, and say which puzzle of
  // how many was being sought.
  EXPECT_TRUE(Contains(run.err,
                       "morva-cli: gave up on puzzle 1 of 1: no beyond puzzle found in "
                       "0.001 seconds"))
      << run.err;
}

TEST(Generate, BadOptionsAreUsageErrors) {
  // One bad value for each of five generate options, then rate without its input argument. The
  // first element has to be the command name, because the expected help hint is built from it.
  const std::vector<std::vector<std::string>> cases = {
      {"generate", "--level", "impossible"},
      {"generate", "--count", "0"},
      {"generate", "--symmetry", "diagonal"},
      {"generate", "--seed", "minus"},
      {"generate", "--jobs", "0"},
      {"rate"},
  };
  for (const std::vector<std::string>& args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 2) << args.back();
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.rfind("morva-cli: ", 0) == 0) << run.err;
    // One line saying what is wrong, then where to look: the command's own help.
    EXPECT_EQ(SplitLines(run.err).size(), 2u) << run.err;
    // The newline in front pins the hint to the start of a line of its own, and the one behind it
    // shows that nothing follows on that line.
    EXPECT_TRUE(Contains(run.err, "\nTry 'morva-cli " + args.front() + " --help'.\n")) << run.err;
  }
}

TEST(Rate, EveryLineInInputOrderWithASummaryByLevel) {
  // Four jobs may finish puzzles out of order, so the checks by index below also prove that the
  // output was put back into input order.
  const CliRun run = RunCli({"rate", RatingFixture().string(), "--jobs", "4"});
  EXPECT_EQ(run.status, 1);  // the fixture holds puzzles that have no level
  const std::vector<std::string> lines = SplitLines(run.out);
  // Must stop the test when it fails: the checks below index up to lines[13].
  ASSERT_EQ(lines.size(), 15u) << run.out;
  // Each line starts with its line number in the input, which has two comment lines first.
  EXPECT_EQ(lines[4],
            "7 93.....4..8.6...95.7..4..3..............5...8.4.36.2.........8...69....1.9.53.4.. "
            "hard used-digits=122 piles-and-chains=0 intersections=12 two-digit-trial=0");
  EXPECT_EQ(lines[10].substr(84),
            " clashing-givens (digit 1 appears twice in row 1, in columns 1 and 2)");
  EXPECT_EQ(lines[12].substr(84), " no-solution");
  EXPECT_EQ(lines[13].substr(84), " multiple-solutions");
  // The counts add up to the 15 puzzles: 3 + 2 + 2 + 2 + 2 with a level, and 2 + 1 + 1 without
  // one. The text is matched up to the last comma because what follows depends on how fast the run
  // was.
  EXPECT_TRUE(Contains(run.err,
                       "morva-cli: 15 puzzles, 3 easy, 2 medium, 2 hard, 2 expert, "
                       "2 beyond, 2 clashing givens, 1 no solution, 1 multiple "
                       "solutions, "))
      << run.err;
  EXPECT_TRUE(Contains(run.err, " puzzles per second\n")) << run.err;
  // --quiet must silence the summary and leave the ratings as they were.
  const CliRun quiet = RunCli({"rate", RatingFixture().string(), "--quiet"});
  EXPECT_EQ(quiet.out, run.out);
  EXPECT_EQ(quiet.err, "");
  const CliRun alone = RunCli({"rate", RatingFixture().string(), "--jobs", "1"});
  EXPECT_EQ(alone.out, run.out);
}

TEST(Rate, StandardInputAndJsonLines) {
  const ScratchFolder folder("cli");
  const auto file = folder.Write(
      "two.txt",
      "# a comment, then two puzzles\r\n"
      "93.....4..8.6...95.7..4..3..............5...8.4.36.2.........8...69....1.9.53.4..\r\n"
      "\n"
      "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..7.\n");
  CliRunOptions options;
  options.stdinFile = file;
  const CliRun run = RunCli({"rate", "-", "--json"}, options);
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 2u);
  const nlohmann::json first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["line"], 2);
  EXPECT_EQ(first["rating"], "hard");
  EXPECT_EQ(first["givens"], 24);
  EXPECT_EQ(first["changes"]["intersections"], 12);
  // The clash key belongs to puzzles whose givens clash, so a rated puzzle must lack it
  // altogether.
  EXPECT_FALSE(first.contains("clash"));
  EXPECT_EQ(nlohmann::json::parse(lines[1])["line"], 4);
  EXPECT_EQ(nlohmann::json::parse(lines[1])["rating"], "easy");
  EXPECT_TRUE(Contains(run.err, "morva-cli: 2 puzzles, 1 easy, 0 medium, 1 hard, ")) << run.err;
}

TEST(Rate, JsonNamesTheClashAndGivesNoCounts) {
  const ScratchFolder folder("cli");
  CliRunOptions options;
  // Nine squares and 72 dots make 81. The two 1s share row 1 but lie in different columns and
  // boxes, so the row is the one clash there is to name.
  options.stdinFile = folder.Write("clash.txt", "1.......1" + std::string(72, '.') + "\n");
  const CliRun run = RunCli({"rate", "--json", "-"}, options);
  EXPECT_EQ(run.status, 1);
  // at(0) throws when nothing was printed, which fails the test instead of reading past the end.
  const nlohmann::json object = nlohmann::json::parse(SplitLines(run.out).at(0));
  EXPECT_EQ(object["rating"], "clashing-givens");
  EXPECT_EQ(object["clash"], "digit 1 appears twice in row 1, in columns 1 and 9");
  EXPECT_FALSE(object.contains("changes"));
}

TEST(Rate, AShortLineIsRatedWithAWarningAndAMissingFileIsAnError) {
  const ScratchFolder folder("cli");
  // Nine different digits in one row clash with nothing, and the other 72 squares are taken as
  // empty, so the puzzle has many solutions. The verdict therefore shows that the short line was
  // really rated.
  const auto file = folder.Write("short.txt", "123456789\n");
  const CliRun run = RunCli({"rate", file.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "1 123456789" + std::string(72, '.') + " multiple-solutions\n");
  EXPECT_TRUE(Contains(run.err, "morva-cli: warning: line 1: only 9 of 81 squares")) << run.err;

  // An unreadable input exits with 2, whereas a puzzle that was read but has no level gives 1.
  const CliRun missing = RunCli({"rate", (folder.path() / "none.txt").string()});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
  EXPECT_TRUE(Contains(missing.err, "morva-cli: cannot read '")) << missing.err;
}

// What generate writes, batch and rate read.
TEST(GenerateThenRate, TheGeneratedLinesRateAtTheirLevel) {
  const ScratchFolder folder("cli");
  CliRunOptions options;
  // Sends the program's output to a file, which the two later runs take as their input.
  options.stdoutFile = folder.path() / "new.txt";
  const CliRun made =
      RunCli({"generate", "--level", "medium", "--count", "6", "--seed", "3"}, options);
  // Stops here on failure, since the runs below would otherwise read a file that is incomplete.
  ASSERT_EQ(made.status, 0);
  const CliRun rated = RunCli({"rate", options.stdoutFile->string()});
  EXPECT_EQ(rated.status, 0);
  EXPECT_TRUE(Contains(rated.err, "6 puzzles, 0 easy, 6 medium, 0 hard")) << rated.err;
  const CliRun solved = RunCli({"batch", options.stdoutFile->string()});
  EXPECT_EQ(solved.status, 0);
}

}  // namespace
}  // namespace morva::testing
