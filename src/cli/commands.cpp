#include "cli/commands.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include "cli/batch_input.h"
#include "cli/batch_runner.h"
#include "cli/generate_rate.h"
#include "cli/json_output.h"
#include "cli/lesson_command.h"
#include "cli/messages.h"
#include "cli/progress_bar.h"
#include "cli/text_output.h"
#include "flow/puzzle_flow.h"

namespace morva::cli {

bool ReadPuzzle(const std::string& path, PuzzleDigits& digits, std::ostream& err) {
  PuzzleFileReport report;
  if (!ReadPuzzleFile(path, digits, &report)) {
    err << CannotReadMessage(path, report.error) << '\n';
    return false;
  }
  if (report.squaresRead < 81)
    err << ShortPuzzleWarning("'" + path + "'", report.squaresRead) << '\n';
  return true;
}

namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Counts the puzzle lines of a regular file for the progress bar, then rewinds it. Other
// inputs (pipes, terminals) can be read only once: their total stays unknown.
std::optional<long> CountPuzzles(std::FILE* input) {
  struct stat info {};
  if (::fstat(::fileno(input), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const long start = std::ftell(input);
  if (start < 0) return std::nullopt;
  long total = 0;
  {
    BatchLineReader counter(input);
    BatchPuzzle ignored;
    while (counter.Next(ignored)) ++total;
  }
  std::clearerr(input);
  if (std::fseek(input, start, SEEK_SET) != 0) return std::nullopt;
  return total;
}

}  // namespace

int RunSolveCommand(const CliRequest& request, std::ostream& out, std::ostream& err) {
  PuzzleDigits givens{};
  if (!ReadPuzzle(request.file, givens, err)) return kExitError;
  Board board;
  const SolveOutcome outcome = RunSolveFlow(board, givens);
  if (request.json) {
    out << DumpJsonLine(SolveJson(board, givens, outcome)) << '\n';
  } else {
    WriteLines(out, board.Log());
    out << '\n';
    WriteGrid(out, board);
    out << '\n' << (outcome.solved ? kPuzzleSolved : kUnableToSolve) << '\n';
    for (const CellPosition& cell : request.histories) {
      out << '\n';
      WriteCellHistory(out, board, cell.row, cell.column);
    }
  }
  return outcome.solved ? kExitSolved : kExitUnsolved;
}

int RunStepCommand(const CliRequest& request, std::ostream& out, std::ostream& err) {
  PuzzleDigits givens{};
  if (!ReadPuzzle(request.file, givens, err)) return kExitError;
  Board board;
  const StepOutcome outcome = RunStepFlow(board, givens, request.untilAnswer, request.maxSteps);
  if (request.json) {
    out << DumpJsonLine(StepJson(board, givens, outcome)) << '\n';
  } else {
    WritePass(out, "Initial pass", outcome.initial);
    for (std::size_t n = 0; n < outcome.steps.size(); ++n) {
      out << '\n';
      WritePass(out, "Step " + std::to_string(n + 1), outcome.steps[n]);
    }
    out << '\n';
    WriteGrid(out, board);
  }
  return IsSolved(board) ? kExitSolved : kExitUnsolved;
}

int RunBatchCommand(const CliRequest& request, std::ostream& out, std::ostream& err,
                    const Terminal& terminal) {
  FileHandle opened;
  std::FILE* input = stdin;
  if (request.file != "-") {
    const int fd = ::open(request.file.c_str(), O_RDONLY | O_CLOEXEC);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (file == nullptr) {
      const int error = errno;
      if (fd >= 0) ::close(fd);
      err << CannotReadMessage(request.file, std::generic_category().message(error)) << '\n';
      return kExitError;
    }
    opened.reset(file);
    input = file;
    // A folder opens but holds no lines: refuse it before any output.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      err << CannotReadMessage(request.file, std::generic_category().message(EISDIR)) << '\n';
      return kExitError;
    }
  }
  const std::string shownName = request.file == "-" ? "standard input" : request.file;

  const std::optional<long> total = terminal.stderrIsTerminal ? CountPuzzles(input) : std::nullopt;
  ProgressBar progress(err, terminal.stderrIsTerminal, total);
  const auto start = std::chrono::steady_clock::now();

  BatchLineReader reader(input);
  BatchOptions options;
  options.jobs = request.jobs;
  options.json = request.json;
  const BatchTotals totals = RunBatch(reader, options, out, err, progress);
  out.flush();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress.Clear();
  char summary[200];
  std::snprintf(summary, sizeof summary,
                "%s: %ld puzzles, %ld solved, %ld unsolved, %.3f seconds, %.1f puzzles per second",
                kProgramName, totals.puzzles, totals.solved, totals.puzzles - totals.solved,
                seconds, seconds > 0 ? static_cast<double>(totals.puzzles) / seconds : 0.0);
  err << summary << '\n';

  if (!reader.error().empty()) {
    err << CannotReadMessage(shownName, reader.error()) << '\n';
    return kExitError;
  }
  if (totals.outputFailed) return kExitError;
  return totals.solved == totals.puzzles ? kExitSolved : kExitUnsolved;
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const Terminal& terminal) {
  const std::variant<CliRequest, int> parsed = ParseCommandLine(argc, argv, out, err);
  int status = 0;
  if (const int* done = std::get_if<int>(&parsed)) {
    status = *done;
  } else {
    const CliRequest& request = std::get<CliRequest>(parsed);
    switch (request.command) {
      case Command::kSolve:
        status = RunSolveCommand(request, out, err);
        break;
      case Command::kStep:
        status = RunStepCommand(request, out, err);
        break;
      case Command::kBatch:
        status = RunBatchCommand(request, out, err, terminal);
        break;
      case Command::kGenerate:
        status = RunGenerateCommand(request, out, err);
        break;
      case Command::kRate:
        status = RunRateCommand(request, out, err);
        break;
      case Command::kLesson:
        status = RunLessonCommand(request, out, err);
        break;
    }
  }
  out.flush();
  if (!out) {
    err << kProgramName << ": cannot write the output\n";
    return kExitError;
  }
  return status;
}

}  // namespace morva::cli
