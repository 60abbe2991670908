#pragma once

#include <ostream>
#include <string>

#include "cli/batch_input.h"
#include "cli/progress_bar.h"

namespace morva::cli {

struct BatchOptions {
  int jobs = 1;           ///< threads solving puzzles; each puzzle gets a board of its own
  bool json = false;      ///< one solve object a line instead of the text line
  bool records = false;   ///< with json: the records behind the log lines too (--records)
  bool advanced = false;  ///< the advanced stage is on (--techniques advanced)
};

struct BatchTotals {
  long puzzles = 0;
  long solved = 0;
  long invalid = 0;           ///< givens that break the rules; neither solved nor counted unsolved
  bool outputFailed = false;  ///< stdout refused a write; the batch stopped there
};

/// The line a puzzle contributes to the batch output (without line end), and what became
/// of it.
struct BatchLine {
  std::string text;
  bool solved = false;
  bool invalid = false;
};
BatchLine SolveBatchPuzzle(const BatchPuzzle& puzzle, bool json, bool records = false,
                           bool advanced = false);

/// Runs every puzzle line of `reader` through the solve flow and writes one line per puzzle
/// to `out`, in input order whatever the number of jobs. Warnings about short puzzles go to
/// `err` as the lines are read. Memory stays bounded: at most a small window of puzzles per
/// job is in flight or waiting for its turn to be written.
BatchTotals RunBatch(BatchLineReader& reader, const BatchOptions& options, std::ostream& out,
                     std::ostream& err, ProgressBar& progress);

}  // namespace morva::cli
