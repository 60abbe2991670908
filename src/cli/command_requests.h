#pragma once

// What each command of morva-cli takes, read from its command line once, in one place
// (command_table.cpp): every value as its type, checked, with the command's defaults.

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/command_line.h"
#include "rating/generator.h"

namespace morva::cli {

/// `morva-cli solve`.
struct SolveRequest {
  FileOrStream file;
  std::vector<CellPosition> history;  ///< --history, each in the order given
  bool json = false;
  bool records = false;   ///< with json: the records behind each log line
  bool advanced = false;  ///< --techniques advanced: the advanced stage is on
};

/// `morva-cli step`.
struct StepRequest {
  FileOrStream file;
  bool untilAnswer = false;  ///< each step goes on to the next new answer
  int steps = 1000;          ///< at most this many steps
  bool json = false;
  bool records = false;
  bool advanced = false;
};

/// `morva-cli hint`.
struct HintRequest {
  FileOrStream file;
  bool untilAnswer = false;  ///< the steps, and the hinted one, go on to a new answer
  int steps = 0;             ///< taken before the hint
  bool json = false;
  bool advanced = false;
};

/// `morva-cli why`.
struct WhyRequest {
  FileOrStream file;
  std::optional<CellPosition> cell;  ///< required: the check refuses a request without one
  std::optional<int> digit;          ///< 1 to 9; none asks about the cell's answer
  /// The board after the first pass and this many steps; none: after SOLVE PUZZLE, or after
  /// 1000 steps with untilAnswer.
  std::optional<int> steps;
  bool untilAnswer = false;
  bool json = false;
  bool advanced = false;
};

/// `morva-cli batch`.
struct BatchRequest {
  FileOrStream file;
  int jobs = DefaultJobs();
  bool json = false;
  bool records = false;
  bool quiet = false;  ///< neither the progress bar nor the summary
  bool advanced = false;
};

/// `morva-cli generate` (each puzzle is then made from a ::morva::GenerateRequest).
struct GenerateRequest {
  std::optional<Level> level;  ///< --level as given; see PuzzleLevel()
  Symmetry symmetry = Symmetry::kNone;
  long count = 1;
  std::optional<std::uint64_t> seed;  ///< none: a random one, told on standard error
  /// How long to look for one puzzle before giving up.
  std::chrono::duration<double> timeLimit{60};
  int jobs = DefaultJobs();
  bool advanced = false;     ///< --techniques advanced
  std::optional<int> needs;  ///< an advanced family (model/advanced_texts.h) each puzzle needs

  /// The level of the new puzzles: the one asked for, else advanced for --needs, else medium.
  Level PuzzleLevel() const {
    if (level) return *level;
    return needs ? Level::kAdvanced : Level::kMedium;
  }
  /// The advanced stage rates the puzzles when asked for, and always for --needs.
  bool AdvancedStage() const { return advanced || needs.has_value(); }
};

/// `morva-cli rate`.
struct RateRequest {
  FileOrStream file;
  int jobs = DefaultJobs();
  bool json = false;
  bool quiet = false;  ///< no summary
  bool advanced = false;
};

/// `morva-cli lesson` (the page is then made from a lesson::LessonRequest).
struct LessonRequest {
  FileOrStream file;
  FileOrStream output = FileOrStream::Named("-");  ///< --output; standard output unless given
  bool untilAnswer = false;
  int steps = 1000;
  bool advanced = false;
};

}  // namespace morva::cli
