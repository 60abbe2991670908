// Every command of morva-cli in one table: its operands, options, help, examples and the
// function that runs it. A new command is one more entry here and a run function in a file
// of its own; the parser, the help and the errors come with it.
#include <charconv>
#include <climits>
#include <cstdlib>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/generate_rate.h"
#include "cli/lesson_command.h"
#include "cli/tutor_commands.h"
#include "model/advanced_texts.h"
#include "rating/generator.h"

namespace morva::cli {

namespace {

std::string CheckCell(std::string_view value) {
  CellPosition ignored;
  return ParseCellPosition(value, ignored) ? std::string()
                                           : "is not a cell ROW,COL with row and column 1 to 9";
}

constexpr std::string_view kJsonHelp = "print one JSON object instead of text";
constexpr std::string_view kRecordsHelp =
    "with --json: also give the records behind each log line (kind, unit, cells as "
    "row/column pairs, digits), after the other keys";

std::string CheckLevel(std::string_view value) {
  return ParseLevel(value) ? std::string()
                           : "is not a level: easy, medium, hard, advanced, expert or beyond";
}

std::vector<std::string_view> AdvancedFamilyNames() {
  std::vector<std::string_view> names;
  for (int f = 0; f < kAdvancedFamilyCount; ++f) names.push_back(AdvancedFamilyName(f));
  return names;
}

std::string CheckFamily(std::string_view value) {
  if (ParseAdvancedFamily(value) >= 0) return std::string();
  std::string message = "is not an advanced technique:";
  for (int f = 0; f < kAdvancedFamilyCount; ++f) {
    message += f == 0 ? " " : ", ";
    message += AdvancedFamilyName(f);
  }
  return message;
}

std::string CheckSymmetry(std::string_view value) {
  return ParseSymmetry(value) ? std::string() : "is not a symmetry: none, rotational or mirror";
}

bool ParseSeed(std::string_view value, std::uint64_t& seed) {
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, seed);
  return !value.empty() && error == std::errc() && stop == end;
}

std::string CheckSeed(std::string_view value) {
  std::uint64_t ignored = 0;
  return ParseSeed(value, ignored) ? std::string()
                                   : "is not a whole number from 0 to 18446744073709551615";
}

// Seconds as a decimal number; strtod also reads "inf" and "nan", which the range refuses.
bool ParseSeconds(std::string_view value, double& seconds) {
  const std::string text(value);
  char* end = nullptr;
  seconds = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && seconds >= 0.001 && seconds <= 1e6;
}

std::string CheckSeconds(std::string_view value) {
  double ignored = 0;
  return ParseSeconds(value, ignored) ? std::string()
                                      : "is not a number of seconds from 0.001 to 1000000";
}

// The last value given to a text option, or `fallback`.
std::string LastText(const Arguments& arguments, std::string_view name, std::string fallback) {
  const std::vector<std::string> values = arguments.Texts(name);
  return values.empty() ? fallback : values.back();
}

int Jobs(const Arguments& arguments) {
  const long jobs = arguments.Number("--jobs");
  return jobs > 0 ? static_cast<int>(jobs) : DefaultJobs();
}

int RunGenerate(const Arguments& arguments, const CommandContext& context) {
  CliRequest request;
  request.advanced = AdvancedRequested(arguments);
  if (const std::string needs = LastText(arguments, "--needs", ""); !needs.empty()) {
    request.needs = ParseAdvancedFamily(needs);
    // A puzzle that needs one advanced technique is an advanced puzzle unless told otherwise.
    request.advanced = true;
    request.level = "advanced";
  }
  request.level = LastText(arguments, "--level", request.level);
  if (ParseLevel(request.level) == Level::kAdvanced && !request.advanced) {
    return UsageError(context.err, "--level advanced needs --techniques advanced");
  }
  request.symmetry = LastText(arguments, "--symmetry", request.symmetry);
  request.count = arguments.Number("--count");
  request.jobs = Jobs(arguments);
  if (const std::string seed = LastText(arguments, "--seed", ""); !seed.empty()) {
    std::uint64_t value = 0;
    ParseSeed(seed, value);
    request.seed = value;
  }
  if (const std::string limit = LastText(arguments, "--time-limit", ""); !limit.empty()) {
    ParseSeconds(limit, request.timeLimit);
  }
  return RunGenerateCommand(request, context.out, context.err);
}

int RunLesson(const Arguments& arguments, const CommandContext& context) {
  CliRequest request;
  request.file = arguments.operands()[0];
  request.output = LastText(arguments, "--output", request.output);
  request.untilAnswer = arguments.Flag("--until-answer");
  request.maxSteps = static_cast<int>(arguments.Number("--steps"));
  request.advanced = AdvancedRequested(arguments);
  return RunLessonCommand(request, context.out, context.err);
}

int RunRate(const Arguments& arguments, const CommandContext& context) {
  CliRequest request;
  request.file = arguments.operands()[0];
  request.json = arguments.Flag("--json");
  request.quiet = arguments.Flag("--quiet");
  request.jobs = Jobs(arguments);
  request.advanced = AdvancedRequested(arguments);
  return RunRateCommand(request, context.out, context.err);
}

}  // namespace

const std::vector<CommandDefinition>& CommandTable() {
  static const std::vector<CommandDefinition> commands = {
      {
          .name = "solve",
          .operands = {"FILE"},
          .summary = "solve a puzzle; print every explanation, the grid and the result",
          .description =
              "Solve the puzzle in FILE (- for standard input) as far as the techniques go: "
              "print every explanation, one a line, then the grid of answers and \"Puzzle "
              "Solved\" or \"Unable to solve puzzle!\". A puzzle that breaks the rules (a digit "
              "twice in a row, column or block) is named on standard error and never called "
              "solved.",
          .options =
              {
                  TextOption("--history", "ROW,COL",
                             "also print the history of the cell in row ROW, column COL (1 to "
                             "9); may be given more than once",
                             CheckCell),
                  FlagOption("--json", kJsonHelp),
                  FlagOption("--records", kRecordsHelp),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli solve {samples}/sample.sudoku",
                  "morva-cli solve --history 1,1 --history 9,9 {samples}/sample.sudoku",
                  "morva-cli solve --json - < {samples}/sample.sudoku",
              },
          .exitStatuses =
              {
                  "0  the puzzle was solved",
                  "1  the puzzle was left unsolved or breaks the rules",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunSolveCommand,
      },
      {
          .name = "step",
          .operands = {"FILE"},
          .summary = "step through a puzzle; print the cells and texts of each step",
          .description =
              "Step through the puzzle in FILE (- for standard input): print the first pass, "
              "then one step after another, each with the cells it changed as (row,column) and "
              "its texts, until a step changes nothing; then the grid of answers.",
          .options =
              {
                  FlagOption("--until-answer", "let each step go on until a new answer is found"),
                  NumberOption("--steps", "N", "stop after at most N steps (1000 unless given)", 0,
                               INT_MAX, 1000),
                  FlagOption("--json", kJsonHelp),
                  FlagOption("--records", kRecordsHelp),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli step {samples}/sample.sudoku",
                  "morva-cli step --until-answer --steps 3 {samples}/sample.sudoku",
              },
          .exitStatuses =
              {
                  "0  the puzzle is solved after the last step",
                  "1  the puzzle is not solved, or breaks the rules",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunStepCommand,
      },
      {
          .name = "hint",
          .operands = {"FILE"},
          .summary = "tell where to look next and which technique applies",
          .description =
              "Step through the puzzle in FILE (- for standard input) as step does, then give "
              "the hint for the next step: one sentence that tells where to look and which "
              "technique applies without naming a digit, then that step as step prints it, "
              "with the cells it changes and its texts. When no step changes anything the "
              "sentence says what is left to try.",
          .options =
              {
                  FlagOption("--until-answer",
                             "hint at a step that goes on until a new answer is found (SOLVE "
                             "CELL STEP, which may try the two digits of a cell)"),
                  NumberOption("--steps", "N", "take N steps before the hint (none unless given)",
                               0, INT_MAX, 0),
                  FlagOption("--json", kJsonHelp),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli hint {samples}/sample.sudoku",
                  "morva-cli hint --steps 4 --json {samples}/sample.sudoku",
              },
          .exitStatuses =
              {
                  "0  there is a next step",
                  "1  no step changes anything",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunHintCommand,
      },
      {
          .name = "why",
          .operands = {"FILE"},
          .summary = "tell which note ruled a digit out of a cell, or left its answer",
          .description =
              "Solve the puzzle in FILE (- for standard input) as solve does, or step through "
              "it as step does when --steps or --until-answer is given; then print the note "
              "of the cell's history that ruled DIGIT out (the first after which it is no "
              "longer possible), or without --digit the note that left the cell's answer "
              "alone, with its line in the history counted from 1.",
          .options =
              {
                  TextOption("--cell", "ROW,COL",
                             "the cell in row ROW, column COL (1 to 9); required", CheckCell),
                  NumberOption("--digit", "D",
                               "ask about digit D (1 to 9) instead of the cell's answer", 1, 9, 0),
                  // -1 stands for "not given": the board is then the one after SOLVE PUZZLE.
                  NumberOption("--steps", "N",
                               "look at the board after the first pass and N steps instead of "
                               "after solving",
                               0, INT_MAX, -1),
                  FlagOption("--until-answer",
                             "take the steps as SOLVE CELL STEP does (1000 unless --steps "
                             "says otherwise)"),
                  FlagOption("--json", kJsonHelp),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli why --cell 1,1 {samples}/sample.sudoku",
                  "morva-cli why --cell 1,1 --digit 2 --steps 3 {samples}/sample.sudoku",
              },
          .exitStatuses =
              {
                  "0  the note was found (the digit is ruled out, the answer or a given)",
                  "1  the digit is still possible, or the cell has no answer yet",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunWhyCommand,
      },
      {
          .name = "batch",
          .operands = {"FILE"},
          .summary = "solve one puzzle a line; print one line of answers for each",
          .description =
              "Solve every puzzle line of FILE (- for standard input); empty lines and lines "
              "that start with '#' are skipped. Each result line gives the puzzle's line "
              "number in the input, its 81 answers ('.' where none was found) and \"solved\", "
              "\"unsolved\" or \"invalid\" with what breaks the rules, in input order. A "
              "summary and, on a terminal, a progress bar go to standard error.",
          .options =
              {
                  // 0 stands for "not given": the command then uses every core.
                  NumberOption("--jobs", "N",
                               "solve on N threads (the number of cores unless given)", 1, kMaxJobs,
                               0),
                  FlagOption("--json", "print one JSON object a line (JSON Lines)"),
                  FlagOption("--records", kRecordsHelp),
                  FlagOption("--quiet", "print neither the progress bar nor the summary"),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli batch {samples}/puzzles.txt",
                  "morva-cli batch --jobs 4 --json {samples}/puzzles.txt > results.jsonl",
                  "grep -A 3 '^# hard' {samples}/puzzles.txt | morva-cli batch --quiet -",
              },
          .exitStatuses =
              {
                  "0  every puzzle was solved",
                  "1  a puzzle was left unsolved or breaks the rules",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunBatchCommand,
      },
      {
          .name = "generate",
          .operands = {},
          .summary = "make new puzzles with one solution; print one line each",
          .description =
              "Make new puzzles that have exactly one solution and need the techniques of the "
              "level asked for; print each as one 81-character line, '.' for an empty square. "
              "The same seed gives the same puzzles whatever the number of threads; without "
              "--seed a random one is used and printed on standard error.",
          .options =
              {
                  WithChoices({"easy", "medium", "hard", "advanced", "expert", "beyond"},
                              TextOption("--level", "LEVEL",
                                         "the level of the new puzzles (medium unless given); "
                                         "advanced only with --techniques advanced",
                                         CheckLevel)),
                  NumberOption("--count", "N", "make N puzzles (1 unless given)", 1, LONG_MAX, 1),
                  TextOption("--seed", "S", "make the same puzzles again from the number S",
                             CheckSeed),
                  WithChoices(
                      {"none", "rotational", "mirror"},
                      TextOption("--symmetry", "K", "pattern of the givens (none unless given)",
                                 CheckSymmetry)),
                  TextOption("--time-limit", "SECONDS",
                             "give up on a puzzle not found in this many seconds (60 unless "
                             "given)",
                             CheckSeconds),
                  NumberOption("--jobs", "N",
                               "search on N threads (the number of cores unless given)", 1,
                               kMaxJobs, 0),
                  TechniquesOption(),
                  WithChoices(AdvancedFamilyNames(),
                              TextOption("--needs", "TECHNIQUE",
                                         "make puzzles that need this advanced technique "
                                         "(implies --techniques advanced and, unless given, "
                                         "--level advanced)",
                                         CheckFamily)),
              },
          .examples =
              {
                  "morva-cli generate --level hard --count 5",
                  "morva-cli generate --seed 42 --symmetry rotational > new.sudoku",
                  "morva-cli generate --needs x-wing --count 3",
              },
          .exitStatuses =
              {
                  "0  every puzzle was made",
                  "1  a puzzle was not found within the time limit",
                  "2  a bad command line, or the output cannot be written",
              },
          .run = RunGenerate,
      },
      {
          .name = "rate",
          .operands = {"FILE"},
          .summary = "rate one puzzle a line by the techniques it needs",
          .description =
              "Rate every puzzle line of FILE (- for standard input) by the techniques it needs: "
              "print, in input order, the line number, the puzzle, its level (easy, medium, "
              "hard, expert or beyond) or what keeps it from having one, and how many squares "
              "each technique changed; a summary by level goes to standard error.",
          .options =
              {
                  NumberOption("--jobs", "N",
                               "rate on N threads (the number of cores unless given)", 1, kMaxJobs,
                               0),
                  FlagOption("--json", "print one JSON object a line (JSON Lines)"),
                  FlagOption("--quiet", "print no summary"),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli rate {samples}/puzzles.txt",
                  "morva-cli generate --count 3 | morva-cli rate -",
              },
          .exitStatuses =
              {
                  "0  every puzzle has a level",
                  "1  a puzzle has no level (no solution, several, or clashing givens)",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunRate,
      },
      {
          .name = "lesson",
          .operands = {"FILE"},
          .summary = "write the steps through a puzzle as one HTML page",
          .description =
              "Step through the puzzle in FILE (- for standard input) as step does and write "
              "the whole session as one self-contained HTML page to read, print and share.",
          .options =
              {
                  WithShortName("-o", TextOption("--output", "OUT.html",
                                                 "write the page to OUT.html, replacing it "
                                                 "safely (standard output unless given)",
                                                 nullptr)),
                  FlagOption("--until-answer", "let each step go on until a new answer is found"),
                  NumberOption("--steps", "N", "stop after at most N steps (1000 unless given)", 0,
                               INT_MAX, 1000),
                  TechniquesOption(),
              },
          .examples =
              {
                  "morva-cli lesson -o lesson.html {samples}/sample.sudoku",
                  "morva-cli lesson --until-answer {samples}/sample.sudoku > lesson.html",
              },
          .exitStatuses =
              {
                  "0  the puzzle is solved after the last step",
                  "1  the puzzle is not solved, or breaks the rules",
                  "2  a bad command line, FILE cannot be read, or the page cannot be written",
              },
          .run = RunLesson,
      },
  };
  return commands;
}

}  // namespace morva::cli
