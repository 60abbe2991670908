// morva-tutor-bench: Google Benchmark figures for Undo and Redo, on the heaviest puzzle of
// top95 (MORVA_PUZZLES, else the configured folder): the one whose stepping session (as
// BM_StepToEndAndUndo/0 steps) writes the most texts; counter `line` names it.
//
//   morva-tutor-bench [--benchmark_filter=REGEX] [benchmark options]
//
// BM_StepToEndAndUndo/0 steps that puzzle to its end as a learner would, SINGLE STEP and,
// whenever it finds nothing, SOLVE CELL STEP (with its trial), until neither changes
// anything; /1 steps with SOLVE CELL STEP alone. Then it undoes every step back to the puzzle as
// entered and redoes them all. Counters: the steps, the heap the undo history holds at the end of
// the steps (history_MB, as the tutor counts it) and the heap in use beyond the entered puzzle's,
// measured by the allocator at the end of the steps and again after undoing to the start
// (heap_end_MB, heap_undone_MB); the mean and the longest single Undo and Redo (undo_mean_ms,
// undo_max_ms, redo_mean_ms, redo_max_ms). BM_SolvePuzzleUndo does SOLVE PUZZLE on the entered
// puzzle and undoes and redoes it: the largest single record.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/tutor.h"

namespace {

using namespace morva;
using Clock = std::chrono::steady_clock;

std::filesystem::path PuzzlesDir() {
  if (const char* dir = std::getenv("MORVA_PUZZLES")) return dir;
  return MORVA_PUZZLES_DIR;
}

double HeapMB() { return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0); }

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

/// Steps to the end: SOLVE CELL STEP alone (`cellSteps`), or SINGLE STEP with SOLVE CELL
/// STEP whenever it finds nothing, until no step changes a cell. The number of steps and
/// the texts they wrote.
std::pair<int, std::size_t> StepToEnd(Tutor& tutor, bool cellSteps) {
  int steps = 0;
  std::size_t texts = 0;
  for (;;) {
    PassRecord step = cellSteps ? tutor.SolveCellStep() : tutor.SingleStep();
    ++steps;
    texts += step.records.size();
    if (step.changed.empty() && !cellSteps) {
      step = tutor.SolveCellStep();
      ++steps;
      texts += step.records.size();
    }
    if (step.changed.empty()) return {steps, texts};
  }
}

/// The top95 puzzle whose stepping session writes the most texts, and its line; empty when
/// the set is absent.
int heaviestLine = 0;
const std::vector<GridDigits>& Heaviest() {
  static const std::vector<GridDigits> heaviest = [] {
    std::vector<GridDigits> found;
    std::ifstream file(PuzzlesDir() / "top95.txt");
    std::size_t most = 0;
    int number = 0;
    for (std::string line; std::getline(file, line);) {
      ++number;
      if (line.empty() || line[0] == '#') continue;
      const GridDigits givens = ParsePuzzleText(line.data(), line.size());
      Tutor tutor;
      tutor.Enter(givens);
      const std::size_t texts = StepToEnd(tutor, false).second;
      if (texts > most) {
        most = texts;
        heaviestLine = number;
        found = {givens};
      }
    }
    return found;
  }();
  return heaviest;
}

void BM_StepToEndAndUndo(benchmark::State& state) {
  if (Heaviest().empty()) {
    state.SkipWithError("top95.txt not found (set MORVA_PUZZLES)");
    return;
  }
  const bool cellSteps = state.range(0) != 0;
  state.counters["known"] = 0;
  double steps = 0, history = 0, heapEnd = 0, heapUndone = 0;
  double undoSum = 0, undoMax = 0, redoSum = 0, redoMax = 0, count = 0;
  for (auto _ : state) {
    Tutor tutor;
    tutor.Enter(Heaviest().front());
    const double entered = HeapMB();
    steps = StepToEnd(tutor, cellSteps).first;
    history = static_cast<double>(tutor.HistoryBytes()) / (1024.0 * 1024.0);
    heapEnd = HeapMB() - entered;
    // Times one Undo or Redo into a sum and a maximum.
    const auto timed = [](bool (Tutor::*operation)(), Tutor& on, double& sum, double& most) {
      const Clock::time_point start = Clock::now();
      (on.*operation)();
      const double ms = Ms(Clock::now() - start);
      sum += ms;
      most = std::max(most, ms);
    };
    for (; tutor.CanUndo(); ++count) timed(&Tutor::Undo, tutor, undoSum, undoMax);
    heapUndone = HeapMB() - entered;
    while (tutor.CanRedo()) timed(&Tutor::Redo, tutor, redoSum, redoMax);
    state.counters["known"] = tutor.GetBoard().CountKnown();
  }
  state.counters["line"] = heaviestLine;
  state.counters["steps"] = steps;
  state.counters["history_MB"] = history;
  state.counters["heap_end_MB"] = heapEnd;
  state.counters["heap_undone_MB"] = heapUndone;
  state.counters["undo_mean_ms"] = undoSum / std::max(count, 1.0);
  state.counters["undo_max_ms"] = undoMax;
  state.counters["redo_mean_ms"] = redoSum / std::max(count, 1.0);
  state.counters["redo_max_ms"] = redoMax;
}
BENCHMARK(BM_StepToEndAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SolvePuzzleUndo(benchmark::State& state) {
  if (Heaviest().empty()) {
    state.SkipWithError("top95.txt not found (set MORVA_PUZZLES)");
    return;
  }
  double undoMax = 0, redoMax = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Tutor tutor;
    tutor.Enter(Heaviest().front());
    tutor.SolvePuzzle();
    state.ResumeTiming();
    Clock::time_point start = Clock::now();
    tutor.Undo();
    undoMax = std::max(undoMax, Ms(Clock::now() - start));
    start = Clock::now();
    tutor.Redo();
    redoMax = std::max(redoMax, Ms(Clock::now() - start));
  }
  state.counters["undo_max_ms"] = undoMax;
  state.counters["redo_max_ms"] = redoMax;
}
BENCHMARK(BM_SolvePuzzleUndo)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
