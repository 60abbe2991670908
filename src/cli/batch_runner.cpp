#include "cli/batch_runner.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "cli/json_output.h"
#include "cli/messages.h"
#include "cli/text_output.h"
#include "model/rule_check.h"

namespace morva::cli {

namespace {

// Puzzles in flight per job: enough that no thread waits for a slow neighbour, few enough
// that a batch of any length needs the same memory.
constexpr long kWindowPerJob = 16;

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

BatchTotals RunInline(BatchLineReader& reader, bool json, bool records, std::ostream& out,
                      std::ostream& err,
                      ProgressBar& progress) {
  BatchTotals totals;
  BatchPuzzle puzzle;
  while (!totals.outputFailed && reader.Next(puzzle)) {
    WarnIfShort(puzzle, err, progress);
    WriteLine(SolveBatchPuzzle(puzzle, json, records), out, totals);
    progress.Update(totals.puzzles);
  }
  return totals;
}

// The reader (this thread) hands puzzles to the workers through a queue; each result goes
// into the slot of its sequence number in a ring of `window` slots, and this thread writes
// the slots in sequence order as they fill. A puzzle is only queued while its slot is free,
// that is while fewer than `window` puzzles are queued, being solved or waiting to be
// written.
class OrderedBatch {
 public:
  OrderedBatch(int jobs, bool json, bool records)
      : json_(json), records_(records), window_(kWindowPerJob * jobs), slots_(window_) {
    workers_.reserve(static_cast<std::size_t>(jobs));
    for (int j = 0; j < jobs; ++j) workers_.emplace_back([this] { Work(); });
  }

  ~OrderedBatch() {
    {
      std::lock_guard lock(mutex_);
      inputDone_ = true;
    }
    workAvailable_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }

  BatchTotals Run(BatchLineReader& reader, std::ostream& out, std::ostream& err,
                  ProgressBar& progress) {
    BatchTotals totals;
    BatchPuzzle puzzle;
    std::unique_lock lock(mutex_);
    while (!totals.outputFailed) {
      lock.unlock();
      const bool more = reader.Next(puzzle);
      if (more) WarnIfShort(puzzle, err, progress);
      lock.lock();
      if (!more) break;
      while (nextSequence_ - nextToWrite_ >= window_ && !totals.outputFailed) {
        if (!WriteReady(lock, out, totals, progress)) resultReady_.wait(lock);
      }
      queue_.emplace_back(nextSequence_++, puzzle);
      workAvailable_.notify_one();
      WriteReady(lock, out, totals, progress);
    }
    inputDone_ = true;
    workAvailable_.notify_all();
    while (nextToWrite_ < nextSequence_ && !totals.outputFailed) {
      if (!WriteReady(lock, out, totals, progress)) resultReady_.wait(lock);
    }
    return totals;
  }

 private:
  struct Slot {
    bool ready = false;
    BatchLine line;
  };

  // Writes every finished result that is next in order; the lock is released while
  // writing. False when nothing was ready.
  bool WriteReady(std::unique_lock<std::mutex>& lock, std::ostream& out, BatchTotals& totals,
                  ProgressBar& progress) {
    bool wrote = false;
    while (!totals.outputFailed && nextToWrite_ < nextSequence_) {
      Slot& slot = slots_[static_cast<std::size_t>(nextToWrite_ % window_)];
      if (!slot.ready) break;
      BatchLine line = std::move(slot.line);
      slot.ready = false;
      ++nextToWrite_;
      lock.unlock();
      WriteLine(line, out, totals);
      progress.Update(totals.puzzles);
      lock.lock();
      wrote = true;
    }
    return wrote;
  }

  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      workAvailable_.wait(lock, [this] { return !queue_.empty() || inputDone_; });
      if (queue_.empty()) return;
      auto [sequence, puzzle] = std::move(queue_.front());
      queue_.pop_front();
      lock.unlock();
      BatchLine line = SolveBatchPuzzle(puzzle, json_, records_);
      lock.lock();
      Slot& slot = slots_[static_cast<std::size_t>(sequence % window_)];
      slot.line = std::move(line);
      slot.ready = true;
      resultReady_.notify_one();
    }
  }

  const bool json_;
  const bool records_;
  const long window_;
  std::mutex mutex_;
  std::condition_variable workAvailable_;
  std::condition_variable resultReady_;
  std::deque<std::pair<long, BatchPuzzle>> queue_;
  std::vector<Slot> slots_;
  long nextSequence_ = 0;
  long nextToWrite_ = 0;
  bool inputDone_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace

BatchLine SolveBatchPuzzle(const BatchPuzzle& puzzle, bool json, bool records) {
  const std::optional<RuleClash> clash = FindFirstClash(puzzle.digits);
  Board board;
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
  if (options.jobs <= 1) return RunInline(reader, options.json, options.records, out, err, progress);
  OrderedBatch batch(options.jobs, options.json, options.records);
  return batch.Run(reader, out, err, progress);
}

}  // namespace morva::cli
