#include "cli/batch_runner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "cli/json_output.h"
#include "cli/messages.h"
#include "cli/ordered_work.h"
#include "cli/text_output.h"
#include "model/rule_check.h"

namespace morva::cli {

namespace {

// The threads take puzzles a chunk at a time and hand back a chunk's lines as one text: a
// puzzle takes about 0.1 ms, and handing over each alone (a lock, a wake-up each way) made
// the reading and writing thread the limit at about a dozen threads.
constexpr std::size_t kChunkSize = 8;
// Chunks in flight per job: enough that no thread runs dry while the oldest chunk, the
// next to be written, holds a slow puzzle (with three, the threads waited for work most of
// the time on a busy machine), few enough that a batch of any length needs the same memory.
constexpr std::size_t kChunksPerJob = 6;

// A chunk's puzzles as read, a byte a digit: the window of chunks waiting for their turn
// holds a third of the memory whole BatchPuzzles would.
struct PuzzleChunk {
  std::array<long, kChunkSize> lineNumbers{};
  std::array<std::array<std::uint8_t, 81>, kChunkSize> digits{};
  std::size_t count = 0;

  void Add(const BatchPuzzle& puzzle) {
    lineNumbers[count] = puzzle.lineNumber;
    for (std::size_t i = 0; i < 81; ++i) {
      digits[count][i] = static_cast<std::uint8_t>(puzzle.digits[i]);
    }
    ++count;
  }
  BatchPuzzle Puzzle(std::size_t n) const {
    BatchPuzzle puzzle;
    puzzle.lineNumber = lineNumbers[n];
    for (std::size_t i = 0; i < 81; ++i) puzzle.digits[i] = digits[n][i];
    puzzle.squaresRead = 81;  // a short line was warned of as it was read
    return puzzle;
  }
};

// A chunk's lines, each with its line end, and what became of its puzzles.
struct ChunkLines {
  std::string text;
  long puzzles = 0;
  long solved = 0;
  long invalid = 0;
};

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
  // The text line shows no log: a puzzle's memory and time go to the solving alone.
  board.keepLog = json;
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
  OrderedWork<PuzzleChunk, ChunkLines> run(
      options.jobs, kChunksPerJob * static_cast<std::size_t>(options.jobs),
      [options](const PuzzleChunk& chunk) {
        ChunkLines lines;
        for (std::size_t i = 0; i < chunk.count; ++i) {
          const BatchLine line =
              SolveBatchPuzzle(chunk.Puzzle(i), options.json, options.records, options.advanced);
          lines.text.append(line.text);
          lines.text.push_back('\n');
          if (line.solved) ++lines.solved;
          if (line.invalid) ++lines.invalid;
        }
        lines.puzzles = static_cast<long>(chunk.count);
        return lines;
      });
  run.Run(
      [&]() -> std::optional<PuzzleChunk> {
        PuzzleChunk chunk;
        BatchPuzzle puzzle;
        while (chunk.count < kChunkSize && reader.Next(puzzle)) {
          WarnIfShort(puzzle, err, progress);
          chunk.Add(puzzle);
        }
        if (chunk.count == 0) return std::nullopt;
        return chunk;
      },
      [&](ChunkLines& lines) {
        out << lines.text;
        totals.puzzles += lines.puzzles;
        totals.solved += lines.solved;
        totals.invalid += lines.invalid;
        if (!out) totals.outputFailed = true;
        progress.Update(totals.puzzles);
        return !totals.outputFailed;
      });
  return totals;
}

}  // namespace morva::cli
