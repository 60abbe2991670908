// Every command of morva-cli in one table: its operands, options, help, examples and the
// function that runs it. A new command is one more entry here and a run function in a file
// of its own; the parser, the help and the errors come with it.
#include <climits>

#include "cli/command_line.h"
#include "cli/commands.h"

namespace morva::cli {

namespace {

std::string CheckCell(std::string_view value) {
  CellPosition ignored;
  return ParseCellPosition(value, ignored)
             ? std::string()
             : "is not a cell ROW,COL with row and column 1 to 9";
}

constexpr std::string_view kJsonHelp = "print one JSON object instead of text";

}  // namespace

const std::vector<CommandSpec>& CommandTable() {
  static const std::vector<CommandSpec> commands = {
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
              },
          .examples =
              {
                  "morva-cli solve samples/sample.sudoku",
                  "morva-cli solve --history 1,1 --history 9,9 samples/sample.sudoku",
                  "morva-cli solve --json - < samples/sample.sudoku",
              },
          .exitStatuses =
              {
                  "0  the puzzle was solved",
                  "1  the puzzle was left unsolved or breaks the rules",
                  "2  a bad command line, or FILE cannot be read",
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
                  NumberOption("--steps", "N", "stop after at most N steps (1000 unless given)",
                               0, INT_MAX, 1000),
                  FlagOption("--json", kJsonHelp),
              },
          .examples =
              {
                  "morva-cli step samples/sample.sudoku",
                  "morva-cli step --until-answer --steps 3 samples/sample.sudoku",
              },
          .exitStatuses =
              {
                  "0  the puzzle is solved after the last step",
                  "1  the puzzle is not solved, or breaks the rules",
                  "2  a bad command line, or FILE cannot be read",
              },
          .run = RunStepCommand,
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
                               "solve on N threads (the number of cores unless given)", 1,
                               kMaxJobs, 0),
                  FlagOption("--json", "print one JSON object a line (JSON Lines)"),
                  FlagOption("--quiet", "print neither the progress bar nor the summary"),
              },
          .examples =
              {
                  "morva-cli batch puzzles.txt",
                  "morva-cli batch --jobs 4 --json puzzles.txt > results.jsonl",
                  "grep -v '^#' puzzles.txt | morva-cli batch --quiet -",
              },
          .exitStatuses =
              {
                  "0  every puzzle was solved",
                  "1  a puzzle was left unsolved or breaks the rules",
                  "2  a bad command line, FILE cannot be read, or the output cannot be written",
              },
          .run = RunBatchCommand,
      },
  };
  return commands;
}

}  // namespace morva::cli
