// Every command of morva-cli in one table: its operands, options, help, examples and the
// function that runs it. A new command is one more entry here and a run function in a file
// of its own; the parser, the help and the errors come with it.
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_options.h"
#include "cli/command_requests.h"
#include "cli/commands.h"
#include "cli/generate_rate.h"
#include "cli/lesson_command.h"
#include "cli/tutor_commands.h"
#include "model/advanced_texts.h"
#include "rating/generator.h"

namespace morva::cli {

namespace {

// Each value's own type, read from its text; none for a text that is not one. The messages
// below follow the quoted text.

std::optional<CellPosition> CellOf(std::string_view text) {
  // Starts as a scratch value for ParseCellPosition() to fill. It leaves this function only when
  // the parse succeeds, so whatever a failed parse wrote into it cannot reach a request.
  CellPosition cell;
  // An empty result makes the read function built by ValueOption() return its problem text before
  // it reaches detail::Store, so a bad cell leaves the request's field as it was.
  if (!ParseCellPosition(text, cell)) return std::nullopt;
  // What happens to the cell next depends on the field it is bound to. For --history the field is
  // a vector, so detail::Store appends and "1,1" followed by "9,9" gives two entries in that
  // order; for --cell the field is an optional, so the value is assigned over what was there.
  return cell;
}
// Shared by --history and --cell, so both refuse a bad cell in the same words. ValueOption() takes
// its problem as a std::string, and a string_view does not convert to one implicitly, which is why
// both uses wrap it in std::string(...).
constexpr std::string_view kNotACell = "is not a cell ROW,COL with row and column 1 to 9";

// The result has two layers: whether the optional is filled says if the word was known, and the
// bool inside is the setting. "basic" gives a filled optional holding false, which ValueOption()
// accepts because it tests for presence and not for the value. It then stores that false, so
// "basic" read after "advanced" turns the stage off again. The comparison is exact, so "Advanced"
// or an empty text is refused.
std::optional<bool> AdvancedStageOf(std::string_view text) {
  if (text == "basic") return false;
  if (text == "advanced") return true;
  return std::nullopt;
}

// Turns the negative result that means "no such name" into an empty optional, the form
// ValueOption() expects from a parse function. The number that is kept goes into
// GenerateRequest::needs and is the same kind of index that AdvancedFamilyName() takes.
std::optional<int> AdvancedFamilyOf(std::string_view text) {
  const int family = ParseAdvancedFamily(text);
  // Zero is the index of the first family, so the test has to be for a negative number; testing
  // for zero or for truth would refuse that family.
  if (family < 0) return std::nullopt;
  return family;
}

// Lists the names by index, from 0 to kAdvancedFamilyCount - 1, so a family added to the model
// shows up among the choices of --needs without a change here. The vector holds views and not
// copies of the names, and the command table keeps what it is given until the program ends, so the
// characters behind AdvancedFamilyName() have to last that long.
std::vector<std::string_view> AdvancedFamilyNames() {
  std::vector<std::string_view> names;
  for (int f = 0; f < kAdvancedFamilyCount; ++f) names.push_back(AdvancedFamilyName(f));
  return names;
}

// Walks the same indexes as AdvancedFamilyNames(), so the names in the error and the choices in
// the help cannot drift apart. It runs while the command table is built, not when a value is
// refused: ValueOption() moves the finished text into its read function, which returns a copy for
// each bad value.
std::string NotAnAdvancedFamily() {
  std::string message = "is not an advanced technique:";
  for (int f = 0; f < kAdvancedFamilyCount; ++f) {
    // The opening text ends in a colon without a blank, so the first name brings a single blank
    // and each later one a comma and a blank. Two names A and B give "technique: A, B", with
    // nothing to trim at the end.
    message += f == 0 ? " " : ", ";
    message += AdvancedFamilyName(f);
  }
  return message;
}

// The seed has its own reader because NumberOption() passes values through a long, which cannot
// hold the upper half of the 64-bit unsigned range. Here 18446744073709551615 is still accepted,
// while 18446744073709551616 overflows and is refused instead of wrapping round to 0.
std::optional<std::uint64_t> SeedOf(std::string_view text) {
  std::uint64_t seed = 0;
  // A string_view need not end in a zero byte, so the end is worked out from its size and passed
  // to from_chars, which reads no further than that.
  const char* end = text.data() + text.size();
  // For an unsigned type from_chars takes digits alone: a leading blank, "+" or "-" is an error,
  // so "-1" cannot turn into a huge seed. It reads base 10 and allows leading zeros, so "007" is
  // 7.
  const auto [stop, error] = std::from_chars(text.data(), end, seed);
  // The error code covers a text without leading digits and a number that is too large; comparing
  // stop with end covers trailing characters. "12x" reads as 12 without an error but stops at the
  // "x", so it needs this second test. "0x10" fails in the same way, after its first 0.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return seed;
}

// Seconds as a decimal number; strtod also reads "inf" and "nan", which the range refuses.
std::optional<std::chrono::duration<double>> SecondsOf(std::string_view text) {
  // strtod reads up to a zero byte, which a string_view does not promise, so the text is copied
  // into a string that has one. The copy must outlive the checks below, because end points into
  // its buffer and not into text.
  const std::string copy(text);
  char* end = nullptr;
  // Exponents are read too, so "1e3" is 1000 seconds. The character taken as the decimal point
  // follows the C locale in force when this runs.
  const double seconds = std::strtod(copy.c_str(), &end);
  // The range is written as "not inside" on purpose: every comparison with NaN is false, so the
  // negated form refuses it, whereas "below 0.001 or above 1e6" would let it pass. Both limits are
  // included. The end test refuses leftovers, such as the "s" in "5s". An empty text would pass
  // that test, since end then equals both the start and the end of the copy, and is turned away by
  // its own check.
  if (copy.empty() || end != copy.c_str() + copy.size() || !(seconds >= 0.001 && seconds <= 1e6)) {
    return std::nullopt;
  }
  // The value keeps its fraction, so "0.5" is half a second. The type matches
  // GenerateRequest::timeLimit, which lets detail::Store assign it without rounding to whole
  // units.
  return std::chrono::duration<double>(seconds);
}

// Any text names a file ("-" the standard stream); whether it can be written is told when the
// command writes it.
std::optional<FileOrStream> FileOf(std::string_view text) { return FileOrStream::Named(text); }

// Used by the commands that describe one puzzle: solve, step, hint and why. Commands that print a
// line for each puzzle, batch and rate, give --json their own text because their output is one
// object a line.
constexpr std::string_view kJsonHelp = "print one JSON object instead of text";
// The words "with --json" state a rule that the text alone does not enforce. A command that offers
// --records with this help also needs RecordsNeedJson as its check, as solve, step and batch have.
constexpr std::string_view kRecordsHelp =
    "with --json: also give the records behind each log line (kind, unit, cells as "
    "row/column pairs, digits), after the other keys";

// "--techniques SET": basic (the default) or advanced, which adds the advanced stage before
// the trial. The same option on every command that solves.
template <typename Request>
Option<Request> TechniquesOption() {
  // The request type must have a bool field named advanced. It has to be spelled out in the call,
  // as in TechniquesOption<StepRequest>(), since there is no argument to deduce it from.
  // WithChoices() fills in only what is shown; AdvancedStageOf() decides what the read function
  // accepts. A new set of techniques therefore has to be added to the choices, to
  // AdvancedStageOf() and to the two texts together.
  return WithChoices({"basic", "advanced"},
                     ValueOption("--techniques", "SET",
                                 "basic, or advanced to add fish, wings, colouring, the unique "
                                 "rectangle and chains before the trial (basic unless given)",
                                 &Request::advanced, AdvancedStageOf,
                                 "is not a set of techniques: basic or advanced"));
}

// Fits any request with bool fields records and json. The rule joins two options, so it cannot be
// tested while one of them is being read: in "--records --json" the second is still to come when
// the first is stored. As a command's check it runs from TypedReader::Finish(), where the order of
// the words no longer matters.
template <typename Request>
std::string RecordsNeedJson(const Request& request) {
  // Records without json is the one combination refused. The empty string means the request is
  // fine, so --json alone, both together or neither all pass.
  return request.records && !request.json ? "--records needs --json" : std::string();
}

// The cell is an optional so that "not given" can be told from every real position; a plain
// CellPosition would hide the omission behind its initial value. Once this check has passed, the
// command can rely on the cell being there. The digit and the steps may stay empty, as their
// absence has a meaning of its own.
std::string CheckWhy(const WhyRequest& request) {
  return request.cell ? std::string() : "why needs --cell ROW,COL";
}

// Compares the level and stage that result from all the options, not the raw fields, because
// --needs changes both. With --needs alone PuzzleLevel() is kAdvanced, but AdvancedStage() is true
// as well, so the request passes. Testing the advanced field directly would refuse it.
std::string CheckGenerate(const GenerateRequest& request) {
  // "--level advanced" alone gives kAdvanced with the stage off and is refused, and so is the same
  // level with "--techniques basic". Adding "--techniques advanced" or any --needs turns the stage
  // on and lets it through. With no options the level is kMedium, so the stage does not matter.
  return request.PuzzleLevel() == Level::kAdvanced && !request.AdvancedStage()
             ? "--level advanced needs --techniques advanced"
             : std::string();
}

}  // namespace

// MakeCommand() hides each request type behind a RequestReader factory, which is what lets
// commands with different requests share one vector. Every call of that factory makes a new reader
// with a fresh request, so the defaults in the request structs apply again each time and nothing
// carries over from an earlier command line.
const std::vector<CommandDefinition>& CommandTable() {
  // Built on the first call, and only once even if several threads arrive together. Fields must
  // follow the order in TypedCommand, as designated initializers require. An option's place in its
  // list is also the index ReadOption() looks up, and MakeCommand() copies the shown parts in that
  // same order. Number limits must fit the field, because NumberOption() casts from long
  // unchecked: hence INT_MAX for the int steps and LONG_MAX for the long count. A null file leaves
  // the command without a FILE operand, and Finish() then does not touch the operands.
  static const std::vector<CommandDefinition> commands = {
      MakeCommand<SolveRequest>({
          .name = "solve",
          .summary = "solve a puzzle; print every explanation, the grid and the result",
          .description =
              "Solve the puzzle in FILE (- for standard input) as far as the techniques go: "
              "print every explanation, one a line, then the grid of answers and \"Puzzle "
              "Solved\" or \"Unable to solve puzzle!\". A puzzle that breaks the rules (a digit "
              "twice in a row, column or block) is named on standard error and never called "
              "solved.",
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
          .file = &SolveRequest::file,
          .options =
              {
                  ValueOption("--history", "ROW,COL",
                              "also print the history of the cell in row ROW, column COL (1 to "
                              "9); may be given more than once",
                              &SolveRequest::history, CellOf, std::string(kNotACell)),
                  FlagOption("--json", kJsonHelp, &SolveRequest::json),
                  FlagOption("--records", kRecordsHelp, &SolveRequest::records),
                  TechniquesOption<SolveRequest>(),
              },
          .check = RecordsNeedJson<SolveRequest>,
          .run = RunSolveCommand,
      }),
      MakeCommand<StepRequest>({
          .name = "step",
          .summary = "step through a puzzle; print the cells and texts of each step",
          .description =
              "Step through the puzzle in FILE (- for standard input): print the first pass, "
              "then one step after another, each with the cells it changed as (row,column) and "
              "its texts, until a step changes nothing; then the grid of answers.",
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
          .file = &StepRequest::file,
          .options =
              {
                  FlagOption("--until-answer", "let each step go on until a new answer is found",
                             &StepRequest::untilAnswer),
                  NumberOption("--steps", "N", "stop after at most N steps (1000 unless given)", 0,
                               INT_MAX, &StepRequest::steps),
                  FlagOption("--json", kJsonHelp, &StepRequest::json),
                  FlagOption("--records", kRecordsHelp, &StepRequest::records),
                  TechniquesOption<StepRequest>(),
              },
          .check = RecordsNeedJson<StepRequest>,
          .run = RunStepCommand,
      }),
      MakeCommand<HintRequest>({
          .name = "hint",
          .summary = "tell where to look next and which technique applies",
          .description =
              "Step through the puzzle in FILE (- for standard input) as step does, then give "
              "the hint for the next step: one sentence that tells where to look and which "
              "technique applies without naming a digit, then that step as step prints it, "
              "with the cells it changes and its texts. When no step changes anything the "
              "sentence says what is left to try.",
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
          .file = &HintRequest::file,
          .options =
              {
                  FlagOption("--until-answer",
                             "hint at a step that goes on until a new answer is found (SOLVE "
                             "CELL STEP, which may try the two digits of a cell)",
                             &HintRequest::untilAnswer),
                  NumberOption("--steps", "N", "take N steps before the hint (none unless given)",
                               0, INT_MAX, &HintRequest::steps),
                  FlagOption("--json", kJsonHelp, &HintRequest::json),
                  TechniquesOption<HintRequest>(),
              },
          .check = nullptr,
          .run = RunHintCommand,
      }),
      MakeCommand<WhyRequest>({
          .name = "why",
          .summary = "tell which note ruled a digit out of a cell, or left its answer",
          .description =
              "Solve the puzzle in FILE (- for standard input) as solve does, or step through "
              "it as step does when --steps or --until-answer is given; then print the note "
              "of the cell's history that ruled DIGIT out (the first after which it is no "
              "longer possible), or without --digit the note that left the cell's answer "
              "alone, with its line in the history counted from 1.",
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
          .file = &WhyRequest::file,
          .options =
              {
                  ValueOption("--cell", "ROW,COL",
                              "the cell in row ROW, column COL (1 to 9); required",
                              &WhyRequest::cell, CellOf, std::string(kNotACell)),
                  NumberOption("--digit", "D",
                               "ask about digit D (1 to 9) instead of the cell's answer", 1, 9,
                               &WhyRequest::digit),
                  // Not given, the board is the one after SOLVE PUZZLE.
                  NumberOption("--steps", "N",
                               "look at the board after the first pass and N steps instead of "
                               "after solving",
                               0, INT_MAX, &WhyRequest::steps),
                  FlagOption("--until-answer",
                             "take the steps as SOLVE CELL STEP does (1000 unless --steps "
                             "says otherwise)",
                             &WhyRequest::untilAnswer),
                  FlagOption("--json", kJsonHelp, &WhyRequest::json),
                  TechniquesOption<WhyRequest>(),
              },
          .check = CheckWhy,
          .run = RunWhyCommand,
      }),
      MakeCommand<BatchRequest>(
          {
              .name = "batch",
              .summary = "solve one puzzle a line; print one line of answers for each",
              .description =
                  "Solve every puzzle line of FILE (- for standard input); empty lines and lines "
                  "that start with '#' are skipped. Each result line gives the puzzle's line "
                  "number in the input, its 81 answers ('.' where none was found) and \"solved\", "
                  "\"unsolved\" or \"invalid\" with what breaks the rules, in input order. A "
                  "summary and, on a terminal, a progress bar go to standard error.",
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
              .file = &BatchRequest::file,
              .options =
                  {
                      NumberOption("--jobs", "N",
                                   "solve on N threads (the number of cores unless given)", 1,
                                   kMaxJobs, &BatchRequest::jobs),
                      FlagOption("--json", "print one JSON object a line (JSON Lines)",
                                 &BatchRequest::json),
                      FlagOption("--records", kRecordsHelp, &BatchRequest::records),
                      FlagOption("--quiet", "print neither the progress bar nor the summary",
                                 &BatchRequest::quiet),
                      TechniquesOption<BatchRequest>(),
                  },
              .check = RecordsNeedJson<BatchRequest>,
              .run = RunBatchCommand,
          }),
      MakeCommand<GenerateRequest>(
          {
              .name = "generate",
              .summary = "make new puzzles with one solution; print one line each",
              .description =
                  "Make new puzzles that have exactly one solution and need the techniques of the "
                  "level asked for; print each as one 81-character line, '.' for an empty square. "
                  "The same seed gives the same puzzles whatever the number of threads; without "
                  "--seed a random one is used and printed on standard error.",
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
              .file = nullptr,  // no FILE: the puzzles are new
              .options =
                  {
                      WithChoices(
                          {"easy", "medium", "hard", "advanced", "expert", "beyond"},
                          ValueOption(
                              "--level", "LEVEL",
                              "the level of the new puzzles (medium unless given); "
                              "advanced only with --techniques advanced",
                              &GenerateRequest::level, ParseLevel,
                              "is not a level: easy, medium, hard, advanced, expert or beyond")),
                      NumberOption("--count", "N", "make N puzzles (1 unless given)", 1,
                                   LONG_MAX, &GenerateRequest::count),
                      ValueOption("--seed", "S", "make the same puzzles again from the number S",
                                  &GenerateRequest::seed, SeedOf,
                                  "is not a whole number from 0 to 18446744073709551615"),
                      WithChoices({"none", "rotational", "mirror"},
                                  ValueOption("--symmetry", "K",
                                              "pattern of the givens (none unless given)",
                                              &GenerateRequest::symmetry, ParseSymmetry,
                                              "is not a symmetry: none, rotational or mirror")),
                      ValueOption("--time-limit", "SECONDS",
                                  "give up on a puzzle not found in this many seconds (60 unless "
                                  "given)",
                                  &GenerateRequest::timeLimit, SecondsOf,
                                  "is not a number of seconds from 0.001 to 1000000"),
                      NumberOption("--jobs", "N",
                                   "search on N threads (the number of cores unless given)", 1,
                                   kMaxJobs, &GenerateRequest::jobs),
                      TechniquesOption<GenerateRequest>(),
                      WithChoices(AdvancedFamilyNames(),
                                  ValueOption("--needs", "TECHNIQUE",
                                              "make puzzles that need this advanced technique "
                                              "(implies --techniques advanced and, unless given, "
                                              "--level advanced)",
                                              &GenerateRequest::needs, AdvancedFamilyOf,
                                              NotAnAdvancedFamily())),
                  },
              .check = CheckGenerate,
              .run = RunGenerateCommand,
          }),
      MakeCommand<RateRequest>({
          .name = "rate",
          .summary = "rate one puzzle a line by the techniques it needs",
          .description =
              "Rate every puzzle line of FILE (- for standard input) by the techniques it needs: "
              "print, in input order, the line number, the puzzle, its level (easy, medium, "
              "hard, expert or beyond) or what keeps it from having one, and how many squares "
              "each technique changed; a summary by level goes to standard error.",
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
          .file = &RateRequest::file,
          .options =
              {
                  NumberOption("--jobs", "N",
                               "rate on N threads (the number of cores unless given)", 1,
                               kMaxJobs, &RateRequest::jobs),
                  FlagOption("--json", "print one JSON object a line (JSON Lines)",
                             &RateRequest::json),
                  FlagOption("--quiet", "print no summary", &RateRequest::quiet),
                  TechniquesOption<RateRequest>(),
              },
          .check = nullptr,
          .run = RunRateCommand,
      }),
      MakeCommand<LessonRequest>(
          {
              .name = "lesson",
              .summary = "write the steps through a puzzle as one HTML page",
              .description =
                  "Step through the puzzle in FILE (- for standard input) as step does and write "
                  "the whole session as one self-contained HTML page to read, print and share.",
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
              .file = &LessonRequest::file,
              .options =
                  {
                      WithShortName("-o", ValueOption("--output", "OUT.html",
                                                      "write the page to OUT.html, replacing it "
                                                      "safely (standard output unless given)",
                                                      &LessonRequest::output, FileOf, "")),
                      FlagOption("--until-answer",
                                 "let each step go on until a new answer is found",
                                 &LessonRequest::untilAnswer),
                      NumberOption("--steps", "N", "stop after at most N steps (1000 unless given)",
                                   0, INT_MAX, &LessonRequest::steps),
                      TechniquesOption<LessonRequest>(),
                  },
              .check = nullptr,
              .run = RunLessonCommand,
          }),
  };
  // Callers get the table itself, not a copy, so references to its entries stay valid between
  // calls. It is const, so no caller can alter a command for the others.
  return commands;
}

}  // namespace morva::cli
