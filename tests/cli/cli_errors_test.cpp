// What the built program does with input it cannot use: unreadable files, bad arguments,
// an output that refuses writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include "run_cli.h"

namespace morva::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class UnreadableInput : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableInput, MissingFileIsAnError) {
  TempFolder folder;
  const std::string path = (folder.path() / "absent.sudoku").string();
  const CliRun run = RunCli({GetParam(), path});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "morva-cli: cannot read '" + path + "': No such file or directory\n");
}

TEST_P(UnreadableInput, FolderIsAnError) {
  TempFolder folder;
  const CliRun run = RunCli({GetParam(), folder.path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "morva-cli: cannot read '" + folder.path().string() + "': Is a directory\n");
}

TEST_P(UnreadableInput, FileWithoutReadPermissionIsAnError) {
  TempFolder folder;
  const std::filesystem::path file = folder.Write("locked.sudoku", std::string(81, '1'));
  std::filesystem::permissions(file, std::filesystem::perms::none);
  CliRunOptions options;
  if (::geteuid() == 0) {
    // Root reads any file: run the program as the unprivileged "nobody" instead, which needs
    // to reach the file's folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    options.userId = 65534;
  }
  const CliRun run = RunCli({GetParam(), file.string()}, options);
  if (options.userId && run.status == 126) GTEST_SKIP() << "cannot run as another user here";
  if (options.userId && run.status == 127) GTEST_SKIP() << "program not reachable as nobody";
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "morva-cli: cannot read '" + file.string() + "': Permission denied\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, UnreadableInput, ::testing::Values("solve", "step", "batch", "lesson"));

struct UsageCase {
  std::vector<std::string> args;
  const char* message;  // part of the first line on stderr
  const char* usage;    // the usage shown after it
};

class UsageError : public ::testing::TestWithParam<UsageCase> {};

TEST_P(UsageError, GivesStatusTwoAndTheUsage) {
  const UsageCase& c = GetParam();
  const CliRun run = RunCli(c.args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.rfind("morva-cli: ", 0), 0u) << run.err;
  EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
  EXPECT_TRUE(Contains(run.err, c.usage)) << run.err;
}

const std::string kPuzzle = std::string(MORVA_FIXTURES_DIR) + "/cli/solvable.sudoku";

INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    ::testing::Values(
        UsageCase{{}, "A subcommand is required", "Usage: morva-cli [OPTIONS] SUBCOMMAND"},
        UsageCase{
            {"grade", kPuzzle}, "unknown command 'grade'", "Usage: morva-cli [OPTIONS] SUBCOMMAND"},
        UsageCase{{"solve", kPuzzle, "--bogus"}, "--bogus", "Usage: morva-cli solve"},
        UsageCase{{"solve"}, "FILE", "Usage: morva-cli solve"},
        UsageCase{{"solve", kPuzzle, "--history", "0,4"},
                  "'0,4' is not a cell",
                  "Usage: morva-cli solve"},
        UsageCase{{"solve", kPuzzle, "--history", "3,10"},
                  "'3,10' is not a cell",
                  "Usage: morva-cli solve"},
        UsageCase{
            {"solve", kPuzzle, "--history", "3"}, "'3' is not a cell", "Usage: morva-cli solve"},
        UsageCase{{"solve", kPuzzle, "--history", "3,4,5"},
                  "'3,4,5' is not a cell",
                  "Usage: morva-cli solve"},
        UsageCase{{"solve", kPuzzle, "--history", "a,b"},
                  "'a,b' is not a cell",
                  "Usage: morva-cli solve"},
        UsageCase{
            {"solve", kPuzzle, "--history", " 3,4"}, "is not a cell", "Usage: morva-cli solve"},
        UsageCase{{"solve", kPuzzle, "--history"}, "--history", "Usage: morva-cli solve"},
        UsageCase{{"step", kPuzzle, "--steps", "-1"}, "--steps", "Usage: morva-cli step"},
        UsageCase{{"step", kPuzzle, "--steps", "many"}, "--steps", "Usage: morva-cli step"},
        UsageCase{{"step", kPuzzle, "--until"}, "--until", "Usage: morva-cli step"},
        UsageCase{{"batch", kPuzzle, "--jobs", "0"}, "--jobs", "Usage: morva-cli batch"},
        UsageCase{{"batch", kPuzzle, "--jobs", "100000"}, "--jobs", "Usage: morva-cli batch"}));

TEST(HelpAndVersion, GoToStandardOutputWithStatusZero) {
  const CliRun version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("morva-cli ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");

  for (const char* command : {"solve", "step", "batch"}) {
    const CliRun help = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0) << command;
    EXPECT_TRUE(Contains(help.out, std::string("Usage: morva-cli ") + command)) << help.out;
    EXPECT_EQ(help.err, "");
  }
  const CliRun help = RunCli({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"solve", "step", "batch"}) {
    EXPECT_TRUE(Contains(help.out, command)) << help.out;
  }
}

TEST(Output, RefusedWriteIsAnError) {
  for (const char* command : {"solve", "batch"}) {
    CliRunOptions options;
    options.stdoutFile = "/dev/full";
    const CliRun run = RunCli({command, kPuzzle}, options);
    EXPECT_EQ(run.status, 2) << command;
    EXPECT_TRUE(Contains(run.err, "morva-cli: cannot write the output")) << run.err;
  }
}

TEST(PuzzleFiles, AreNeverWritten) {
  TempFolder folder;
  const std::string content = "# a puzzle\n" + std::string(81, '.') + "\n";
  const std::filesystem::path file = folder.Write("empty.sudoku", content);
  const auto before = std::filesystem::last_write_time(file);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"solve", file.string(), "--json"},
        std::vector<std::string>{"step", file.string()},
        std::vector<std::string>{"batch", file.string()}}) {
    RunCli(args);
  }
  EXPECT_EQ(ReadWholeFile(file), content);
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
}

}  // namespace
}  // namespace morva::testing
