// morva-rating-bench: Google Benchmark figures for the rating, the exact solver and the
// generator, on one core.
//
//   morva-rating-bench [--benchmark_filter=REGEX] [benchmark options]
//
// BM_RateSet rates every puzzle of a shared set once (MORVA_PUZZLES, else the configured
// folder) and reports puzzles per second. BM_Generate makes puzzles of one level from seeds
// 0, 1, 2, ... and reports, besides the mean, the median and 99th percentile of the time
// for one puzzle (counters median_ms and p99_ms).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "rating/generator.h"

namespace {

using namespace morva;

std::filesystem::path PuzzlesDir() {
  if (const char* dir = std::getenv("MORVA_PUZZLES")) return dir;
  return MORVA_PUZZLES_DIR;
}

std::vector<GridDigits> ReadSet(const std::string& name) {
  std::vector<GridDigits> puzzles;
  std::ifstream file(PuzzlesDir() / name);
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    puzzles.push_back(ParsePuzzleText(line.data(), line.size()));
  }
  return puzzles;
}

void BM_RateSet(benchmark::State& state, const std::string& name) {
  const std::vector<GridDigits> puzzles = ReadSet(name);
  if (puzzles.empty()) {
    state.SkipWithError(("no puzzle set " + name).c_str());
    return;
  }
  for (auto _ : state) {
    for (const GridDigits& puzzle : puzzles) benchmark::DoNotOptimize(RatePuzzle(puzzle));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
}

void BM_CountSolutions(benchmark::State& state, const std::string& name) {
  const std::vector<GridDigits> puzzles = ReadSet(name);
  if (puzzles.empty()) {
    state.SkipWithError(("no puzzle set " + name).c_str());
    return;
  }
  for (auto _ : state) {
    for (const GridDigits& puzzle : puzzles) benchmark::DoNotOptimize(CountSolutions(puzzle, 2));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(puzzles.size()));
}

void BM_Generate(benchmark::State& state) {
  const Level level = static_cast<Level>(state.range(0));
  std::vector<double> times;
  std::uint64_t seed = 0;
  int failed = 0;
  for (auto _ : state) {
    GenerateRequest request;
    request.level = level;
    request.seed = PuzzleSeed(2026, seed++);
    const auto start = std::chrono::steady_clock::now();
    const std::optional<GeneratedPuzzle> made = GeneratePuzzle(request);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    if (!made) ++failed;
    benchmark::DoNotOptimize(made);
  }
  std::sort(times.begin(), times.end());
  const auto at = [&times](double fraction) {
    return times[std::min(times.size() - 1, static_cast<std::size_t>(fraction * times.size()))];
  };
  state.SetLabel(std::string(LevelName(level)));
  state.counters["median_ms"] = at(0.5);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = times.back();
  state.counters["failed"] = failed;
}

}  // namespace

BENCHMARK_CAPTURE(BM_RateSet, diabolical, std::string("diabolical.txt"))
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_RateSet, top95, std::string("top95.txt"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CountSolutions, diabolical, std::string("diabolical.txt"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Generate)
    ->DenseRange(0, kLevelCount - 1)
    ->Iterations(1000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
