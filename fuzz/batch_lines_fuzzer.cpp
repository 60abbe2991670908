// Arbitrary bytes as a batch or rate input, read by the line reader through a buffer of 1 to
// 64 bytes (chosen by the first byte) so that lines, CRs and LFs fall across the edges of
// many reads. What it yields must be what a plain split of the whole input at LF gives: one
// puzzle for every line that is neither empty (a lone CR included) nor starts with '#', with
// the line's number and the digits of its first 256 bytes.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "cli/batch_input.h"
#include "file/puzzle_file.h"

namespace {

[[noreturn]] void Fail(long line, const char* what) {
  std::fprintf(stderr, "batch line reader, line %ld: %s\n", line, what);
  std::abort();
}

struct Expected {
  long lineNumber = 0;
  morva::GridDigits digits{};
  int squaresRead = 0;
};

std::vector<Expected> SplitPlainly(std::string_view input) {
  std::vector<Expected> puzzles;
  long number = 0;
  while (!input.empty()) {
    const std::size_t lf = input.find('\n');
    std::string_view line = input.substr(0, lf);
    input.remove_prefix(lf == std::string_view::npos ? input.size() : lf + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    Expected puzzle;
    puzzle.lineNumber = number;
    puzzle.digits = morva::ParsePuzzleText(line.data(), line.size(), &puzzle.squaresRead);
    puzzles.push_back(puzzle);
  }
  return puzzles;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t bufferSize = 1 + data[0] % 64;
  // A copy of exactly the input, so that a read past it is a sanitizer report.
  std::vector<char> bytes(data + 1, data + size);
  const std::string_view input(bytes.data(), bytes.size());
  const std::vector<Expected> expected = SplitPlainly(input);

  // fmemopen refuses an empty buffer; /dev/null is the same empty input.
  std::FILE* file =
      bytes.empty() ? std::fopen("/dev/null", "rb") : fmemopen(bytes.data(), bytes.size(), "rb");
  if (file == nullptr) std::abort();
  morva::cli::BatchLineReader reader(file, bufferSize);
  morva::cli::BatchPuzzle puzzle;
  std::size_t at = 0;
  while (reader.Next(puzzle)) {
    if (at == expected.size()) Fail(puzzle.lineNumber, "a puzzle past the last line");
    const Expected& want = expected[at++];
    if (puzzle.lineNumber != want.lineNumber) Fail(puzzle.lineNumber, "another line number");
    if (puzzle.digits != want.digits) Fail(puzzle.lineNumber, "other digits");
    if (puzzle.squaresRead != want.squaresRead) Fail(puzzle.lineNumber, "another square count");
  }
  if (!reader.error().empty()) Fail(-1, "a read error from memory");
  if (at != expected.size()) Fail(expected[at].lineNumber, "a line was not read");
  std::fclose(file);
  return 0;
}
