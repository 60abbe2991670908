#include "cli/batch_runner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstddef>
#include <optional>

#include "cli/json_output.h"
#include "cli/messages.h"
#include "cli/ordered_work.h"
#include "cli/text_output.h"
#include "model/rule_check.h"

namespace morva::cli {

namespace {

// Puzzles in flight per job: enough that no thread waits for a slow neighbour, few enough
// that a batch of any length needs the same memory.
constexpr std::size_t kWindowPerJob = 16;

void WarnIfShort(const BatchPuzzle& puzzle, std::ostream& err, ProgressBar& progress) {
  if (puzzle.squaresRead >= 81) return;
  progress.Clear();
  err << ShortPuzzleWarning("line " + std::to_string(puzzle.lineNumber), puzzle.squaresRead)
      << '\n';
}

void WriteLine(const BatchLine& line, std::ostream& out, BatchTotals& totals) {
  out << line.text << '\n';
  ++totals.puzzles;
  if (line.solved) ++totals.solved;
  if (line.invalid) ++totals.invalid;
  if (!out) totals.outputFailed = true;
}

BatchTotals RunInline(BatchLineReader& reader, const BatchOptions& options, std::ostream& out,
                      std::ostream& err, ProgressBar& progress) {
  BatchTotals totals;
  BatchPuzzle puzzle;
  while (!totals.outputFailed && reader.Next(puzzle)) {
    WarnIfShort(puzzle, err, progress);
    WriteLine(SolveBatchPuzzle(puzzle, options.json, options.records, options.advanced), out,
              totals);
    progress.Update(totals.puzzles);
  }
  return totals;
}

}  // namespace

BatchLine SolveBatchPuzzle(const BatchPuzzle& puzzle, bool json, bool records, bool advanced) {
  const std::optional<RuleClash> clash = FindFirstClash(puzzle.digits);
  // One board a thread, made new for each puzzle: building one costs more than resetting it,
  // and its cells' and log's memory is reused.
  thread_local Board board;
  board.Reset();
  board.advancedStage = advanced;
  const SolveOutcome outcome = RunSolveFlow(board, puzzle.digits);
  BatchLine line;
  line.solved = outcome.solved;
  line.invalid = clash.has_value();
  if (json) {
    JsonExtras extras;
    extras.line = puzzle.lineNumber;
    extras.records = records;
    if (clash) extras.invalid = DescribeClash(*clash);
    AppendSolveJson(line.text, board, puzzle.digits, outcome, extras);
  } else {
    line.text = BatchTextLine(puzzle.lineNumber, board, outcome.solved, clash);
  }
  return line;
}

BatchTotals RunBatch(BatchLineReader& reader, const BatchOptions& options, std::ostream& out,
                     std::ostream& err, ProgressBar& progress) {
#if defined(__GLIBC__)
  // A puzzle whose trials fill its log with thousands of texts needs far more memory than
  // most. Freed memory goes back to the system at once, so that each thread's heap shrinks
  // again after such a puzzle instead of staying at the size of the largest it has met.
  ::mallopt(M_TRIM_THRESHOLD, 0);
#endif
  if (options.jobs <= 1) return RunInline(reader, options, out, err, progress);
  BatchTotals totals;
  OrderedWork<BatchPuzzle, BatchLine> run(
      options.jobs, kWindowPerJob * static_cast<std::size_t>(options.jobs),
      [options](const BatchPuzzle& puzzle) {
        return SolveBatchPuzzle(puzzle, options.json, options.records, options.advanced);
      });
  run.Run(
      [&]() -> std::optional<BatchPuzzle> {
        BatchPuzzle puzzle;
        if (!reader.Next(puzzle)) return std::nullopt;
        WarnIfShort(puzzle, err, progress);
        return puzzle;
      },
      [&](BatchLine& line) {
        WriteLine(line, out, totals);
        progress.Update(totals.puzzles);
        return !totals.outputFailed;
      });
  return totals;
}

}  // namespace morva::cli
