// Command lines of every command, accepted and refused, through the built program: what each
// value on a command line reaches the command as, which of two faults in one line is told,
// and where --help wins over a bad value.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace morva::testing {
namespace {

// Runs the built program on three tables of command lines, each read by a parameterised test of
// its own. A refused line must give an exact message, an accepted line an exact output, and a pair
// of lines the same result as each other. Each row goes word by word to RunCli, and the CliRun
// that comes back holds the status and the two output streams that are compared. A last test
// covers the lines where --help is met first. No test depends on another, so a row can be added or
// moved freely.
const std::string kSolvable = CliFixture("solvable.sudoku").string();
// Serves the pair of hint lines in the last table, where the two runs are compared with each other
// and no text is fixed.
const std::string kUnsolvable = CliFixture("unsolvable.sudoku").string();
const std::string kBatch = CliFixture("batch.txt").string();

// The words as a test's name shows them.
std::string Joined(const std::vector<std::string>& args) {
  std::string line;
  // The brackets are needed. Since + binds tighter than ?:, the line would otherwise stay empty
  // for good: the first word would be dropped, and so would each one after it. An empty word shows
  // as two blanks in a row.
  for (const std::string& word : args) line += (line.empty() ? "" : " ") + word;
  return line;
}

// A refused command line: status 2, nothing on standard output, and on standard error the
// message and the pointer to the help, to the command's own once one is named.
struct RefusedLine {
  // One element is one word, so an empty string is a word too. That makes a difference: "--seed"
  // followed by "" is refused because '' is not a whole number, while "--seed" as the last word is
  // refused with "missing S".
  std::vector<std::string> args;
  // Given in full and without its line end, because the test compares exactly. It includes the
  // suggestion where one is expected, and a control character stands as the program prints it: the
  // escape byte in the value of --history comes back as the four characters \033.
  std::string message;  // after "morva-cli: "
  // Empty also when a command stands later in the line. In "--bogus=1 solve FILE" the fault comes
  // before solve is read, so the pointer must name the program's own help.
  std::string command;  // whose help the pointer names; empty for the program's
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// RefusedLine. Without it a failing row would be shown as raw bytes instead of the command line.
void PrintTo(const RefusedLine& line, std::ostream* out) { *out << Joined(line.args); }

// Adds nothing to its base; it ties the rows of the table to the test through GetParam.
class RefusedCommandLine : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(RefusedCommandLine, TellsTheFirstFaultAndPointsToTheHelp) {
  const RefusedLine& line = GetParam();
  const CliRun run = RunCli(line.args);
  // Status 2 sets a refused command line apart from a puzzle that was read but not solved, which
  // ends with 1.
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Carries its own blank, so that the two forms come out as "Try 'morva-cli solve --help'." and
  // "Try 'morva-cli --help'.", without a double blank in the second.
  const std::string pointer = line.command.empty() ? "" : line.command + " ";
  // Equality, not a search: when a line has two faults, the message for the second must not appear
  // as well.
  EXPECT_EQ(run.err, "morva-cli: " + line.message + "\nTry 'morva-cli " + pointer + "--help'.\n");
}

// Words are read from left to right and the first fault ends the reading, so pairs of faults stand
// here in both orders. Checks on the line as a whole come later: "solve --records" alone is told
// that FILE is missing, and only with a file that --records needs --json. An option with a value
// takes the next word whatever it is, so "--techniques FILE" refuses the path as a set of
// techniques. Many numbers lie one step outside their range: 1025 for 1 to 1024, or
// 18446744073709551616 for a seed.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, RefusedCommandLine,
    ::testing::Values(
        // The program's own options come before any command.
        RefusedLine{{"--bogus=1", "solve", kSolvable}, "unknown option '--bogus'", ""},
        RefusedLine{{"--"}, "missing command", ""}, RefusedLine{{""}, "unknown command ''", ""},
        // solve: a bad value, then a later fault: the first in the line is told.
        RefusedLine{{"solve", "--history", "0,0", "--bogus", kSolvable},
                    "--history: '0,0' is not a cell ROW,COL with row and column 1 to 9",
                    "solve"},
        RefusedLine{{"solve", "--bogus", "--history", "0,0", kSolvable},
                    "unknown option '--bogus'",
                    "solve"},
        RefusedLine{{"solve", "--history", "0,0", "--help"},
                    "--history: '0,0' is not a cell ROW,COL with row and column 1 to 9",
                    "solve"},
        RefusedLine{{"solve", "--history", "", kSolvable},
                    "--history: '' is not a cell ROW,COL with row and column 1 to 9",
                    "solve"},
        RefusedLine{{"solve", "--history", "1,\x1b[2J", kSolvable},
                    "--history: '1,\\033[2J' is not a cell ROW,COL with row and column 1 to 9",
                    "solve"},
        RefusedLine{{"solve", "--records", kSolvable}, "--records needs --json", "solve"},
        // A whole-line check comes only once every word is read.
        RefusedLine{
            {"solve", "--records", "--bogus", kSolvable}, "unknown option '--bogus'", "solve"},
        RefusedLine{{"solve", "--records"}, "missing FILE", "solve"},
        RefusedLine{{"solve", "--techniques", "advaced", kSolvable},
                    "--techniques: 'advaced' is not a set of techniques: basic or advanced; did "
                    "you mean 'advanced'?",
                    "solve"},
        RefusedLine{
            {"solve", "--techniques", kSolvable},
            "--techniques: '" + kSolvable + "' is not a set of techniques: basic or advanced",
            "solve"},
        // step
        RefusedLine{{"step", "--records", kSolvable}, "--records needs --json", "step"},
        RefusedLine{{"step", "--steps", "99999999999999999999999", kSolvable},
                    "--steps: '99999999999999999999999' is out of range (0 to 2147483647)",
                    "step"},
        RefusedLine{
            {"step", "--until-answer=1", kSolvable}, "--until-answer: takes no value", "step"},
        RefusedLine{{"step", "--steps", "abc", "--bogus", kSolvable},
                    "--steps: 'abc' is not a number",
                    "step"},
        RefusedLine{{"step", "--steps", "abc", "--help"}, "--steps: 'abc' is not a number", "step"},
        // hint
        RefusedLine{{"hint", "--steps", "-2", kSolvable},
                    "--steps: '-2' is out of range (0 to 2147483647)",
                    "hint"},
        RefusedLine{
            {"hint", "--records", "--json", kSolvable}, "unknown option '--records'", "hint"},
        RefusedLine{{"hint"}, "missing FILE", "hint"},
        // why
        RefusedLine{{"why", kSolvable}, "why needs --cell ROW,COL", "why"},
        RefusedLine{{"why", "--json", "absent.sudoku"}, "why needs --cell ROW,COL", "why"},
        RefusedLine{{"why", "--cell", "1,1"}, "missing FILE", "why"},
        RefusedLine{{"why", "--cell", "0,1", kSolvable},
                    "--cell: '0,1' is not a cell ROW,COL with row and column 1 to 9",
                    "why"},
        RefusedLine{{"why", "--cell", "1,1", "--digit", "0", kSolvable},
                    "--digit: '0' is out of range (1 to 9)",
                    "why"},
        RefusedLine{{"why", "--cell", "1,1", "--digit", "10", kSolvable},
                    "--digit: '10' is out of range (1 to 9)",
                    "why"},
        RefusedLine{{"why", "--cell", "1,1", "--steps", "-1", kSolvable},
                    "--steps: '-1' is out of range (0 to 2147483647)",
                    "why"},
        RefusedLine{{"why", "--cell", "1,1", "--digt", "2", kSolvable},
                    "unknown option '--digt'; did you mean '--digit'?",
                    "why"},
        // batch
        RefusedLine{{"batch", "--records", kBatch}, "--records needs --json", "batch"},
        RefusedLine{{"batch", "--records", "--quiet", "--bogus", kBatch},
                    "unknown option '--bogus'",
                    "batch"},
        RefusedLine{{"batch", "--jobs", "1025", kBatch},
                    "--jobs: '1025' is out of range (1 to 1024)",
                    "batch"},
        RefusedLine{
            {"batch", "--jobs", "-3", kBatch}, "--jobs: '-3' is out of range (1 to 1024)", "batch"},
        // generate: each value, each pair of faults in both orders, and the level's checks.
        RefusedLine{{"generate", "--seed", ""},
                    "--seed: '' is not a whole number from 0 to 18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--seed", "-1"},
                    "--seed: '-1' is not a whole number from 0 to 18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--seed", "+1"},
                    "--seed: '+1' is not a whole number from 0 to 18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--seed", "18446744073709551616"},
                    "--seed: '18446744073709551616' is not a whole number from 0 to "
                    "18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--seed", "1.5"},
                    "--seed: '1.5' is not a whole number from 0 to 18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--seed", "x", "--level", "y"},
                    "--seed: 'x' is not a whole number from 0 to 18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--level", "y", "--seed", "x"},
                    "--level: 'y' is not a level: easy, medium, hard, advanced, expert or beyond",
                    "generate"},
        RefusedLine{{"generate", "--bogus", "--seed", "x"}, "unknown option '--bogus'", "generate"},
        RefusedLine{{"generate", "--seed", "x", "--help"},
                    "--seed: 'x' is not a whole number from 0 to 18446744073709551615",
                    "generate"},
        RefusedLine{{"generate", "--level", ""},
                    "--level: '' is not a level: easy, medium, hard, advanced, expert or beyond",
                    "generate"},
        RefusedLine{{"generate", "--symmetry", "diagonal"},
                    "--symmetry: 'diagonal' is not a symmetry: none, rotational or mirror",
                    "generate"},
        RefusedLine{{"generate", "--needs", "xwing"},
                    "--needs: 'xwing' is not an advanced technique: x-wing, swordfish, "
                    "jellyfish, finned-fish, xy-wing, xyz-wing, w-wing, simple-colouring, "
                    "unique-rectangle, x-chain, xy-chain, aic; did you mean 'x-wing'?",
                    "generate"},
        RefusedLine{{"generate", "--needs", ""},
                    "--needs: '' is not an advanced technique: x-wing, swordfish, jellyfish, "
                    "finned-fish, xy-wing, xyz-wing, w-wing, simple-colouring, unique-rectangle, "
                    "x-chain, xy-chain, aic",
                    "generate"},
        RefusedLine{{"generate", "--level", "advanced", "--techniques", "basic"},
                    "--level advanced needs --techniques advanced",
                    "generate"},
        RefusedLine{{"generate", "--techniques", "advanced", "--techniques", "basic", "--level",
                     "advanced"},
                    "--level advanced needs --techniques advanced",
                    "generate"},
        RefusedLine{
            {"generate", "--level", "advanced", "--bogus"}, "unknown option '--bogus'", "generate"},
        RefusedLine{{"generate", "--time-limit", "nan"},
                    "--time-limit: 'nan' is not a number of seconds from 0.001 to 1000000",
                    "generate"},
        RefusedLine{{"generate", "--time-limit", "0.0009"},
                    "--time-limit: '0.0009' is not a number of seconds from 0.001 to 1000000",
                    "generate"},
        RefusedLine{{"generate", "--time-limit", "1000001"},
                    "--time-limit: '1000001' is not a number of seconds from 0.001 to 1000000",
                    "generate"},
        RefusedLine{{"generate", "--time-limit", ""},
                    "--time-limit: '' is not a number of seconds from 0.001 to 1000000",
                    "generate"},
        RefusedLine{{"generate", "--time-limit", "1s"},
                    "--time-limit: '1s' is not a number of seconds from 0.001 to 1000000",
                    "generate"},
        RefusedLine{{"generate", "--count", "0"},
                    "--count: '0' is out of range (1 to 9223372036854775807)",
                    "generate"},
        RefusedLine{{"generate", "--count", "9223372036854775808"},
                    "--count: '9223372036854775808' is out of range (1 to 9223372036854775807)",
                    "generate"},
        RefusedLine{
            {"generate", "--jobs", "0"}, "--jobs: '0' is out of range (1 to 1024)", "generate"},
        RefusedLine{
            {"generate", "--seed", "1", "extra"}, "unexpected argument 'extra'", "generate"},
        RefusedLine{{"generate", "--seed"}, "--seed: missing S", "generate"},
        RefusedLine{{"generate", "--level"}, "--level: missing LEVEL", "generate"},
        // rate
        RefusedLine{
            {"rate", "--jobs", "0", kBatch}, "--jobs: '0' is out of range (1 to 1024)", "rate"},
        RefusedLine{{"rate", "--quiet=1", kBatch}, "--quiet: takes no value", "rate"},
        RefusedLine{{"rate"}, "missing FILE", "rate"},
        // lesson
        RefusedLine{{"lesson", kSolvable, "-o"}, "-o: missing OUT.html", "lesson"},
        RefusedLine{{"lesson", "--output"}, "--output: missing OUT.html", "lesson"},
        RefusedLine{{"lesson", "--steps", "-1", kSolvable},
                    "--steps: '-1' is out of range (0 to 2147483647)",
                    "lesson"},
        RefusedLine{{"lesson", "--json", kSolvable}, "unknown option '--json'", "lesson"},
        RefusedLine{{"lesson"}, "missing FILE", "lesson"}));

// An accepted command line: its status and its whole standard output.
struct AcceptedLine {
  // Includes the command, as in RefusedLine. Every row must leave standard error empty, so a
  // generate row that prints no warning fits here and a file that causes one does not.
  std::vector<std::string> args;
  // Fixed row by row and not assumed to be 0, so a command that does its work but ends with
  // another status can have a row too.
  int status;
  // Every character counts, the last line end included. Long puzzles are split over adjacent
  // literals, which the compiler joins, so a break in the source is not a break in the output;
  // only \n is.
  std::string out;
};

// Needed beside the overload for RefusedLine, because GoogleTest picks the printer by the row's
// exact type.
void PrintTo(const AcceptedLine& line, std::ostream* out) { *out << Joined(line.args); }

// A fixture of its own, since a parameterised suite has one parameter type and this one takes
// AcceptedLine.
class AcceptedCommandLine : public ::testing::TestWithParam<AcceptedLine> {};

TEST_P(AcceptedCommandLine, ReachesTheCommandWithItsValues) {
  const AcceptedLine& line = GetParam();
  const CliRun run = RunCli(line.args);
  // Prints standard error on failure, which tells why a line that should be accepted was refused.
  EXPECT_EQ(run.status, line.status) << run.err;
  EXPECT_EQ(run.out, line.out);
  // Also catches a warning on a line that otherwise did the right thing.
  EXPECT_EQ(run.err, "");
}

// The rows for why and hint show where a value arrives: "--cell 9,9 --cell 1,1" must answer for
// cell (1,1), as the last value counts. Squares in "changed" are numbered from 0 along the rows,
// so cell (8,2) is 7 * 9 + 1 = 64 and cell (8,6) is 7 * 9 + 5 = 68. The generate rows fix whole
// puzzles for given seeds, so a change to the order in which random numbers are drawn, or to how a
// level is judged, shows up here.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, AcceptedCommandLine,
    ::testing::Values(
        AcceptedLine{{"why", "--cell", "9,9", "--cell", "1,1", "--json", kSolvable},
                     0,
                     "{\"cell\":[1,1],\"digit\":4,\"status\":\"answer\",\"why\":\"Digit 4 is the "
                     "answer of cell (1,1), left alone by line 2 of its history:\",\"note\":"
                     "\"Islands in block 1: this is the only cell with 4 - Cell (1,1) - Possible "
                     "digits: 4\",\"line\":2}\n"},
        // --steps 0 is a number given: the board after the first pass, not after solving.
        AcceptedLine{{"why", "--cell", "1,1", "--digit", "2", "--steps", "0", "--json", kSolvable},
                     0,
                     "{\"cell\":[1,1],\"digit\":2,\"status\":\"ruled out\",\"why\":\"Digit 2 was "
                     "ruled out of cell (1,1) by line 1 of its history:\",\"note\":\"Digits "
                     "already used in row 1: 1, 2, 6 - Cell (1,1) - Possible digits: 3, 4, 5, 7, "
                     "8, 9\",\"line\":1}\n"},
        AcceptedLine{{"why", "--cell", "2,2", "--digit", "9", kSolvable},
                     0,
                     "Digit 9 was ruled out of cell (2,2) by line 1 of its history:\n"
                     "Read from File - Cell (2,2) - Possible digits: 1\n"},
        AcceptedLine{
            {"hint", "--steps", "4", "--json", kSolvable},
            0,
            "{\"technique\":\"used-digits\",\"unit\":\"row 8\",\"hint\":\"Digits already "
            "used in row 8: an open cell there still lists one of them\",\"changed\":[64,"
            "68],\"log\":[\"Digits already used in row 8: 1, 2, 4, 5, 7, 8, 9 - Cell "
            "(8,2) - Possible digits: 6\",\"Digits already used in row 8: 1, 2, 4, 5, 7, "
            "8, 9 - Cell (8,6) - Possible digits: 3\",\"Number of answers known: 36\"]}\n"},
        AcceptedLine{{"generate", "--seed", "42", "--level", "easy", "--count", "2"},
                     0,
                     "8.......3...3...7.24.......4.9.....236..5........739.....5..6....496.1...5.."
                     "18...\n....7.8.12......7.....9.5.....6..93.4.6...1..5.29..4...2.164...68..."
                     ".74.....8....\n"},
        AcceptedLine{{"generate", "--seed", "18446744073709551615", "--level", "easy"},
                     0,
                     "68...........63...35..9.........746....9..3.2.2.4.......98.5...5......21..41"
                     "..9..\n"},
        AcceptedLine{{"generate", "--seed=11", "--symmetry=rotational", "--level=medium"},
                     0,
                     "...4..172.....7......65..49.43.....71.......52.....68.91..64......8.....637."
                     ".9...\n"},
        // --needs makes an advanced puzzle with the advanced stage, whatever --techniques says.
        AcceptedLine{{"generate", "--seed", "9", "--needs", "x-wing", "--techniques", "basic"},
                     0,
                     "8..1..6....79.5.......64..8.834...9.......5...5.....1.....2...4.9.8..7...627"
                     "...8.\n"}));

// Two command lines that must do the same: a value given twice is its last, and the order
// of options does not matter.
struct SameLines {
  // The line under test, often with an option repeated, moved or spelled in its other form.
  std::vector<std::string> args;
  // The plainer line it must equal. A pair proves agreement and not a particular output, so a
  // change that affects both runs alike goes unnoticed here.
  std::vector<std::string> same;
};

void PrintTo(const SameLines& lines, std::ostream* out) {
  *out << Joined(lines.args) << " = " << Joined(lines.same);
}

// Holds no state between the two runs; both command lines come from the one parameter.
class SameCommandLines : public ::testing::TestWithParam<SameLines> {};

TEST_P(SameCommandLines, GiveTheSameOutput) {
  const SameLines& lines = GetParam();
  const CliRun first = RunCli(lines.args);
  const CliRun second = RunCli(lines.same);
  // Two lines refused alike would agree on everything below, with nothing on standard output. This
  // check makes such a pair fail.
  EXPECT_NE(first.out, "");
  // Compared with each other and not with 0: the batch pair ends with 1, because its list holds
  // puzzles that are not solved.
  EXPECT_EQ(first.status, second.status);
  EXPECT_EQ(first.out, second.out);
  // The summary of batch holds the time taken and would differ from run to run, so the batch pair
  // needs --quiet on both sides; the rate pair has it too.
  EXPECT_EQ(first.err, second.err);
}

// Most pairs test one rule. The last value of a repeated option counts: "--steps 5 --steps 2" does
// what "--steps=2" does. Both spellings, with a blank or with =, mean the same, and -- may stand
// before the file. A pair where one side lacks an option shows its default: generate without
// --level makes a medium puzzle. Values may be written differently, as in Easy and easy or 1e3 and
// 1000. The last pair shows that --needs x-wing brings the advanced techniques and level with it.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, SameCommandLines,
    ::testing::Values(
        SameLines{
            {"solve", "--techniques", "advanced", "--techniques", "basic", "--json", kSolvable},
            {"solve", "--json", kSolvable}},
        SameLines{{"step", "--steps", "5", "--steps", "2", "--json", "--", kSolvable},
                  {"step", "--json", "--steps=2", kSolvable}},
        SameLines{{"hint", "--steps=3", "--until-answer", kUnsolvable},
                  {"hint", "--until-answer", "--steps", "3", kUnsolvable}},
        SameLines{
            {"why", "--cell", "1,1", "--until-answer", "--json", kSolvable},
            {"why", "--cell", "1,1", "--until-answer", "--steps", "1000", "--json", kSolvable}},
        SameLines{{"batch", "--jobs", "3", "--json", "--quiet", kBatch},
                  {"batch", "--quiet", "--json", "--jobs=1", kBatch}},
        SameLines{{"rate", "--quiet", "--jobs", "2", kBatch}, {"rate", "--quiet", kBatch}},
        SameLines{{"lesson", "--output", "ignored.html", "-o", "-", "--steps", "2", kSolvable},
                  {"lesson", "--steps", "2", kSolvable}},
        SameLines{
            {"generate", "--seed", "5", "--level=easy", "--symmetry=mirror", "--symmetry=none"},
            {"generate", "--seed", "5", "--level", "easy"}},
        SameLines{{"generate", "--seed", "3", "--level=easy", "--level=medium"},
                  {"generate", "--seed", "3"}},
        SameLines{{"generate", "--seed", "4", "--level", "Easy"},
                  {"generate", "--seed", "4", "--level", "easy"}},
        SameLines{{"generate", "--seed", "0", "--level", "easy", "--time-limit=1e3"},
                  {"generate", "--seed", "0", "--level", "easy", "--time-limit", "1000"}},
        SameLines{{"generate", "--seed", "9", "--needs", "x-wing"},
                  {"generate", "--seed", "9", "--techniques", "advanced", "--level", "advanced",
                   "--needs", "x-wing"}}));

// --help before a bad value wins; after it, the bad value is told (see the refused lines).
TEST(CommandLineHelp, BeforeABadValueWins) {
  // The value x must never be looked at once --help has been read. The lines "solve --records" and
  // "why" would be refused for what they lack, so they show that help also comes before the checks
  // on the whole line; why uses the short form -h.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"generate", "--help", "--seed", "x"},
        std::vector<std::string>{"generate", "--level", "advanced", "--help"},
        std::vector<std::string>{"solve", "--records", "--help"},
        std::vector<std::string>{"why", "-h"}}) {
    // Every row needs at least two words, because args[1] is read without a check.
    SCOPED_TRACE(args.front() + " " + args[1]);
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.status, 0);
    // Compares only the start, so the list of options can grow without touching this test, but the
    // usage must be that of the command named and not the program's.
    EXPECT_EQ(run.out.rfind("Usage: morva-cli " + args.front() + " [OPTION]...", 0), 0u) << run.out;
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace morva::testing
