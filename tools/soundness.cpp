// morva-soundness: runs the solver over whole puzzle sets and checks every answer it places
// against the puzzle's unique solution, found by an independent backtracking search.
//
//   morva-soundness [--jobs N] SET.txt...
//
// Each puzzle (one 81-character line; empty and '#' lines skipped) is read as a puzzle file
// would be, entered with "Read from File" and given the first pass, then taken three ways on
// three fresh boards: SolveAll; SINGLE STEP again and again; SOLVE CELL STEP again and again,
// each until a step changes no cell. After every call each known answer is compared with the
// solution. Prints one line per set and a total; exit status 0 when no answer was wrong and
// every run ended, 1 otherwise, 2 for bad arguments or an unreadable set.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "model/board.h"
#include "rating/elimination_check.h"
#include "solver/solve.h"
#include "support/backtracking_solver.h"

namespace {

using morva::Board;

enum Way { kSolveAll, kSingleSteps, kAnswerSteps, kWays };
constexpr const char* kWayNames[kWays] = {"SolveAll", "single steps", "until-answer steps"};

// More steps than any puzzle can need (each step that changes something removes at least one
// of the 729 candidates); reaching it means a step sequence that does not end.
constexpr int kStepLimit = 1000;

struct WayResult {
  bool solved = false;  // all 81 answers known at the end
  int placed = 0;       // answers known at the end beyond the givens
  int wrong = 0;        // known answers that differ from the solution
  bool ended = true;
  int firstWrongCell = -1;
};

struct PuzzleResult {
  bool unique = false;  // a unique solution exists, so the answers could be checked
  WayResult ways[kWays];
};

// Counts the known answers that differ from the solution; remembers the first such cell.
int CountWrong(const Board& board, const std::string& solution, int& firstWrong) {
  int wrong = 0;
  for (int i = 0; i < 81; ++i) {
    const int answer = board.AnswerAt(i);
    if (answer != 0 && answer != solution[static_cast<std::size_t>(i)] - '0') {
      if (firstWrong < 0) firstWrong = i;
      ++wrong;
    }
  }
  return wrong;
}

// --techniques advanced: every board tries the advanced stage.
bool advancedStage = false;

WayResult Run(Way way, const morva::GridDigits& digits, int givens, const std::string& solution) {
  WayResult result;
  Board board;
  board.advancedStage = advancedStage;
  morva::LoadPuzzleIntoBoard(board, digits);
  std::vector<int> changed;
  morva::InitialPass(board, changed);
  // Answers are never taken back outside a trial, so the most wrong answers seen after any
  // call is the number the run placed wrongly.
  auto check = [&] {
    result.wrong = std::max(result.wrong, CountWrong(board, solution, result.firstWrongCell));
  };
  check();
  if (way == kSolveAll) {
    morva::SolveAll(board);
    check();
  } else {
    result.ended = false;
    for (int step = 0; step < kStepLimit; ++step) {
      morva::SolveStep(board, changed, way == kAnswerSteps);
      check();
      if (changed.empty()) {
        result.ended = true;
        break;
      }
    }
  }
  result.solved = board.CountKnown() == 81;
  result.placed = board.CountKnown() - givens;
  return result;
}

PuzzleResult Check(const std::string& line) {
  PuzzleResult result;
  const morva::GridDigits digits = morva::ParsePuzzleText(line.data(), line.size());
  std::string givensText;
  int givens = 0;
  for (int d : digits) {
    givensText += d == 0 ? '.' : static_cast<char>('0' + d);
    givens += d != 0 ? 1 : 0;
  }
  const morva::testing::BacktrackingResult search = morva::testing::SolveByBacktracking(givensText);
  if (!search.unique) return result;
  result.unique = true;
  for (int way = 0; way < kWays; ++way)
    result.ways[way] = Run(static_cast<Way>(way), digits, givens, search.solution);
  return result;
}

struct SetCounts {
  long puzzles = 0;
  long unique = 0;
  long solved[kWays] = {};
  long placed[kWays] = {};
  long wrong[kWays] = {};
  long notEnded[kWays] = {};

  void Add(const SetCounts& other) {
    puzzles += other.puzzles;
    unique += other.unique;
    for (int w = 0; w < kWays; ++w) {
      solved[w] += other.solved[w];
      placed[w] += other.placed[w];
      wrong[w] += other.wrong[w];
      notEnded[w] += other.notEnded[w];
    }
  }
};

void PrintRow(const char* name, const SetCounts& c) {
  std::printf("| %-23s | %7ld | %7ld |", name, c.puzzles, c.unique);
  for (int w = 0; w < kWays; ++w)
    std::printf(" %7ld | %8ld | %5ld |", c.solved[w], c.placed[w], c.wrong[w]);
  std::printf("\n");
}

void PrintHeader() {
  std::printf("| %-23s | %7s | %7s |", "set", "puzzles", "unique");
  for (const char* way : kWayNames) std::printf(" %s: solved | answers | wrong |", way);
  std::printf("\n|---|---:|---:|");
  for (int w = 0; w < kWays; ++w) std::printf("---:|---:|---:|");
  std::printf("\n");
}

// Reads the puzzle lines of a set; false when the file cannot be read.
bool ReadSet(const std::filesystem::path& path, std::vector<std::string>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line.substr(0, morva::kPuzzleReadLimit));
  }
  return !in.bad();
}

SetCounts CheckSet(const std::string& name, const std::vector<std::string>& lines, int jobs) {
  std::vector<PuzzleResult> results(lines.size());
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) {
    workers.emplace_back([&] {
      for (std::size_t i = next++; i < lines.size(); i = next++) results[i] = Check(lines[i]);
    });
  }
  for (std::thread& t : workers) t.join();

  SetCounts counts;
  for (std::size_t i = 0; i < results.size(); ++i) {
    const PuzzleResult& r = results[i];
    ++counts.puzzles;
    if (!r.unique) {
      std::fprintf(stderr, "%s:%zu: no unique solution, not checked: %s\n", name.c_str(), i + 1,
                   lines[i].c_str());
      continue;
    }
    ++counts.unique;
    for (int w = 0; w < kWays; ++w) {
      const WayResult& way = r.ways[w];
      counts.solved[w] += way.solved ? 1 : 0;
      counts.placed[w] += way.placed;
      counts.wrong[w] += way.wrong;
      if (!way.ended) {
        ++counts.notEnded[w];
        std::fprintf(stderr, "%s:%zu: %s did not end within %d steps: %s\n", name.c_str(), i + 1,
                     kWayNames[w], kStepLimit, lines[i].c_str());
      }
      if (way.wrong != 0) {
        std::fprintf(stderr, "%s:%zu: %s placed %d wrong answers, first in row %d column %d: %s\n",
                     name.c_str(), i + 1, kWayNames[w], way.wrong, way.firstWrongCell / 9 + 1,
                     way.firstWrongCell % 9 + 1, lines[i].c_str());
      }
    }
  }
  return counts;
}

int Usage() {
  std::fprintf(stderr,
               "usage: morva-soundness [--jobs N] [--techniques basic|advanced] SET.txt...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::vector<std::filesystem::path> sets;
  for (int a = 1; a < argc; ++a) {
    const std::string arg = argv[a];
    if (arg == "--jobs" && a + 1 < argc) {
      jobs = std::atoi(argv[++a]);
      if (jobs < 1) return Usage();
    } else if (arg == "--techniques" && a + 1 < argc) {
      const std::string set = argv[++a];
      if (set != "basic" && set != "advanced") return Usage();
      advancedStage = set == "advanced";
      // Every elimination of the stage is also checked against the solution on the spot.
      if (advancedStage) morva::CheckEliminationsAgainstSolution();
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      sets.emplace_back(arg);
    }
  }
  if (sets.empty()) return Usage();

  PrintHeader();
  SetCounts total;
  for (const std::filesystem::path& set : sets) {
    std::vector<std::string> lines;
    if (!ReadSet(set, lines)) {
      std::fprintf(stderr, "morva-soundness: cannot read '%s'\n", set.c_str());
      return 2;
    }
    const SetCounts counts = CheckSet(set.filename().string(), lines, jobs);
    PrintRow(set.filename().c_str(), counts);
    std::fflush(stdout);
    total.Add(counts);
  }
  PrintRow("all sets", total);

  long wrong = 0;
  long notEnded = 0;
  for (int w = 0; w < kWays; ++w) {
    wrong += total.wrong[w];
    notEnded += total.notEnded[w];
  }
  std::printf(
      "\nwrong answers: %ld; runs that did not end: %ld; puzzles without a unique "
      "solution: %ld\n",
      wrong, notEnded, total.puzzles - total.unique);
  return wrong == 0 && notEnded == 0 ? 0 : 1;
}
