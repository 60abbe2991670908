// Arbitrary bytes as the contents of a puzzle file: the parser must never read outside the
// buffer or past its first 256 bytes, and what it yields must follow the format's rules.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "file/puzzle_file.h"

namespace {

void Require(bool holds, const char* what) {
  if (!holds) {
    std::fprintf(stderr, "puzzle parser broke its rule: %s\n", what);
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using morva::kPuzzleReadLimit;
  // A copy of exactly the bytes a file read would hand over (at most 256), so that a read past
  // them is an out-of-bounds read the address sanitizer reports.
  const std::size_t length = size < kPuzzleReadLimit ? size : kPuzzleReadLimit;
  std::vector<char> bytes(data, data + length);
  const char* buffer = bytes.empty() ? nullptr : bytes.data();

  int squares = -1;
  const morva::GridDigits digits = morva::ParsePuzzleText(buffer, length, &squares);

  // Independent walk over the same bytes: each '1'..'9', '0' or '.' takes the next square.
  morva::GridDigits expected{};
  int reached = 0;
  for (std::size_t i = 0; i < length && reached < 81; ++i) {
    const char b = bytes[i];
    if (b == '.' || b == '0') {
      ++reached;
    } else if (b >= '1' && b <= '9') {
      expected[static_cast<std::size_t>(reached++)] = b - '0';
    }
  }
  Require(squares == reached, "squaresRead counts the recognised bytes, at most 81");
  Require(digits == expected, "square j holds the j-th recognised byte's digit, the rest 0");

  // Bytes past the first 256 never count, however long the buffer the caller passes.
  if (size > kPuzzleReadLimit) {
    int allSquares = -1;
    const morva::GridDigits all =
        morva::ParsePuzzleText(reinterpret_cast<const char*>(data), size, &allSquares);
    Require(all == digits && allSquares == squares, "only the first 256 bytes are looked at");
  }

  // What the parser yields, written back as a file, reads as the same 81 squares.
  std::array<std::optional<char>, 81> shown{};
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] != 0) shown[i] = static_cast<char>('0' + digits[i]);
  }
  const std::string text = morva::FormatPuzzleText(shown);
  Require(text.size() == morva::kPuzzleTextLength, "the written form is 81 bytes");
  int backSquares = -1;
  Require(
      morva::ParsePuzzleText(text.data(), text.size(), &backSquares) == digits && backSquares == 81,
      "a written grid reads back square for square");
  return 0;
}
