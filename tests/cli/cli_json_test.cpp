// The JSON contract of solve --json and step --json, checked field by field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli_fixtures.h"
#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "solver/solve.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> KeysOf(const Json& object) {
  std::vector<std::string> keys;
  for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
  return keys;
}

// One object on one line, written with no blank between tokens: dumping the parsed object
// compactly gives the very same bytes.
Json ParseOneLine(const std::string& out) {
  EXPECT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\n');
  const std::string line = out.substr(0, out.size() - 1);
  EXPECT_EQ(line.find('\n'), std::string::npos);
  Json json = Json::parse(line);
  EXPECT_EQ(json.dump(), line);
  return json;
}

std::string GivensText(const std::string& puzzle) {
  std::string text = puzzle;
  for (char& ch : text) {
    if (ch == '.') ch = '0';
  }
  return text;
}

// The first note of a given square, as the model writes it for a digit read from a file.
std::string ReadFromFileNote(int index, char digit) {
  return "Read from File - Cell (" + std::to_string(index / 9 + 1) + "," +
         std::to_string(index % 9 + 1) + ") - Possible digits: " + digit;
}

TEST(SolveJson, SolvedPuzzleFieldByField) {
  const CliRun run = RunCli({"solve", CliFixture("solvable.sudoku").string(), "--json"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const Json json = ParseOneLine(run.out);
  ASSERT_EQ(KeysOf(json), (std::vector<std::string>{"givens", "initial", "solved", "log", "answers",
                                                    "candidates", "histories"}));

  EXPECT_EQ(json["givens"], GivensText(kSolvablePuzzle));

  // The first pass on a freshly entered board, as the window runs it.
  Board fresh;
  LoadPuzzleIntoBoard(fresh, ParsePuzzleText(kSolvablePuzzle.data(), kSolvablePuzzle.size()));
  std::vector<int> changed;
  InitialPass(fresh, changed);
  const Json& initial = json["initial"];
  ASSERT_EQ(KeysOf(initial), (std::vector<std::string>{"changed", "log"}));
  EXPECT_EQ(initial["changed"].get<std::vector<int>>(), changed);
  EXPECT_EQ(initial["log"].get<std::vector<std::string>>(), fresh.Log());

  EXPECT_EQ(json["solved"], true);
  // SolveAll adds to the log of the first pass without emptying it.
  const auto log = json["log"].get<std::vector<std::string>>();
  const std::vector<std::string> freshLog = fresh.Log();
  ASSERT_GT(log.size(), freshLog.size());
  EXPECT_TRUE(std::equal(freshLog.begin(), freshLog.end(), log.begin()));

  EXPECT_EQ(json["answers"], kSolvableSolution);
  ASSERT_TRUE(json["candidates"].is_array());
  ASSERT_EQ(json["candidates"].size(), 81u);
  for (std::size_t i = 0; i < 81; ++i) {
    EXPECT_EQ(json["candidates"][i], std::string(1, kSolvableSolution[i])) << "cell " << i;
  }
  ASSERT_EQ(json["histories"].size(), 81u);
  for (std::size_t i = 0; i < 81; ++i) {
    const auto history = json["histories"][i].get<std::vector<std::string>>();
    ASSERT_FALSE(history.empty()) << "cell " << i;
    if (kSolvablePuzzle[i] != '.') {
      EXPECT_EQ(
          history,
          (std::vector<std::string>{ReadFromFileNote(static_cast<int>(i), kSolvablePuzzle[i])}));
    } else {
      // Every note ends with the cell's position and what is left there.
      const std::string suffix = " - Cell (" + std::to_string(i / 9 + 1) + "," +
                                 std::to_string(i % 9 + 1) +
                                 ") - Possible digits: " + kSolvableSolution[i];
      EXPECT_EQ(history.back().substr(history.back().size() - suffix.size()), suffix);
    }
  }
}

TEST(SolveJson, UnsolvedPuzzleKeepsZerosAndCandidates) {
  const CliRun run = RunCli({"solve", CliFixture("unsolvable.sudoku").string(), "--json"});
  EXPECT_EQ(run.status, 1);
  const Json json = ParseOneLine(run.out);
  EXPECT_EQ(json["solved"], false);
  const std::string answers = json["answers"];
  ASSERT_EQ(answers.size(), 81u);
  for (std::size_t i = 0; i < 81; ++i) {
    const std::string candidates = json["candidates"][i];
    if (answers[i] == '0') {
      // Digits in increasing order, more than one of them.
      EXPECT_GT(candidates.size(), 1u) << "cell " << i;
      EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end())) << candidates;
    } else {
      EXPECT_EQ(candidates, std::string(1, answers[i]));
    }
    if (kUnsolvablePuzzle[i] != '.') {
      EXPECT_EQ(answers[i], kUnsolvablePuzzle[i]);
    }
  }
}

TEST(StepJson, StepsHoldTheirCellsAndLogs) {
  const CliRun run =
      RunCli({"step", CliFixture("solvable.sudoku").string(), "--until-answer", "--json"});
  EXPECT_EQ(run.status, 0);
  const Json json = ParseOneLine(run.out);
  ASSERT_EQ(KeysOf(json), (std::vector<std::string>{"givens", "initial", "steps", "solved", "log",
                                                    "answers", "candidates", "histories"}));
  EXPECT_EQ(json["givens"], GivensText(kSolvablePuzzle));

  Board board;
  const StepOutcome outcome = RunStepFlow(
      board, ParsePuzzleText(kSolvablePuzzle.data(), kSolvablePuzzle.size()), true, 1000);
  const Json& steps = json["steps"];
  ASSERT_EQ(steps.size(), outcome.steps.size());
  for (std::size_t n = 0; n < steps.size(); ++n) {
    ASSERT_EQ(KeysOf(steps[n]), (std::vector<std::string>{"changed", "log"}));
    EXPECT_EQ(steps[n]["changed"].get<std::vector<int>>(), outcome.steps[n].changed);
    EXPECT_EQ(steps[n]["log"].get<std::vector<std::string>>(), outcome.steps[n].Log());
  }
  // The last step is the one that changed nothing; "log" is the board's log at the end,
  // which every step empties first.
  EXPECT_TRUE(steps.back()["changed"].empty());
  EXPECT_EQ(json["log"], steps.back()["log"]);
  EXPECT_EQ(json["solved"], true);
  EXPECT_EQ(json["answers"], kSolvableSolution);
}

TEST(StepJson, NoStepsLeavesTheFirstPassOnly) {
  const CliRun run =
      RunCli({"step", CliFixture("solvable.sudoku").string(), "--steps", "0", "--json"});
  EXPECT_EQ(run.status, 1);
  const Json json = ParseOneLine(run.out);
  EXPECT_TRUE(json["steps"].empty());
  EXPECT_EQ(json["solved"], false);
  EXPECT_EQ(json["log"], json["initial"]["log"]);
}

}  // namespace
}  // namespace morva::testing
