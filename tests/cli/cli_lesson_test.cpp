// morva-cli lesson through the built program: where the page goes, exit statuses and
// failures. What the page holds is checked in a real browser
// (tests/lesson/lesson_browser_test.cpp).
#include <gtest/gtest.h>

#include "cli_fixtures.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// One run of the lesson command: the fixture to read, the extra arguments that choose the mode,
// the exit status, and the result that the page's closing heading must show.
struct StatusCase {
  const char* fixture;
  std::vector<std::string> modeArgs;
  int status;
  const char* result;
};

class LessonStatus : public ::testing::TestWithParam<StatusCase> {};

// Runs the same lesson twice, first to standard output and then with -o. The two runs must agree
// on the status and on every byte of the page.
TEST_P(LessonStatus, PageOnStandardOutputOrInTheFileAndTheStatusOfStep) {
  const StatusCase& c = GetParam();
  std::vector<std::string> args = {"lesson", CliFixture(c.fixture).string()};
  args.insert(args.end(), c.modeArgs.begin(), c.modeArgs.end());
  const CliRun printed = RunCli(args);
  EXPECT_EQ(printed.status, c.status);
  EXPECT_EQ(printed.err, "");
  // A result of 0 from rfind means the page starts with the doctype, with nothing printed before
  // it.
  EXPECT_EQ(printed.out.rfind("<!DOCTYPE html>\n", 0), 0u);
  // The closing tag is part of the text sought, so the heading must hold this result and nothing
  // more.
  EXPECT_TRUE(Contains(printed.out, std::string("<h2 id=\"end-h\">") + c.result + "</h2>"));

  const ScratchFolder folder("cli");
  const std::filesystem::path page = folder.path() / "lesson.html";
  // Added to the arguments already used, so the destination is all that differs from the first
  // run.
  args.insert(args.end(), {"-o", page.string()});
  const CliRun written = RunCli(args);
  EXPECT_EQ(written.status, c.status);
  EXPECT_EQ(written.out, "");
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(ReadFile(page), printed.out) << "one page, wherever it goes";
}

// The solvable puzzle is there in three modes. Stopped after two steps it is still unfinished, so
// it must end with the status and heading of a puzzle that cannot be solved.
INSTANTIATE_TEST_SUITE_P(
    Puzzles, LessonStatus,
    ::testing::Values(StatusCase{"solvable.sudoku", {}, 0, "Puzzle Solved"},
                      StatusCase{"solvable.sudoku", {"--until-answer"}, 0, "Puzzle Solved"},
                      StatusCase{"unsolvable.sudoku", {}, 1, "Unable to solve puzzle!"},
                      StatusCase{
                          "solvable.sudoku", {"--steps", "2"}, 1, "Unable to solve puzzle!"}));

TEST(Lesson, StandardInputIsNamedSo) {
  // The page title has no file name to show when the input is "-", so it must say "standard input"
  // instead.
  CliRunOptions options;
  options.stdinFile = CliFixture("solvable.sudoku");
  const CliRun fromStdin = RunCli({"lesson", "-"}, options);
  EXPECT_EQ(fromStdin.status, 0);
  EXPECT_TRUE(Contains(fromStdin.out, "<title>Sudoku lesson: standard input</title>"));
}

TEST(Lesson, AStepLimitIsNamedAtTheEnd) {
  // With a limit of 0 the page may hold no step at all, so even the first step's id must be
  // missing. The puzzle is then unsolved, which gives status 1.
  const CliRun run = RunCli({"lesson", CliFixture("solvable.sudoku").string(), "--steps", "0"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Contains(run.out, "Stopped after 0 steps, the most this lesson was asked to show."));
  EXPECT_FALSE(Contains(run.out, "id=\"step-1\""));
}

TEST(Lesson, AnOutputThatCannotBeWrittenIsAnErrorAndLeavesNothing) {
  const ScratchFolder folder("cli");
  // The folder "missing" is not created, so opening the page for writing has to fail.
  const std::filesystem::path page = folder.path() / "missing" / "lesson.html";
  const CliRun run =
      RunCli({"lesson", CliFixture("solvable.sudoku").string(), "-o", page.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The whole text is compared, including the system's wording for a path that does not exist, so
  // any extra output fails the test.
  EXPECT_EQ(run.err,
            "morva-cli: cannot write '" + page.string() + "': No such file or directory\n");
  // Looks for the parent folder, not the page: the command must not create folders on the way to
  // its output.
  EXPECT_FALSE(std::filesystem::exists(page.parent_path()));
}

TEST(Lesson, AnOutputThatIsAFolderIsAnError) {
  const ScratchFolder folder("cli");
  const CliRun run =
      RunCli({"lesson", CliFixture("solvable.sudoku").string(), "-o", folder.path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "morva-cli: cannot write '" + folder.path().string() + "': Is a directory\n");
  // The failed write must leave the existing folder in place, neither removed nor replaced by a
  // file.
  EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace morva::testing
