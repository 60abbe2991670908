/*
 * Makes new puzzles and rates given ones, spreading the work over threads through OrderedWork.
 * Each command hands it three parts: a source that yields the next number or puzzle line until it
 * returns nothing, a job that does the search or rating, and a sink that writes results and can
 * end the run by returning false. Generation shares a stop flag with its searches, while rating
 * keeps its totals in the sink. The jobs print nothing themselves; their results carry what the
 * sink needs.
 */
#include "cli/generate_rate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <system_error>

#include "cli/batch_input.h"
#include "cli/messages.h"
#include "cli/ordered_work.h"
#include "model/rule_check.h"
#include "rating/generator.h"

namespace morva::cli {

namespace {

// Results in flight per job: enough that no thread waits for a slow neighbour.
constexpr std::size_t kWindowPerJob = 16;

// Squares start as '.', and only digits from 1 to 9 replace it, so an empty square or an
// out-of-range value still leaves a line of 81 characters.
std::string PuzzleLine(const GridDigits& digits) {
  std::string line(81, '.');
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] >= 1 && digits[i] <= 9) line[i] = static_cast<char>('0' + digits[i]);
  }
  return line;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// The rate command's input: a file of puzzle lines or standard input for "-". Nothing, after
// a message, when it cannot be read.
std::optional<std::unique_ptr<std::FILE, FileCloser>> OpenInput(const FileOrStream& input,
                                                                std::ostream& err) {
  // An empty pointer means standard input, which must not be closed here; std::nullopt means
  // failure. RunRateCommand tells the two apart.
  if (input.standardStream) return std::unique_ptr<std::FILE, FileCloser>();
  const int fd = ::open(input.path.c_str(), O_RDONLY | O_CLOEXEC);
  std::FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "rb");
  // Zeroed, so the folder test below is false when fstat was not reached or failed.
  struct stat info {};
  // Taken before fclose or close can overwrite it. After a successful open the value is not used
  // unless the folder test sets it to EISDIR.
  int error = errno;
  if (file != nullptr && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
  if (file == nullptr || S_ISDIR(info.st_mode)) {
    if (file != nullptr) {
      std::fclose(file);
    } else if (fd >= 0) {
      ::close(fd);
    }
    err << CannotReadMessage(InputName(input), std::generic_category().message(error)) << '\n';
    return std::nullopt;
  }
  return std::unique_ptr<std::FILE, FileCloser>(file);
}

// What breaks the rules, in a learner's words; empty for givens that do not clash.
std::string ClashText(const BatchPuzzle& puzzle, const Rating& rating) {
  // The kind alone does not name the clash, so the grid is searched again for it. Both line
  // writers leave the clash out when this text is empty.
  if (rating.kind != PuzzleKind::kClashingGivens) return {};
  const std::optional<RuleClash> clash = FindFirstClash(puzzle.digits);
  return clash ? DescribeClash(*clash) : std::string();
}

// As batch writes its lines: the input line number first.
std::string RateTextLine(const BatchPuzzle& puzzle, const Rating& rating) {
  std::string line = std::to_string(puzzle.lineNumber) + ' ' + PuzzleLine(puzzle.digits);
  line += ' ';
  line += RatingName(rating);
  if (const std::string clash = ClashText(puzzle, rating); !clash.empty()) {
    line += " (" + clash + ")";
  }
  if (rating.kind == PuzzleKind::kProper) {
    for (int t = 0; t < kTechniqueCount; ++t) {
      line += ' ';
      line += TechniqueName(t);
      line += '=';
      line += std::to_string(rating.changes[static_cast<std::size_t>(t)]);
    }
    // With the advanced stage, its families follow, in the order the stage tries them.
    for (int f = 0; rating.advancedStage && f < kAdvancedFamilyCount; ++f) {
      line += ' ';
      line += AdvancedFamilyName(f);
      line += '=';
      line += std::to_string(rating.advanced[static_cast<std::size_t>(f)]);
    }
  }
  return line;
}

// The ordered type keeps the keys in the order they are set here; the default JSON object would
// sort them by name. The clash and changes keys are absent, not empty, when they do not apply.
std::string RateJsonLine(const BatchPuzzle& puzzle, const Rating& rating) {
  nlohmann::ordered_json object;
  object["line"] = puzzle.lineNumber;
  object["puzzle"] = PuzzleLine(puzzle.digits);
  object["givens"] = rating.givens;
  object["rating"] = std::string(RatingName(rating));
  if (const std::string clash = ClashText(puzzle, rating); !clash.empty()) {
    object["clash"] = clash;
  }
  if (rating.kind == PuzzleKind::kProper) {
    nlohmann::ordered_json changes;
    for (int t = 0; t < kTechniqueCount; ++t) {
      changes[std::string(TechniqueName(t))] = rating.changes[static_cast<std::size_t>(t)];
    }
    for (int f = 0; rating.advancedStage && f < kAdvancedFamilyCount; ++f) {
      changes[std::string(AdvancedFamilyName(f))] = rating.advanced[static_cast<std::size_t>(f)];
    }
    object["changes"] = changes;
  }
  return object.dump();
}

// A job's result: the finished text to write, and the rating that RunRateCommand still needs for
// its totals.
struct RatedLine {
  std::string text;
  Rating rating;
};

// Counts of the rate summary, by level and by each kind of improper puzzle.
struct RateTotals {
  long puzzles = 0;
  std::array<long, kAllLevelCount> levels{};
  // Indexed by PuzzleKind. Proper puzzles are counted by level instead, so RateSummary starts at
  // 1.
  std::array<long, 4> kinds{};
  bool advancedStage = false;  ///< the summary names the advanced level too
};

// In the form of the batch summary: "morva-cli: 2 puzzles, 1 easy, ..., 0.003 seconds, 666.7
// puzzles per second".
std::string RateSummary(const RateTotals& totals, double seconds) {
  std::string text = std::string(kProgramName) + ": " + PuzzleCount(totals.puzzles);
  // By rank; the advanced level only when the stage was on.
  for (const Level level : {Level::kEasy, Level::kMedium, Level::kHard, Level::kAdvanced,
                            Level::kExpert, Level::kBeyond}) {
    if (level == Level::kAdvanced && !totals.advancedStage) continue;
    text += ", " + std::to_string(totals.levels[static_cast<std::size_t>(level)]) + ' ' +
            std::string(LevelName(level));
  }
  // The position of each name must match the value of its PuzzleKind, because counts and names are
  // read with the same index.
  static constexpr const char* kKinds[] = {"", "clashing givens", "no solution",
                                           "multiple solutions"};
  for (int k = 1; k < 4; ++k) {
    text += ", " + std::to_string(totals.kinds[static_cast<std::size_t>(k)]) + ' ' + kKinds[k];
  }
  return text + TimingAndRate(totals.puzzles, seconds);
}

}  // namespace

int RunGenerateCommand(const GenerateRequest& request, const CommandContext& context) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  std::uint64_t seed = 0;
  if (request.seed) {
    seed = *request.seed;
  } else {
    std::random_device device;
    // Each draw gives 32 bits: one is shifted into the upper half of the seed, the other fills the
    // lower half.
    seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    // Without it the puzzles could never be made again.
    err << kProgramName << ": seed " << seed << '\n';
  }

  const Level level = request.PuzzleLevel();
  const int needs = request.needs ? *request.needs : -1;
  // Shared by all searches and declared before the run, so that it outlives the jobs that hold its
  // address.
  std::atomic<bool> stop{false};
  struct Made {
    long number = 0;
    std::optional<GeneratedPuzzle> puzzle;
  };
  const auto work = [&](const long& n) {
    // One puzzle's search, as the rating layer takes it.
    ::morva::GenerateRequest generate;
    generate.level = level;
    generate.symmetry = request.symmetry;
    // The seed comes from the base seed and the puzzle's number, not from the thread or the
    // timing, so a puzzle does not depend on which job makes it.
    generate.seed = PuzzleSeed(seed, static_cast<std::uint64_t>(n));
    // Seconds become whole milliseconds and any rest is dropped: 2.5 gives 2500, 0.0015 gives 1.
    generate.timeLimit =
        std::chrono::milliseconds(static_cast<long>(request.timeLimit.count() * 1000));
    generate.cancel = &stop;
    generate.advancedStage = request.AdvancedStage();
    generate.needs = needs;
    return Made{n, GeneratePuzzle(generate)};
  };

  long next = 0;
  bool gaveUp = false;
  // The window grows with the jobs: 4 jobs allow 4 * 16 = 64 results in flight.
  OrderedWork<long, Made> run(request.jobs, kWindowPerJob * static_cast<std::size_t>(request.jobs),
                              work);
  run.Run(
      [&]() -> std::optional<long> {
        // Numbers run from 0, so a count of 3 hands out 0, 1 and 2; the message for a puzzle given
        // up adds 1.
        if (next >= request.count) return std::nullopt;
        return next++;
      },
      [&](Made& made) {
        if (!made.puzzle) {
          gaveUp = true;
          // Searches for later puzzles may still be running; the flag lets them end early instead
          // of using up their own time limits.
          stop = true;
          char seconds[32];
          std::snprintf(seconds, sizeof seconds, "%g", request.timeLimit.count());
          err << kProgramName << ": gave up on puzzle " << made.number + 1 << " of "
              << request.count << ": no "
              << (request.needs ? std::string(AdvancedFamilyName(*request.needs)) + " "
                                : std::string())
              << LevelName(level) << " puzzle found in " << seconds
              << " seconds (try another --seed, another --level or a longer "
              << "--time-limit)\n";
          return false;
        }
        out << PuzzleLine(made.puzzle->givens) << '\n';
        if (!out) {
          stop = true;
          return false;
        }
        return true;
      });
  // A failed write also ends the run but is not told here: RunCli finds the bad stream and returns
  // the error status.
  return gaveUp ? 1 : 0;
}

int RunRateCommand(const RateRequest& request, const CommandContext& context) {
  std::ostream& out = context.out;
  std::ostream& err = context.err;
  std::optional<std::unique_ptr<std::FILE, FileCloser>> opened = OpenInput(request.file, err);
  if (!opened) return kExitError;
  std::FILE* input = *opened ? opened->get() : stdin;
  const std::string shownName = InputName(request.file);
  const auto start = std::chrono::steady_clock::now();

  BatchLineReader reader(input);
  RateTotals totals;
  bool outputFailed = false;
  const bool json = request.json;
  const bool advanced = request.advanced;
  totals.advancedStage = advanced;
  OrderedWork<BatchPuzzle, RatedLine> run(
      request.jobs, kWindowPerJob * static_cast<std::size_t>(request.jobs),
      [json, advanced](const BatchPuzzle& puzzle) {
        RatedLine line;
        line.rating = RatePuzzle(puzzle.digits, advanced);
        line.text = json ? RateJsonLine(puzzle, line.rating) : RateTextLine(puzzle, line.rating);
        return line;
      });
  run.Run(
      [&]() -> std::optional<BatchPuzzle> {
        BatchPuzzle puzzle;
        if (!reader.Next(puzzle)) return std::nullopt;
        // A short line is warned about but still handed on to be rated.
        if (puzzle.squaresRead < 81) {
          err << ShortPuzzleWarning("line " + std::to_string(puzzle.lineNumber), puzzle.squaresRead)
              << '\n';
        }
        return puzzle;
      },
      [&](RatedLine& line) {
        out << line.text << '\n';
        ++totals.puzzles;
        // Each puzzle is counted once, by level if proper and by kind if not, so the two sets of
        // counts add up to totals.puzzles.
        if (line.rating.kind == PuzzleKind::kProper) {
          ++totals.levels[static_cast<std::size_t>(line.rating.level)];
        } else {
          ++totals.kinds[static_cast<std::size_t>(line.rating.kind)];
        }
        outputFailed = !out;
        return !outputFailed;
      });
  out.flush();
  // Lines that were never written are no work to sum up: the failed write is told instead.
  if (outputFailed || !out) return kExitError;
  if (!request.quiet) err << RateSummary(totals, SecondsSince(start)) << '\n';

  if (!reader.error().empty()) {
    err << CannotReadMessage(shownName, reader.error()) << '\n';
    return kExitError;
  }
  // Only proper puzzles have a level: 5 lines with 1 unsolvable give 4, and the status is 1. Input
  // without puzzles gives 0 == 0 and status 0.
  long leveled = 0;
  for (const long n : totals.levels) leveled += n;
  return leveled == totals.puzzles ? 0 : 1;
}

}  // namespace morva::cli
