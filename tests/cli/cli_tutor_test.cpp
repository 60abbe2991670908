// hint and why of the built program, held against what step and solve --history print.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "support/board_fixtures.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

using nlohmann::json;

std::filesystem::path Fixture(const std::string& name) {
  return std::filesystem::path(MORVA_FIXTURES_DIR) / name;
}

// The named puzzle files: the sample, generated ones (one needs the trial, one the techniques
// cannot finish), and the first top95 puzzles written to files when the set is there.
std::vector<std::filesystem::path> PuzzleFiles(const ScratchFolder& folder) {
  // The generated and sample files are used where they stand, while the top95 puzzles are written
  // into the caller's folder. Both callers hold that folder until their test ends, so the paths
  // stay usable.
  std::vector<std::filesystem::path> files = {
      MORVA_SAMPLE_PUZZLE, Fixture("tutor/generated_medium.sudoku"),
      Fixture("tutor/generated_expert.sudoku"), Fixture("tutor/generated_beyond.sudoku"),
      Fixture("cli/unsolvable.sudoku")};
  int line = 0;
  for (const std::string& puzzle : ReadPuzzleSet(PuzzlesDir() / "top95.txt", 3)) {
    files.push_back(folder.Write("top95-" + std::to_string(++line) + ".sudoku", puzzle));
  }
  return files;
}

// A command that writes to the error output is recorded as a failure, but parsing goes on. Output
// that is not JSON makes parse throw, which fails the test. Pass a status pointer where the exit
// status matters, since it is not checked here.
json RunJson(const std::vector<std::string>& args, int* status = nullptr) {
  const CliRun run = RunCli(args);
  EXPECT_EQ(run.err, "") << args[0];
  if (status != nullptr) *status = run.status;
  return json::parse(run.out);
}

// For every number of steps N, hint --steps N is step --steps N+1's last step, in JSON and
// in text, and says 0 exactly when that step changes something.
TEST(HintCommand, IsTheLastStepOfStepWithOneStepMore) {
  const ScratchFolder folder("cli");
  for (const std::filesystem::path& file : PuzzleFiles(folder)) {
    for (const bool untilAnswer : {false, true}) {
      SCOPED_TRACE(file.filename().string() + (untilAnswer ? " --until-answer" : ""));
      std::vector<std::string> mode;
      if (untilAnswer) mode.push_back("--until-answer");
      std::vector<std::string> stepArgs = {"step", "--json", file.string()};
      stepArgs.insert(stepArgs.end(), mode.begin(), mode.end());
      const json all = RunJson(stepArgs);
      // The comparison below indexes the steps with min(n, steps - 1), so the run must have at
      // least one step.
      const std::size_t steps = all["steps"].size();
      // Every N on short runs; on long ones the start, a spread and the end past the last.
      for (std::size_t n = 0; n <= steps; n += steps > 40 ? 7 : 1) {
        SCOPED_TRACE("N = " + std::to_string(n));
        const std::string count = std::to_string(n);
        std::vector<std::string> hintArgs = {"hint", "--json", "--steps", count, file.string()};
        hintArgs.insert(hintArgs.end(), mode.begin(), mode.end());
        int status = -1;
        const json hint = RunJson(hintArgs, &status);
        // step --steps N+1 lists the same steps as the whole run up to its (N+1)th, or to
        // the last when the run ended earlier.
        const json& last = all["steps"][std::min(n, steps - 1)];
        // In a run of 30 steps, N = 0 is compared with steps[0] and N = 29 with steps[29]. N = 30
        // asks beyond the end and is compared with steps[29] again.
        EXPECT_EQ(hint["changed"], last["changed"]);
        EXPECT_EQ(hint["log"], last["log"]);
        // An empty list of changed cells means that there is no hint to give: the status is 1 and
        // the technique is null, though the sentence is still there.
        EXPECT_EQ(status, last["changed"].empty() ? 1 : 0);
        EXPECT_EQ(hint["technique"].is_null(), last["changed"].empty()) << hint.dump();
        ASSERT_TRUE(hint["hint"].is_string());

        // The text: the sentence, a blank line, then the step as step prints it.
        std::vector<std::string> textArgs = {"hint", "--steps", count, file.string()};
        textArgs.insert(textArgs.end(), mode.begin(), mode.end());
        const CliRun text = RunCli(textArgs);
        EXPECT_EQ(text.status, status);
        std::vector<std::string> expected = {hint["hint"].get<std::string>(), ""};
        // The number in the heading goes one further than the index used for the contents. In a
        // run of 30 steps, N = 29 gives "Step 30" and N = 30 gives "Step 31", although both show
        // the contents of steps[29].
        std::string heading =
            "Step " + std::to_string(std::min(n, steps) + 1) + " - changed cells:";
        if (last["changed"].empty()) heading += " none";
        for (const json& cell : last["changed"]) {
          // JSON counts cells from 0 in reading order and the text gives row and column from 1:
          // cell 15 is 15 / 9 + 1 = 2 and 15 % 9 + 1 = 7, printed as (2,7).
          const int index = cell.get<int>();
          heading +=
              " (" + std::to_string(index / 9 + 1) + "," + std::to_string(index % 9 + 1) + ")";
        }
        expected.push_back(heading);
        for (const json& line : last["log"]) expected.push_back(line.get<std::string>());
        EXPECT_EQ(SplitLines(text.out), expected);
      }
    }
  }
}

TEST(HintCommand, JsonKeysAndSentences) {
  int status = -1;
  const CliRun first = RunCli({"hint", "--json", MORVA_SAMPLE_PUZZLE});
  EXPECT_EQ(first.status, 0);
  // The keys in their order, no blank between tokens, as every JSON of the program.
  EXPECT_EQ(
      first.out,
      R"({"technique":"used-digits","unit":"row 2","hint":"Digits already used in row 2: an open cell there still lists one of them","changed":[9,10,15,16],"log":["Digits already used in row 2: 3, 4, 5, 6, 8 - Cell (2,1) - Possible digits: 1, 7","Digits already used in row 2: 3, 4, 5, 6, 8 - Cell (2,2) - Possible digits: 1, 2, 9","Digits already used in row 2: 3, 4, 5, 6, 8 - Cell (2,7) - Possible digits: 2, 7, 9","Digits already used in row 2: 3, 4, 5, 6, 8 - Cell (2,8) - Possible digits: 1, 2, 7, 9"]})"
      "\n");
  // Three steps are taken first, so this hint describes the fourth.
  const json island = RunJson({"hint", "--json", "--steps", "3", MORVA_SAMPLE_PUZZLE});
  EXPECT_EQ(island["technique"], "islands");
  EXPECT_EQ(island["unit"], "column 2");
  EXPECT_EQ(island["hint"], "Islands in column 2: a digit has only one place left");

  // The expert puzzle stalls after 29 steps: only SOLVE CELL STEP's trial goes on.
  const std::string expert = Fixture("tutor/generated_expert.sudoku").string();
  const json stalled = RunJson({"hint", "--json", "--steps", "29", expert}, &status);
  EXPECT_EQ(status, 1);
  EXPECT_TRUE(stalled["technique"].is_null());
  EXPECT_TRUE(stalled["unit"].is_null());
  EXPECT_EQ(stalled["hint"],
            "No technique changes anything now - SOLVE CELL STEP can try the two digits of cell "
            "(1,2)");
  // With --until-answer the step can end in a trial, and the sentence then names both the
  // technique and the cell that was tried.
  const json cellStep = RunJson({"hint", "--json", "--until-answer", "--steps", "7", expert});
  EXPECT_EQ(cellStep["hint"],
            "Digits already used in row 5: an open cell there still lists one of them - then the "
            "trial of cell (1,2) finds the answer");

  // The limit of 1000 lies past the end of this run, so the hint is about the point where nothing
  // moves any more. The file stands before --steps here, which checks that options may also follow
  // it.
  const json exhausted =
      RunJson({"hint", "--json", "--until-answer",
               Fixture("tutor/generated_beyond.sudoku").string(), "--steps", "1000"},
              &status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(exhausted["hint"],
            "No technique changes anything now, and no trial of a two-digit cell finds a "
            "contradiction - the techniques are exhausted");
}

// The history of a cell as solve --history prints it.
std::vector<std::string> HistoryBySolve(const std::string& file, int row, int column) {
  // Asks solve for a single history. It is printed last, so all lines after its heading are notes
  // of this cell, and note number 1 is the first element returned.
  const std::string cell = std::to_string(row) + "," + std::to_string(column);
  std::vector<std::string> args = {"solve", "--history", cell, file};
  const CliRun run = RunCli(args);
  const std::vector<std::string> lines = SplitLines(run.out);
  const auto heading = std::find(lines.begin(), lines.end(), "History of cell (" + cell + "):");
  EXPECT_NE(heading, lines.end());
  return {heading + 1, lines.end()};
}

TEST(WhyCommand, NamesTheLineOfSolveHistory) {
  const ScratchFolder folder("cli");
  for (const std::filesystem::path& file : PuzzleFiles(folder)) {
    SCOPED_TRACE(file.filename().string());
    const json solved = RunJson({"solve", "--json", file.string()});
    // These are the cells (1,1), (2,5), (5,9) and (9,9).
    for (const int index : {0, 13, 44, 80}) {
      const int row = index / 9 + 1;
      const int column = index % 9 + 1;
      const std::vector<std::string> history = HistoryBySolve(file.string(), row, column);
      const std::string candidates = solved["candidates"][static_cast<std::size_t>(index)];
      // The answers are one string with a character per cell, and '0' stands for a cell without an
      // answer. An open cell therefore gives 0 here.
      const int answer =
          solved["answers"].get<std::string>()[static_cast<std::size_t>(index)] - '0';
      // Digit 0 stands for a question without --digit, which asks about the cell's answer.
      for (int digit = 0; digit <= 9; ++digit) {
        SCOPED_TRACE("cell " + std::to_string(index) + " digit " + std::to_string(digit));
        std::vector<std::string> args = {"why", "--json", "--cell",
                                         std::to_string(row) + "," + std::to_string(column),
                                         file.string()};
        if (digit != 0) args.insert(args.end(), {"--digit", std::to_string(digit)});
        int status = -1;
        const json why = RunJson(args, &status);
        // Asking for the digit that is the answer must give the same kind of reply as asking with
        // no digit. In an open cell the answer is 0, so there only the question without --digit
        // counts as one about the answer.
        const bool aboutAnswer = digit == 0 || digit == answer;
        // A question about the answer stays open while the cell has none; one about another digit
        // stays open while the candidates still list it. With candidates 1 and 7, digit 7 is
        // possible and digit 4 needs a note that explains it.
        const bool possible =
            aboutAnswer ? answer == 0
                        : candidates.find(static_cast<char>('0' + digit)) != std::string::npos;
        if (possible) {
          EXPECT_EQ(status, 1);
          EXPECT_EQ(why["status"], "possible");
          EXPECT_TRUE(why["note"].is_null());
          // A digit that is still possible has no note to explain it, so the checks on line and
          // note do not apply.
          continue;
        }
        EXPECT_EQ(status, 0);
        const auto line = why["line"].get<std::size_t>();
        ASSERT_GE(line, 1u);
        ASSERT_LE(line, history.size());
        EXPECT_EQ(why["note"], history[line - 1]);
        if (!aboutAnswer) {
          EXPECT_EQ(why["status"], "ruled out");
        }
        // The note's own list of possible digits no longer holds the digit, and (for the
        // answer) holds it alone.
        const std::string note = history[line - 1];
        // The last ": " is the one wanted, because a note can have an earlier one: "Digits already
        // used in row 2: 3, 4, 5, 6, 8 - Cell (2,1) - Possible digits: 1, 7" must leave "1, 7".
        const std::string left = note.substr(note.rfind(": ") + 2);
        const char d = static_cast<char>('0' + (aboutAnswer ? answer : digit));
        if (aboutAnswer) {
          EXPECT_EQ(left, std::string(1, d));
          EXPECT_TRUE(why["status"] == "answer" || why["status"] == "given");
        } else {
          EXPECT_EQ(left.find(d), std::string::npos);
        }
        // Text: the sentence, then the note.
        args.erase(args.begin() + 1);
        // The arguments have just lost their second element, --json, so this is the same question
        // asked for text.
        const CliRun text = RunCli(args);
        EXPECT_EQ(SplitLines(text.out),
                  (std::vector<std::string>{why["why"].get<std::string>(), note}));
      }
    }
  }
}

TEST(WhyCommand, StepsGivenOrAnAnswerAndExitStatus) {
  const std::string sample = MORVA_SAMPLE_PUZZLE;
  int status = -1;
  const CliRun given = RunCli({"why", "--json", "--cell", "1,2", sample});
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(
      given.out,
      R"({"cell":[1,2],"digit":6,"status":"given","why":"Digit 6 is a given in cell (1,2), entered by line 1 of its history:","note":"Read from File - Cell (1,2) - Possible digits: 6","line":1})"
      "\n");
  // After the first pass alone (1,3) still holds 1, 4 and 8.
  const json open =
      RunJson({"why", "--json", "--cell", "1,3", "--digit", "4", "--steps", "0", sample}, &status);
  // The exit status tells the two replies apart: 1 while the digit is still possible, 0 once a
  // note explains why it is gone or entered.
  EXPECT_EQ(status, 1);
  EXPECT_EQ(open["status"], "possible");
  EXPECT_EQ(open["why"], "Digit 4 is still possible in cell (1,3) - Possible digits: 1, 4, 8");
  // Same cell and same moment as above, but digit 2 is among those used in column 3, and the
  // second line of the history says so.
  const json gone =
      RunJson({"why", "--json", "--cell", "1,3", "--digit", "2", "--steps", "0", sample}, &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(gone["status"], "ruled out");
  EXPECT_EQ(gone["line"], 2);
  EXPECT_EQ(gone["note"],
            "Digits already used in column 3: 2, 3, 5 - Cell (1,3) - Possible digits: 1, 4, 8");
}

TEST(TutorCommands, BadCommandLines) {
  const std::string sample = MORVA_SAMPLE_PUZZLE;
  // An empty err means that the wording is not compared; the status and the empty output are still
  // checked.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"why", sample}, "morva-cli: why needs --cell ROW,COL\n"},
      {{"why", "--cell", "0,1", sample},
       "morva-cli: --cell: '0,1' is not a cell ROW,COL with row and column 1 to 9\n"},
      {{"why", "--cell", "1,1", "--digit", "10", sample}, ""},
      {{"hint", "--steps", "-1", sample}, ""},
      {{"hint"}, "morva-cli: missing FILE\n"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.status, 2) << c.args[0];
    EXPECT_EQ(run.out, "");
    if (!c.err.empty()) {
      // The program ends the message with a pointer to the help of the command that was called, so
      // the expected text is built from the first argument.
      EXPECT_EQ(run.err, c.err + "Try 'morva-cli " + c.args[0] + " --help'.\n");
    }
  }
  // A file that cannot be opened shares status 2 with a bad command line, which keeps it apart
  // from the 1 of a hint that finds nothing.
  const CliRun missing = RunCli({"hint", "/nonexistent/puzzle.sudoku"});
  EXPECT_EQ(missing.status, 2);
  for (const char* command : {"hint", "why"}) {
    const CliRun help = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find(std::string("Usage: morva-cli ") + command), std::string::npos);
    EXPECT_NE(help.out.find("Exit status"), std::string::npos);
  }
}

}  // namespace
}  // namespace morva::testing
