// --techniques advanced on the commands that solve, rate and make puzzles, through the built
// program: the stage's texts where the learner reads them, the level and the counts of
// rate, and generate --needs. Each puzzle is a fixture that needs one technique.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/run_cli.h"

namespace morva::testing {
namespace {

// Runs the built program on fixture puzzles and looks for the expected texts, level and counts in
// what it prints. Advanced gives a fixture's path, RunCli runs a command line on it, and
// HasLineStarting or a plain search checks the captured output. Two tests repeat their run without
// the option, so that a text printed regardless of it would fail. The tests share no state, and
// files made on the spot go into a ScratchFolder.
std::string Advanced(const std::string& name) {
  return (std::filesystem::path(MORVA_FIXTURES_DIR) / "advanced" / (name + ".txt")).string();
}

// Stops at the bracket before the cell, so it matches whichever cell the step names.
constexpr const char* kXWingText =
    "X-Wing for digit 7: rows 2, 4 - digit limited to columns 1, 8 - Cell (";

bool HasLineStarting(const std::string& out, const std::string& start) {
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // With position 0 as its limit rfind can match only at the start, so a text further along the
    // line does not count.
    if (line.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(AdvancedTechniques, SolveStepAndLessonExplainThemOnlyWhenAsked) {
  const std::string xWing = Advanced("x-wing");
  const CliRun off = RunCli({"solve", xWing});
  EXPECT_FALSE(HasLineStarting(off.out, "X-Wing"));
  EXPECT_TRUE(HasLineStarting(off.out, "cell( "));  // the trial instead

  const CliRun on = RunCli({"solve", "--techniques", "advanced", xWing});
  EXPECT_EQ(on.status, 0) << on.err;
  EXPECT_TRUE(HasLineStarting(on.out, kXWingText));
  // With the stage on, the run must get through without a single trial line.
  EXPECT_FALSE(HasLineStarting(on.out, "cell( "));

  const CliRun step = RunCli({"step", "--techniques=advanced", xWing});
  EXPECT_EQ(step.status, 0) << step.err;
  EXPECT_TRUE(HasLineStarting(step.out, kXWingText));

  const CliRun lesson = RunCli({"lesson", "--techniques", "advanced", xWing});
  EXPECT_EQ(lesson.status, 0) << lesson.err;
  EXPECT_NE(lesson.out.find("X-Wing for digit 7: rows 2, 4"), std::string::npos);
}

TEST(AdvancedTechniques, JsonRecordsNameTheKindTheCellsAndTheDigits) {
  const CliRun run =
      RunCli({"solve", "--techniques", "advanced", "--json", "--records", Advanced("xy-wing")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("{\"kind\":\"xy-wing\",\"cells\":[["), std::string::npos);
}

TEST(AdvancedTechniques, RateCountsEachFamilyAndNamesTheAdvancedLevel) {
  const ScratchFolder folder("cli");
  const std::filesystem::path list = folder.path() / "set.txt";
  // Spelled like the fixture files and like the count names of rate, and in the order written to
  // the list: names[n] belongs to output line n.
  const char* names[] = {"x-wing",           "swordfish", "jellyfish", "finned-fish",
                         "xy-wing",          "xyz-wing",  "w-wing",    "simple-colouring",
                         "unique-rectangle", "x-chain",   "xy-chain",  "aic"};
  {
    // The inner block closes the list before rate reads it; otherwise lines could still sit in the
    // stream's buffer.
    std::ofstream out(list);
    for (const char* name : names) {
      std::ifstream in(Advanced(name));
      std::string line;
      std::getline(in, line);
      out << line << '\n';
    }
  }
  const CliRun on = RunCli({"rate", "--techniques", "advanced", list.string()});
  EXPECT_EQ(on.status, 0) << on.err;
  std::istringstream lines(on.out);
  int n = 0;
  for (std::string line; std::getline(lines, line); ++n) {
    SCOPED_TRACE(line);
    // Ends the test before a thirteenth line could index past the end of names.
    ASSERT_LT(n, 12);
    EXPECT_NE(line.find(" advanced used-digits="), std::string::npos);
    EXPECT_NE(line.find(" two-digit-trial=0 x-wing="), std::string::npos);
    EXPECT_EQ(line.find(" " + std::string(names[n]) + "=0"), std::string::npos);
  }
  EXPECT_EQ(n, 12);
  EXPECT_NE(on.err.find(", 0 hard, 12 advanced, 0 expert, "), std::string::npos) << on.err;

  // Without the stage: no advanced level, no family counts, the summary as before.
  const CliRun off = RunCli({"rate", list.string()});
  EXPECT_EQ(off.out.find("advanced"), std::string::npos);
  EXPECT_EQ(off.out.find("x-wing="), std::string::npos);
  EXPECT_EQ(off.err.find("advanced"), std::string::npos);
}

TEST(AdvancedTechniques, GenerateNeedsMakesPuzzlesThatNeedTheTechnique) {
  const CliRun made = RunCli({"generate", "--needs", "x-wing", "--seed", "3", "--jobs", "1"});
  ASSERT_EQ(made.status, 0) << made.err;
  // One puzzle is 81 squares and a line end.
  ASSERT_EQ(made.out.size(), 82u);
  const ScratchFolder folder("cli");
  const std::filesystem::path file = folder.path() / "made.txt";
  // The temporary stream is closed at the end of this statement, before rate opens the file.
  std::ofstream(file) << made.out;
  const CliRun rated = RunCli({"rate", "--techniques", "advanced", file.string()});
  EXPECT_NE(rated.out.find(" advanced "), std::string::npos) << rated.out;
  EXPECT_EQ(rated.out.find(" x-wing=0 "), std::string::npos) << rated.out;

  const CliRun level =
      RunCli({"generate", "--techniques", "advanced", "--level", "advanced", "--seed", "4"});
  EXPECT_EQ(level.status, 0) << level.err;
  EXPECT_EQ(level.out.size(), 82u);
}

TEST(AdvancedTechniques, BatchFinishesTheFixturesWithTheStage) {
  const CliRun run =
      RunCli({"batch", "--techniques", "advanced", "--jobs", "2", Advanced("jellyfish")});
  EXPECT_EQ(run.status, 0) << run.err;
  // The leading blank matters: " unsolved" does not contain " solved".
  EXPECT_NE(run.out.find(" solved"), std::string::npos);
}

}  // namespace
}  // namespace morva::testing
