#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>

namespace morva::cli {

/// A one-line progress display for a batch, redrawn in place on a terminal at most ten
/// times a second. Silent unless enabled: a batch whose stderr is a file or a pipe gets no
/// bar, so logs stay clean.
class ProgressBar {
 public:
  /// `total` is the number of puzzles when known beforehand (a regular file).
  ProgressBar(std::ostream& terminal, bool enabled, std::optional<long> total);

  /// Reports `done` puzzles finished; draws only when the last drawing is old enough.
  void Update(long done);
  /// Removes the bar so that other text can be written to the terminal.
  void Clear();

  /// The text drawn for `done` puzzles after `seconds`, without the carriage return.
  static std::string Render(long done, std::optional<long> total, double seconds);

 private:
  std::ostream& terminal_;
  bool enabled_;
  std::optional<long> total_;
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastDrawn_;
  bool shown_ = false;
};

}  // namespace morva::cli
