/*
 * Runs the solve, step and batch commands and turns their outcome into an exit status. Solve and
 * step both take their givens through ReadPuzzle, run a flow over a board, and print either text
 * or one JSON object. Batch leaves the solving to RunBatch; it opens the input itself, sets up the
 * progress bar and reports the totals. RunCli wraps the whole and checks the output stream last,
 * because a write may fail only when buffered text is flushed.
 */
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
#include "cli/json_output.h"
#include "cli/lesson_command.h"
#include "cli/line_output.h"
#include "cli/messages.h"
#include "cli/progress_bar.h"
#include "cli/text_output.h"
#include "flow/puzzle_flow.h"
#include "flow/tutor.h"
#include "model/rule_check.h"

namespace morva::cli {

// Both branches fill digits and report.squaresRead, so the checks after them serve either source.
// Only a failed read returns false; after short or clashing givens the caller goes on.
bool ReadPuzzle(const FileOrStream& input, GridDigits& digits, std::ostream& err,
                std::optional<RuleClash>* clash) {
  PuzzleFileReport report;
  if (input.standardStream) {
    // Straight from the descriptor, not through stdio, whose buffer would take 4,096 bytes
    // of a pipe that others read after us: only the 256 that count are taken.
    char buffer[kPuzzleReadLimit];
    std::size_t got = 0;
    // A pipe may hand over fewer bytes than asked, for example 100 and then 156, so reading goes
    // on until the buffer is full or read returns 0 at the end of input.
    while (got < sizeof buffer) {
      const ssize_t n = ::read(STDIN_FILENO, buffer + got, sizeof buffer - got);
      // A signal can interrupt the read before any byte arrives; that is no failure, and the same
      // read is tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        err << CannotReadMessage(InputName(input), std::generic_category().message(errno)) << '\n';
        return false;
      }
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    digits = ParsePuzzleText(buffer, got, &report.squaresRead);
  } else if (!ReadPuzzleFile(input.path, digits, &report)) {
    err << CannotReadMessage(InputName(input), report.error) << '\n';
    return false;
  }
  if (report.squaresRead < 81)
    err << ShortPuzzleWarning(InputName(input), report.squaresRead) << '\n';
  // Told once; the puzzle is still solved as far as it goes, and never called solved.
  const std::optional<RuleClash> found = FindFirstClash(digits);
  if (found) err << BrokenRulesMessage(InputName(input), *found) << '\n';
  if (clash != nullptr) *clash = found;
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
  // Standard input may be redirected with its offset past the start, so the position is kept and
  // restored instead of seeking to 0.
  const long start = std::ftell(input);
  if (start < 0) return std::nullopt;
  long total = 0;
  {
    // Counting with the reader that the run itself uses makes the total follow the same rules for
    // what is a puzzle line.
    BatchLineReader counter(input);
    BatchPuzzle ignored;
    while (counter.Next(ignored)) ++total;
  }
  // Counting ran to the end of the file; the end and error flags must go before the real reader
  // uses the same stream.
  std::clearerr(input);
  if (std::fseek(input, start, SEEK_SET) != 0) return std::nullopt;
  return total;
}

// Unsolved is what remains after the other two counts: 10 puzzles with 7 solved and 1 invalid give
// 2 unsolved. This holds only while no puzzle is counted as both solved and invalid.
std::string BatchSummary(const BatchTotals& totals, double seconds) {
  return std::string(kProgramName) + ": " + PuzzleCount(totals.puzzles) + ", " +
         std::to_string(totals.solved) + " solved, " +
         std::to_string(totals.puzzles - totals.solved - totals.invalid) + " unsolved, " +
         std::to_string(totals.invalid) + " invalid" + TimingAndRate(totals.puzzles, seconds);
}

}  // namespace

int RunSolveCommand(const SolveRequest& request, const CommandContext& context) {
  std::ostream& out = context.out;
  GridDigits givens{};
  std::optional<RuleClash> clash;
  if (!ReadPuzzle(request.file, givens, context.err, &clash)) return kExitError;
  JsonExtras extras;
  if (clash) extras.invalid = DescribeClash(*clash);
  extras.records = request.records;
  Board board;
  board.advancedStage = request.advanced;
  const SolveOutcome outcome = RunSolveFlow(board, givens);
  if (request.json) {
    std::string json;
    AppendSolveJson(json, board, givens, outcome, extras);
    out << json << '\n';
  } else {
    std::string buffer;
    ForEachLogRecord(board, [&](const Record& record) { WriteRecordLine(out, record, buffer); });
    out << '\n';
    WriteGrid(out, board);
    out << '\n' << (outcome.solved ? kPuzzleSolved : kUnableToSolve) << '\n';
    // The requested histories matter only for text output; the JSON object carries those of all 81
    // cells.
    for (const CellPosition& cell : request.history) {
      out << '\n';
      WriteCellHistory(out, board, cell.row, cell.column);
    }
  }
  return outcome.solved ? kExitSolved : kExitUnsolved;
}

int RunStepCommand(const StepRequest& request, const CommandContext& context) {
  std::ostream& out = context.out;
  GridDigits givens{};
  std::optional<RuleClash> clash;
  if (!ReadPuzzle(request.file, givens, context.err, &clash)) return kExitError;
  JsonExtras extras;
  if (clash) extras.invalid = DescribeClash(*clash);
  extras.records = request.records;
  Tutor tutor;
  tutor.SetAdvancedStage(request.advanced);
  const StepOutcome outcome = RunStepFlow(tutor, givens, request.untilAnswer, request.steps);
  const Board& board = tutor.GetBoard();
  if (request.json) {
    std::string json;
    AppendStepJson(json, board, givens, outcome, extras);
    out << json << '\n';
  } else {
    WritePass(out, "Initial pass", outcome.initial);
    for (std::size_t n = 0; n < outcome.steps.size(); ++n) {
      out << '\n';
      WritePass(out, "Step " + std::to_string(n + 1), outcome.steps[n]);
    }
    out << '\n';
    WriteGrid(out, board);
  }
  // Judged from the final grid: a run limited to a few steps ends as unsolved unless those steps
  // finished the puzzle.
  return IsSolvedGrid(board) ? kExitSolved : kExitUnsolved;
}

int RunBatchCommand(const BatchRequest& request, const CommandContext& context) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  // Stays empty for standard input, so only a file opened here is closed on return.
  FileHandle opened;
  std::FILE* input = stdin;
  if (!request.file.standardStream) {
    const int fd = ::open(request.file.path.c_str(), O_RDONLY | O_CLOEXEC);
    std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
    if (file == nullptr) {
      // Saved first, since the close below may change errno.
      const int error = errno;
      if (fd >= 0) ::close(fd);
      err << CannotReadMessage(InputName(request.file), std::generic_category().message(error))
          << '\n';
      return kExitError;
    }
    opened.reset(file);
    input = file;
    // A folder opens but holds no lines: refuse it before any output.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
      err << CannotReadMessage(InputName(request.file), std::generic_category().message(EISDIR))
          << '\n';
      return kExitError;
    }
  }

  const bool quiet = request.quiet;
  const bool showProgress = context.terminal.stderrIsTerminal && !quiet;
  // Counting reads the whole file once more, so it is done only when a bar will show, and before
  // the clock starts so that it does not lower the reported rate.
  const std::optional<long> total = showProgress ? CountPuzzles(input) : std::nullopt;
  ProgressBar progress(err, showProgress, total);
  const auto start = std::chrono::steady_clock::now();

  BatchLineReader reader(input);
  BatchOptions options;
  options.jobs = request.jobs;
  options.json = request.json;
  options.records = request.records;
  options.advanced = request.advanced;
  const BatchTotals totals = RunBatch(reader, options, out, err, progress);
  out.flush();

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  progress.Clear();
  // Results that were never written are no work to sum up: the failed write is told instead.
  if (totals.outputFailed || !out) return kExitError;
  if (!quiet) err << BatchSummary(totals, seconds) << '\n';

  // A read error can come after many good puzzles; their results are already out, and the status
  // still reports the failure.
  if (!reader.error().empty()) {
    err << CannotReadMessage(InputName(request.file), reader.error()) << '\n';
    return kExitError;
  }
  // Invalid puzzles count against the status too. Input without puzzles gives 0 == 0 and so counts
  // as solved.
  return totals.solved == totals.puzzles ? kExitSolved : kExitUnsolved;
}

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const Terminal& terminal) {
  const int status = ParseAndRun(argc, argv, CommandTable(), CommandContext{out, err, terminal});
  out.flush();
  // Other stream buffers give a null pointer here and are judged by the stream state alone. A
  // failed Finish is turned into badbit, so that both kinds end in the one check below.
  auto* lines = dynamic_cast<LineOutput*>(out.rdbuf());
  if (lines != nullptr && !lines->Finish()) out.setstate(std::ios::badbit);
  if (!out) {
    err << kProgramName << ": cannot write the output";
    if (lines != nullptr && lines->error() != 0) {
      err << ": " << std::generic_category().message(lines->error());
    }
    err << '\n';
    return kExitError;
  }
  return status;
}

}  // namespace morva::cli
