#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "file/puzzle_file.h"

namespace morva::cli {

/// One puzzle line of a batch: where it stood and what its first 256 bytes hold.
struct BatchPuzzle {
  long lineNumber = 0;  ///< 1-based, counting every line of the input
  GridDigits digits{};
  int squaresRead = 0;
};

/// Reads a batch input one puzzle line at a time. Lines end at LF; a CR just before the LF
/// is not part of the line. Empty lines and lines starting with '#' are skipped. Only the
/// first 256 bytes of a line are kept, so a huge line costs no memory.
class BatchLineReader {
 public:
  /// Reads from `input`, which stays open and owned by the caller, `bufferSize` bytes at a
  /// time (a small buffer lets a test put a line across many reads).
  explicit BatchLineReader(std::FILE* input, std::size_t bufferSize = kDefaultBufferSize);

  static constexpr std::size_t kDefaultBufferSize = 1 << 16;

  /// The next puzzle line; false at the end of the input or on a read error.
  bool Next(BatchPuzzle& puzzle);

  /// Why reading stopped early (the system's text), empty at a clean end of the input.
  const std::string& error() const { return error_; }

 private:
  bool FillBuffer();

  std::FILE* input_;
  std::vector<char> buffer_;
  std::size_t position_ = 0;
  std::size_t filled_ = 0;
  bool atEnd_ = false;
  long lineNumber_ = 0;
  std::string error_;
};

}  // namespace morva::cli
