// What the built program does with input it cannot use: unreadable files, bad arguments,
// an output that refuses writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>

#include "cli/command_line.h"
#include "support/run_cli.h"

namespace morva::testing {
namespace {

// An empty `part` counts as found in any text, so a check built on this proves something only when
// the string it looks for isn't empty.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The parameter is the command's name. Each TEST_P below runs once for every name in the
// instantiation, so three tests and four commands make twelve runs, and a command added to that
// list gets all three checks.
class UnreadableInput : public ::testing::TestWithParam<const char*> {};

TEST_P(UnreadableInput, MissingFileIsAnError) {
  const ScratchFolder folder("cli");
  // The name is joined to the scratch folder but no file is written there, so opening it fails
  // with ENOENT, whose system text ends the expected message.
  const std::string path = (folder.path() / "absent.sudoku").string();
  const CliRun run = RunCli({GetParam(), path});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // All of standard error is compared, not just a part of it, so a second line such as a usage
  // hint would fail the test too. The path has to come back exactly as it was given.
  EXPECT_EQ(run.err, "morva-cli: cannot read '" + path + "': No such file or directory\n");
}

TEST_P(UnreadableInput, FolderIsAnError) {
  const ScratchFolder folder("cli");
  // On Linux a plain read-only open of a folder succeeds and only the read fails, with EISDIR.
  // This covers an error that comes after the open, which the missing file doesn't reach.
  const CliRun run = RunCli({GetParam(), folder.path().string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "morva-cli: cannot read '" + folder.path().string() + "': Is a directory\n");
}

TEST_P(UnreadableInput, FileWithoutReadPermissionIsAnError) {
  const ScratchFolder folder("cli");
  const std::filesystem::path file = folder.Write("locked.sudoku", std::string(81, '1'));
  // Permissions replace the old mode by default, so the file is left with no read bit for anyone,
  // its owner included. This has to follow the write, which sets the content first.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  CliRunOptions options;
  if (::geteuid() == 0) {
    // Root reads any file: run the program as the unprivileged "nobody" instead, which needs
    // to reach the file's folder.
    std::filesystem::permissions(folder.path(), std::filesystem::perms::all);
    // Setting the user also switches on the two skip checks below. For an ordinary user it stays
    // unset, and a status of 126 or 127 is then a failure, not a skip.
    options.userId = 65534;
  }
  const CliRun run = RunCli({GetParam(), file.string()}, options);
  // By shell convention 126 means a program was found but couldn't be run, and 127 that it wasn't
  // found. Neither says anything about how the program treats a locked file, so the test steps
  // aside before its expectations.
  if (options.userId && run.status == 126) GTEST_SKIP() << "cannot run as another user here";
  if (options.userId && run.status == 127) GTEST_SKIP() << "program not reachable as nobody";
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "morva-cli: cannot read '" + file.string() + "': Permission denied\n");
}

INSTANTIATE_TEST_SUITE_P(Commands, UnreadableInput,
                         ::testing::Values("solve", "step", "batch", "lesson"));

// Every usage error: one line naming what was wrong, then where to read more; status 2 and
// nothing on standard output.
struct UsageCase {
  // The words after the program's name; an empty list stands for a bare call.
  std::vector<std::string> args;
  std::string message;  // the first line on stderr, after "morva-cli: "
};

class UsageError : public ::testing::TestWithParam<UsageCase> {};

// Some cases also put this path in their expected message, so the program must repeat an operand
// unchanged. It's defined ahead of the instantiation that uses it.
const std::string kPuzzle = std::string(MORVA_FIXTURES_DIR) + "/cli/solvable.sudoku";

// Looks the word up in the program's own table, so a new command is recognised here without an
// edit. The match is exact: "Solve" is no command, and its error points to the program's help.
bool IsCommand(const std::string& word) {
  for (const morva::cli::CommandDefinition& command : morva::cli::CommandTable()) {
    if (command.name == word) return true;
  }
  return false;
}

// An error once a command is named points to that command's help, else to the program's.
TEST_P(UsageError, IsOneLineAndAPointerToTheHelp) {
  const UsageCase& c = GetParam();
  const CliRun run = RunCli(c.args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // The emptiness check must come first, because the bare call has no args[0]. Only the first word
  // decides: {"solve", "-x", FILE} points to 'morva-cli solve --help', while {"--bogus=1",
  // "solve", FILE} starts with an option and points to 'morva-cli --help'.
  const std::string help = !c.args.empty() && IsCommand(c.args[0])
                               ? "morva-cli " + c.args[0] + " --help"
                               : "morva-cli --help";
  EXPECT_EQ(run.err, "morva-cli: " + c.message + "\nTry '" + help + "'.\n");
}

// Near misses such as "slove" must bring a suggestion, while "grade" and "--bogus" must not.
// Options belong to commands: `--jobs` works for batch and is unknown to solve. The word after an
// option that needs a value is its value even with a dash, so "-1" is out of range, not an unknown
// option. 2147483648 is one past the limit, and twenty nines, too big for 64 bits, must still be
// called out of range, not "not a number". Messages that list levels or techniques repeat the
// whole list, so extending one means editing its case here.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    ::testing::Values(
        UsageCase{{}, "missing command"}, UsageCase{{"--bogus"}, "unknown option '--bogus'"},
        UsageCase{{"-V"}, "unknown option '-V'"},
        UsageCase{{"--bogus=1", "solve", kPuzzle}, "unknown option '--bogus'"},
        UsageCase{{"--json"}, "unknown option '--json'"},
        UsageCase{{"grade", kPuzzle}, "unknown command 'grade'"},
        UsageCase{{"Solve", kPuzzle}, "unknown command 'Solve'; did you mean 'solve'?"},
        UsageCase{{"solve", kPuzzle, "--bogus"}, "unknown option '--bogus'"},
        UsageCase{{"solve", "-x", kPuzzle}, "unknown option '-x'"},
        UsageCase{{"solve", kPuzzle, "--jobs", "2"}, "unknown option '--jobs'"},
        UsageCase{{"solve"}, "missing FILE"}, UsageCase{{"batch", "--json"}, "missing FILE"},
        UsageCase{{"solve", kPuzzle, kPuzzle}, "unexpected argument '" + kPuzzle + "'"},
        UsageCase{{"solve", kPuzzle, "--json=yes"}, "--json: takes no value"},
        UsageCase{{"solve", kPuzzle, "--history", "0,4"},
                  "--history: '0,4' is not a cell ROW,COL with row and column 1 to 9"},
        UsageCase{{"solve", kPuzzle, "--history=3,10"},
                  "--history: '3,10' is not a cell ROW,COL with row and column 1 to 9"},
        UsageCase{{"solve", kPuzzle, "--history", "3"},
                  "--history: '3' is not a cell ROW,COL with row and column 1 to 9"},
        UsageCase{{"solve", kPuzzle, "--history", "3,4,5"},
                  "--history: '3,4,5' is not a cell ROW,COL with row and column 1 to 9"},
        UsageCase{{"solve", kPuzzle, "--history", " 3,4"},
                  "--history: ' 3,4' is not a cell ROW,COL with row and column 1 to 9"},
        UsageCase{{"solve", kPuzzle, "--history"}, "--history: missing ROW,COL"},
        UsageCase{{"step", kPuzzle, "--steps", "abc"}, "--steps: 'abc' is not a number"},
        UsageCase{{"step", kPuzzle, "--steps", ""}, "--steps: '' is not a number"},
        UsageCase{{"step", kPuzzle, "--steps", "+3"}, "--steps: '+3' is not a number"},
        UsageCase{{"step", kPuzzle, "--steps", "3x"}, "--steps: '3x' is not a number"},
        UsageCase{{"step", kPuzzle, "--steps", "-1"},
                  "--steps: '-1' is out of range (0 to 2147483647)"},
        UsageCase{{"step", kPuzzle, "--steps=2147483648"},
                  "--steps: '2147483648' is out of range (0 to 2147483647)"},
        UsageCase{{"step", kPuzzle, "--steps"}, "--steps: missing N"},
        UsageCase{{"step", kPuzzle, "--until"},
                  "unknown option '--until'; did you mean '--until-answer'?"},
        UsageCase{{"slove", kPuzzle}, "unknown command 'slove'; did you mean 'solve'?"},
        UsageCase{{"bach", kPuzzle}, "unknown command 'bach'; did you mean 'batch'?"},
        UsageCase{{"solve", "--jsno", kPuzzle}, "unknown option '--jsno'; did you mean '--json'?"},
        UsageCase{{"batch", "--quite", kPuzzle},
                  "unknown option '--quite'; did you mean '--quiet'?"},
        UsageCase{{"--verison"}, "unknown option '--verison'; did you mean '--version'?"},
        UsageCase{{"rate", "--records", kPuzzle}, "unknown option '--records'"},
        UsageCase{{"help", "slove"}, "unknown command 'slove'; did you mean 'solve'?"},
        UsageCase{{"help", "solve", "step"}, "unexpected argument 'step'"},
        UsageCase{{"batch", kPuzzle, "--jobs", "0"}, "--jobs: '0' is out of range (1 to 1024)"},
        UsageCase{{"batch", kPuzzle, "--jobs", "99999999999999999999"},
                  "--jobs: '99999999999999999999' is out of range (1 to 1024)"},
        UsageCase{{"batch", kPuzzle, "--jobs", "many"}, "--jobs: 'many' is not a number"},
        UsageCase{{"lesson", kPuzzle, "-o"}, "-o: missing OUT.html"},
        UsageCase{{"lesson", "-x", kPuzzle}, "unknown option '-x'"},
        UsageCase{{"generate", kPuzzle}, "unexpected argument '" + kPuzzle + "'"},
        UsageCase{{"generate", "--seed", "minus"},
                  "--seed: 'minus' is not a whole number from 0 to 18446744073709551615"},
        UsageCase{{"generate", "--level", "impossible"},
                  "--level: 'impossible' is not a level: easy, medium, hard, advanced, expert or "
                  "beyond"},
        UsageCase{{"generate", "--level", "hrad"},
                  "--level: 'hrad' is not a level: easy, medium, hard, advanced, expert or "
                  "beyond; did you mean 'hard'?"},
        UsageCase{{"generate", "--symmetry=mirorr"},
                  "--symmetry: 'mirorr' is not a symmetry: none, rotational or mirror; did you "
                  "mean 'mirror'?"},
        UsageCase{{"generate", "--level", "advanced"},
                  "--level advanced needs --techniques advanced"},
        UsageCase{{"generate", "--needs", "magic"},
                  "--needs: 'magic' is not an advanced technique: x-wing, swordfish, jellyfish, "
                  "finned-fish, xy-wing, xyz-wing, w-wing, simple-colouring, unique-rectangle, "
                  "x-chain, xy-chain, aic"},
        UsageCase{{"solve", kPuzzle, "--techniques", "all"},
                  "--techniques: 'all' is not a set of techniques: basic or advanced"},
        UsageCase{{"generate", "--time-limit", "inf"},
                  "--time-limit: 'inf' is not a number of seconds from 0.001 to 1000000"}));

// Options and operands in any order, "--name=value", "--" before an operand that starts
// with a dash, and "-" for standard input.
TEST(Arguments, AreReadTheGnuWay) {
  const CliRun plain = RunCli({"step", kPuzzle, "--steps", "2", "--json"});
  // Stops here if the reference run went wrong, because two runs that fail alike would have equal
  // output and the comparisons below would pass without proving anything.
  ASSERT_EQ(plain.status, 1) << plain.err;
  // The second list gives `--steps` twice, 5 and then 2, and must match the run with 2: the last
  // value wins.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"step", "--json", "--steps=2", kPuzzle},
        std::vector<std::string>{"step", "--steps", "5", "--steps", "2", "--json", "--",
                                 kPuzzle}}) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, plain.status);
    EXPECT_EQ(run.out, plain.out);
    EXPECT_EQ(run.err, "");
  }
  const ScratchFolder folder("cli");
  // The copy has the same content under another name, so equal output also requires that the JSON
  // doesn't depend on the file's name.
  const auto dashed = folder.Write("-p.sudoku", ReadFile(kPuzzle));
  CliRunOptions inFolder;
  // Only a relative name can begin with a dash here, since the full path begins with the folder.
  // The program therefore has to start inside the scratch folder to find it.
  inFolder.workingFolder = folder.path();
  const CliRun afterDashes = RunCli({"step", "--steps=2", "--json", "--", "-p.sudoku"}, inFolder);
  EXPECT_EQ(afterDashes.out, plain.out) << afterDashes.err;
}

TEST(HelpAndVersion, GoToStandardOutputWithStatusZero) {
  const CliRun version = RunCli({"--version"});
  EXPECT_EQ(version.status, 0);
  // Searching backwards from position 0 can match only at the very start, so this is a "starts
  // with" test; the same form is used for the usage lines below.
  EXPECT_EQ(version.out.rfind("morva-cli ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");

  // As GNU programs give it: the name and version alone on the first line, then the
  // copyright and the licence.
  EXPECT_EQ(version.out.substr(0, version.out.find('\n')), "morva-cli " MORVA_VERSION);
  EXPECT_NE(version.out.find("\nLicense GPLv3+: GNU GPL version 3 or later "
                             "<https://gnu.org/licenses/gpl.html>.\n"),
            std::string::npos)
      << version.out;

  // Each command's help: its usage, its options, examples and exit statuses; -h anywhere
  // after the command, even with arguments that would be wrong.
  for (const char* command : {"solve", "step", "batch"}) {
    SCOPED_TRACE(command);
    const CliRun help = RunCli({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string("Usage: morva-cli ") + command + " [OPTION]... FILE\n", 0),
              0u)
        << help.out;
    // A leading line break in a part ties it to the start of a line, so a heading mentioned in
    // running text doesn't count.
    for (const char* part : {"\nOptions:\n", "  -h, --help ", "\nExamples:\n  morva-cli ",
                             "\nExit status:\n  0  ", "\n  1  ", "\n  2  ", "--json"}) {
      EXPECT_TRUE(Contains(help.out, part)) << part << "\n" << help.out;
    }
    EXPECT_EQ(help.err, "");
    // The operand comes before `-h`, which must still win over running the command.
    EXPECT_EQ(RunCli({command, kPuzzle, "-h"}).out, help.out);
    // 79 leaves the last column of an 80-column terminal free. The size is in bytes, so a
    // character outside ASCII counts as more than one column.
    for (const std::string& line : SplitLines(help.out)) EXPECT_LE(line.size(), 79u) << line;
  }
  // Every command of the table has a help that fits a terminal and lists its examples.
  for (const cli::CommandDefinition& command : cli::CommandTable()) {
    const CliRun help = RunCli({std::string(command.name), "--help"});
    EXPECT_EQ(help.status, 0) << command.name;
    EXPECT_TRUE(Contains(help.out, "\nExamples:\n  morva-cli " + std::string(command.name)))
        << help.out;
    for (const std::string& line : SplitLines(help.out)) EXPECT_LE(line.size(), 79u) << line;
  }
  // The program's: every command with its summary, the options and exit statuses.
  for (const char* flag : {"--help", "-h"}) {
    const CliRun help = RunCli({flag});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: morva-cli COMMAND [OPTION]... [FILE]\n", 0), 0u) << help.out;
    // The spaces are part of the check. Names are padded to a common column, so "step" needs one
    // space more than "solve". `--version` has six in front: two of indent and four where other
    // options have "-h, ".
    for (const char* part : {"\n  solve  ", "\n  step   ", "\n  batch  ", "      --version  ",
                             "\nExit status:\n  0  ", "\n  2  "}) {
      EXPECT_TRUE(Contains(help.out, part)) << part << "\n" << help.out;
    }
    for (const std::string& line : SplitLines(help.out)) EXPECT_LE(line.size(), 79u) << line;
  }
}

// `morva-cli help COMMAND` is `morva-cli COMMAND --help`; `morva-cli help` the program's.
TEST(HelpAndVersion, HelpCommandShowsTheSameHelp) {
  for (const morva::cli::CommandDefinition& command : morva::cli::CommandTable()) {
    const std::string name(command.name);
    SCOPED_TRACE(name);
    const CliRun viaHelp = RunCli({"help", name});
    EXPECT_EQ(viaHelp.status, 0);
    EXPECT_EQ(viaHelp.out, RunCli({name, "--help"}).out);
  }
  const CliRun program = RunCli({"help"});
  EXPECT_EQ(program.status, 0);
  EXPECT_EQ(program.out, RunCli({"--help"}).out);
  EXPECT_TRUE(Contains(program.out, "morva-cli help COMMAND")) << program.out;
}

// An option that lists its values takes each of them, and its help shows them as the shell
// completions read them.
TEST(HelpAndVersion, ListedValuesAreTakenAndShown) {
  for (const morva::cli::CommandDefinition& command : morva::cli::CommandTable()) {
    const std::string help = RunCli({std::string(command.name), "--help"}).out;
    for (const morva::cli::OptionDefinition& option : command.options) {
      if (option.choices.empty()) continue;
      SCOPED_TRACE(std::string(command.name) + " " + std::string(option.name));
      // The comma after the first choice means that at least one more must follow it. For choices
      // a and b the help has to contain "is one of: a,".
      EXPECT_TRUE(Contains(help, std::string(option.placeholder) +
                                     " is one of: " + std::string(option.choices.front()) + ","))
          << help;
      // A value the option refuses is told before the help that follows it.
      for (std::string_view choice : option.choices) {
        // With `--help` at the end no file is needed, so status 0 shows that the value itself was
        // accepted.
        const CliRun run = RunCli(
            {std::string(command.name), std::string(option.name), std::string(choice), "--help"});
        EXPECT_EQ(run.status, 0) << choice << ": " << run.err;
      }
    }
  }
}

// The README's synopsis of each command lists every option the command takes.
TEST(HelpAndVersion, TheReadmeSynopsesListEveryOption) {
  // Going up two levels from the fixtures folder gives the README's folder. This counts on a path
  // without a trailing slash, since parent_path() would spend its first step on removing the
  // slash.
  const std::string readme =
      ReadFile(std::filesystem::path(MORVA_FIXTURES_DIR).parent_path().parent_path() / "README.md");
  for (const morva::cli::CommandDefinition& command : morva::cli::CommandTable()) {
    const std::string start = "\n    morva-cli " + std::string(command.name) + " [";
    const std::size_t at = readme.find(start);
    if (at == std::string::npos) continue;  // a command the README leaves to its help
    // `at` is the line break before the synopsis. With `at` 10 and the next break at 60, this
    // takes 49 characters from 11, up to 59. If no break follows, the length is huge and substr
    // stops at the end of the text. Only one line is taken, so a synopsis has to stay on one.
    const std::string synopsis = readme.substr(at + 1, readme.find('\n', at + 1) - at - 1);
    for (const morva::cli::OptionDefinition& option : command.options) {
      // An option with a short name must appear in the README under that one; its long name alone
      // isn't enough.
      const std::string name(option.shortName.empty() ? option.name : option.shortName);
      // A space follows the name when the option takes a value, a bracket when it doesn't.
      // Requiring one of them keeps `--until` from being found inside `--until-answer`.
      EXPECT_TRUE(Contains(synopsis, "[" + name + " ") || Contains(synopsis, "[" + name + "]"))
          << name << " is not in: " << synopsis;
    }
  }
}

// A refused write names its reason, and nothing claims the work that was lost: no summary.
TEST(Output, RefusedWriteSaysWhyAndClaimsNothing) {
  const std::string many = CliFixture("many.txt").string();
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"solve", kPuzzle},
        {"step", kPuzzle},
        {"solve", "--json", kPuzzle},
        {"batch", many},
        {"batch", "--json", many},
        {"rate", many},
        {"lesson", kPuzzle},
        {"generate", "--seed", "1", "--count", "2", "--level", "easy"}}) {
    SCOPED_TRACE(args.front());
    CliRunOptions options;
    // Linux fails each write to this device with ENOSPC, the reason the message must give. Short
    // output may sit in a buffer until it's flushed, so the program has to notice a failure there
    // as well.
    options.stdoutFile = "/dev/full";
    const CliRun run = RunCli(args, options);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "morva-cli: cannot write the output: No space left on device\n");
  }
}

// Every command says in its help that a refused write is status 2.
TEST(Output, EveryCommandsExitStatusesNameAFailedWrite) {
  for (const morva::cli::CommandDefinition& command : morva::cli::CommandTable()) {
    SCOPED_TRACE(std::string(command.name));
    bool named = false;
    for (std::string_view status : command.exitStatuses) {
      // One and the same entry must start with "2 " and contain "written"; the two found in
      // separate entries don't count.
      named = named || (status.rfind("2 ", 0) == 0 && Contains(std::string(status), "written"));
    }
    EXPECT_TRUE(named);
  }
}

// Stopped by SIGINT or SIGTERM, the program leaves whole lines and ends by the signal (a
// shell's status 130 or 143).
TEST(Output, AStoppedRunLeavesWholeLines) {
  const ScratchFolder folder("cli");
  std::string lines;
  const std::string many = ReadFile(CliFixture("many.txt"));
  // The input is repeated so that the run is still busy when the signal arrives; a run that had
  // already finished would show nothing about being stopped.
  for (int n = 0; n < 400; ++n) lines += many;
  const std::filesystem::path input = folder.Write("long.txt", lines);
  for (const int signal : {SIGINT, SIGTERM}) {
    for (const char* command : {"batch", "rate"}) {
      SCOPED_TRACE(std::string(command) + " " + std::to_string(signal));
      CliRunOptions options;
      options.stdoutFile = folder.path() / "out.txt";
      options.signalOnceOutput = signal;
      const CliRun run = RunCli({command, "--jobs", "2", input.string()}, options);
      EXPECT_EQ(run.signal, signal);
      const std::string out = ReadFile(*options.stdoutFile);
      // An empty output has no last character to look at, so the test must stop here before
      // calling back().
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out.back(), '\n') << "the output ends in: " << out.substr(out.size() - 20);
      // The bound is 400 copies at 120 lines each, 48000 lines. It's tied to the repeat count
      // above and to the length of many.txt, so a change to either has to be carried over here.
      EXPECT_LT(SplitLines(out).size(), 400u * 120u) << "the run was not stopped";
    }
  }
}

TEST(PuzzleFiles, AreNeverWritten) {
  const ScratchFolder folder("cli");
  // The comment line and the 81 dots, one for each cell, would hardly survive if a command saved
  // the puzzle in a form of its own.
  const std::string content = "# a puzzle\n" + std::string(81, '.') + "\n";
  const std::filesystem::path file = folder.Write("empty.sudoku", content);
  const auto before = std::filesystem::last_write_time(file);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"solve", file.string(), "--json"},
        std::vector<std::string>{"step", file.string()},
        std::vector<std::string>{"batch", file.string()}}) {
    // The result is ignored on purpose: whatever status a command ends with, the file must stay as
    // it was.
    RunCli(args);
  }
  EXPECT_EQ(ReadFile(file), content);
  // A rewrite with the same bytes would pass the content check; the write time can give it away.
  EXPECT_EQ(std::filesystem::last_write_time(file), before);
}

}  // namespace
}  // namespace morva::testing
