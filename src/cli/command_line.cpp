#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <climits>
#include <thread>

#include "cli/generate_rate_args.h"
#include "cli/lesson_command.h"
#include "cli/messages.h"

#ifndef MORVA_VERSION
#define MORVA_VERSION "unknown"
#endif

namespace morva::cli {

namespace {

// More threads than this gains nothing and could exhaust the system.
constexpr int kMaxJobs = 1024;

bool ParseOneToNine(std::string_view text, int& value) {
  if (text.size() != 1 || text[0] < '1' || text[0] > '9') return false;
  value = text[0] - '0';
  return true;
}

// The help of the command being parsed, or of the program when none was named yet.
std::string UsageOf(const CLI::App& app, std::initializer_list<const CLI::App*> commands) {
  for (const CLI::App* command : commands) {
    if (command->parsed()) return command->help(kProgramName);
  }
  return app.help();
}

}  // namespace

bool ParseCellPosition(std::string_view text, CellPosition& position) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return false;
  CellPosition parsed;
  if (!ParseOneToNine(text.substr(0, comma), parsed.row) ||
      !ParseOneToNine(text.substr(comma + 1), parsed.column)) {
    return false;
  }
  position = parsed;
  return true;
}

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  if (cores == 0) return 1;
  return cores > static_cast<unsigned>(kMaxJobs) ? kMaxJobs : static_cast<int>(cores);
}

std::variant<CliRequest, int> ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err) {
  CliRequest request;
  CLI::App app{"Solves 9x9 Sudoku puzzles the way a person would and explains every change.",
               kProgramName};
  app.set_version_flag("--version", std::string(kProgramName) + " " + MORVA_VERSION);
  app.require_subcommand(1);
  app.fallthrough(false);

  CLI::App* solve =
      app.add_subcommand("solve", "Solve a puzzle file; print the log, the grid and the result.");
  solve->add_option("FILE", request.file, "Puzzle file (the first 256 bytes are read)")->required();
  std::vector<std::string> histories;
  const CLI::Validator cellValidator(
      [](std::string& text) {
        CellPosition ignored;
        return ParseCellPosition(text, ignored)
                   ? std::string()
                   : "'" + text + "' is not a cell ROW,COL with row and column 1 to 9";
      },
      "", "cell");
  solve
      ->add_option("--history", histories,
                   "Also print the history of the cell in row ROW, column COL (1 to 9); may be "
                   "repeated")
      ->type_size(1)
      ->allow_extra_args(false)
      ->type_name("ROW,COL")
      ->check(cellValidator);
  solve->add_flag("--json", request.json, "Print one JSON object instead of text");

  CLI::App* step = app.add_subcommand(
      "step", "Step through a puzzle file; print each step's changed cells and texts.");
  step->add_option("FILE", request.file, "Puzzle file (the first 256 bytes are read)")->required();
  step->add_flag("--until-answer", request.untilAnswer,
                 "Each step goes on until a new answer is found");
  step->add_option("--steps", request.maxSteps, "At most N steps")
      ->type_name("N")
      ->default_val(1000)
      ->check(CLI::Range(0, INT_MAX));
  step->add_flag("--json", request.json, "Print one JSON object instead of text");

  CLI::App* batch = app.add_subcommand(
      "batch", "Solve one puzzle a line; print each result in input order and a summary.");
  batch->add_option("FILE", request.file, "File of puzzle lines, or - for standard input")
      ->required();
  request.jobs = DefaultJobs();
  batch->add_option("--jobs", request.jobs, "Solving threads (default: the number of cores)")
      ->type_name("N")
      ->check(CLI::Range(1, kMaxJobs));
  batch->add_flag("--json", request.json, "Print one JSON object a line (JSON Lines)");
  const GenerateRateCommands more = AddGenerateRateCommands(app, request);

  CLI::App* lesson = AddLessonCommand(app, request);

  // CLI11 would only say that a command is required; name the word it did not know.
  if (argc > 1 && argv[1][0] != '-') {
    const std::string_view word = argv[1];
    if (word != "solve" && word != "step" && word != "batch" && word != "generate" &&
        word != "rate" && word != "lesson") {
      err << kProgramName << ": unknown command '" << word << "'\n" << app.help();
      return kExitError;
    }
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << UsageOf(app, {solve, step, batch, more.generate, more.rate, lesson});
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return 0;
  } catch (const CLI::ParseError& error) {
    err << kProgramName << ": " << error.what() << '\n'
        << UsageOf(app, {solve, step, batch, more.generate, more.rate, lesson});
    return kExitError;
  }

  if (solve->parsed()) {
    request.command = Command::kSolve;
    for (const std::string& text : histories) {
      CellPosition position;
      ParseCellPosition(text, position);
      request.histories.push_back(position);
    }
  } else if (step->parsed()) {
    request.command = Command::kStep;
  } else if (more.generate->parsed()) {
    request.command = Command::kGenerate;
  } else if (more.rate->parsed()) {
    request.command = Command::kRate;
  } else if (lesson->parsed()) {
    request.command = Command::kLesson;
  } else {
    request.command = Command::kBatch;
  }
  return request;
}

}  // namespace morva::cli
