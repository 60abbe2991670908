// Puzzles whose givens break the rules, through the built program: the clash is named once
// on standard error, the puzzle is never called solved, and batch marks and counts it apart.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/broken_puzzles.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

// Gives puzzles with clashing givens to solve, step, lesson and batch and compares status,
// messages and output with the clash text that the fixture carries. The parameterised test takes
// one BrokenPuzzle at a time and builds the sentence about its clash once; the single-puzzle
// commands must then tell it after the name of their input. The last test sets one broken puzzle
// among valid ones to check the line numbers and the three separate counts.
bool EndsWith(const std::string& text, const std::string& end) {
  // The size test must come first: with a longer end the subtraction would wrap round to a huge
  // position and compare would throw.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class BrokenPuzzleCli : public ::testing::TestWithParam<BrokenPuzzle> {};

TEST_P(BrokenPuzzleCli, ClashIsNamedAndThePuzzleIsNeverSolved) {
  const std::string path = BrokenPuzzlePath(GetParam());
  const std::string clash = GetParam().clash;
  const std::string told = "the puzzle breaks the rules: " + clash + "\n";

  const CliRun solve = RunCli({"solve", path});
  EXPECT_EQ(solve.status, 1);
  // Compares the whole of standard error, so a clash told twice or a further message fails.
  EXPECT_EQ(solve.err, "morva-cli: '" + path + "': " + told);
  EXPECT_TRUE(EndsWith(solve.out, "\nUnable to solve puzzle!\n")) << solve.out;

  CliRunOptions fromStdin;
  fromStdin.stdinFile = path;
  const CliRun piped = RunCli({"solve", "-"}, fromStdin);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err, "morva-cli: standard input: " + told);
  EXPECT_EQ(piped.out, solve.out);

  const CliRun json = RunCli({"solve", "--json", path});
  EXPECT_EQ(json.status, 1);
  // The ordered kind keeps the keys as printed; plain json sorts them by name, and the checks of
  // the first and last key would say nothing about the output.
  const auto object = nlohmann::ordered_json::parse(json.out);
  EXPECT_EQ(object["solved"], false);
  EXPECT_EQ(object["invalid"], clash);
  EXPECT_EQ(object.items().begin().key(), "givens");
  EXPECT_EQ(std::prev(object.end()).key(), "invalid") << "after every key a valid puzzle has";

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"step", path}, {"step", "--until-answer", path}}) {
    const CliRun step = RunCli(args);
    const std::string mode = args[1];
    EXPECT_EQ(step.status, 1) << mode;
    EXPECT_EQ(step.err, "morva-cli: '" + path + "': " + told) << mode;
  }

  const CliRun lesson = RunCli({"lesson", path});
  EXPECT_EQ(lesson.status, 1);
  EXPECT_EQ(lesson.err, "morva-cli: '" + path + "': " + told);

  const CliRun batch = RunCli({"batch", path});
  EXPECT_EQ(batch.status, 1);
  ASSERT_EQ(SplitLines(batch.out).size(), 1u) << batch.out;
  EXPECT_EQ(batch.out.substr(0, 2), "1 ");
  // The line number and its blank take 2 characters and the squares 81, so the verdict starts at
  // 83.
  EXPECT_EQ(batch.out.substr(2 + 81), " invalid (" + clash + ")\n");
  // Only the start is compared, since the summary goes on with the time taken.
  EXPECT_EQ(batch.err.rfind("morva-cli: 1 puzzle, 0 solved, 0 unsolved, 1 invalid, ", 0), 0u)
      << batch.err;

  const CliRun batchJson = RunCli({"batch", "--json", path});
  const auto line = nlohmann::ordered_json::parse(batchJson.out);
  EXPECT_EQ(line["line"], 1);
  EXPECT_EQ(line["invalid"], clash);
  EXPECT_EQ(line["solved"], false);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenPuzzleCli, ::testing::ValuesIn(kBrokenPuzzles),
                         [](const auto& info) {
                           // Test names may not hold a dot, so the name ends before the file's
                           // first one.
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// Invalid lines are counted apart from unsolved ones, and valid lines around them keep
// their results.
TEST(BrokenPuzzleBatch, CountsInvalidLinesApart) {
  const ScratchFolder folder("cli");
  std::string input = "# one of each\n";
  input += ReadFile(BrokenPuzzlePath(kBrokenPuzzles[0]));
  input += "\n.2..6.1..61..........4.......69......8.3......738..6.9...7.2.4...4.9.728.3....9.1\n";
  input += "42.....5......51........8326..5..2...42.3....1.87.....5....4.........61..36.8.4..\n";
  const CliRun run = RunCli({"batch", "--jobs", "2", folder.Write("mixed.txt", input).string()});
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_TRUE(EndsWith(lines[0], " invalid (" + std::string(kBrokenPuzzles[0].clash) + ")"));
  EXPECT_EQ(lines[0].substr(0, 2), "2 ");
  EXPECT_EQ(lines[1].substr(0, 2), "4 ");
  // The blank keeps " unsolved" from passing as solved.
  EXPECT_TRUE(EndsWith(lines[1], " solved"));
  EXPECT_EQ(lines[2].substr(0, 2), "5 ");
  EXPECT_TRUE(EndsWith(lines[2], " unsolved"));
  EXPECT_EQ(run.err.rfind("morva-cli: 3 puzzles, 1 solved, 1 unsolved, 1 invalid, ", 0), 0u)
      << run.err;
}

}  // namespace
}  // namespace morva::testing
