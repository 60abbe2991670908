#include "file/puzzle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace morva {

GridDigits ParsePuzzleText(const char* bytes, std::size_t length, int* squaresRead) {
  GridDigits digits{};
  std::size_t square = 0;
  const std::size_t limit = (bytes == nullptr) ? 0 : std::min(length, kPuzzleReadLimit);
  for (std::size_t i = 0; i < limit && square < digits.size(); ++i) {
    const char b = bytes[i];
    if (b == '.' || b == '0') {
      ++square;
    } else if (b >= '1' && b <= '9') {
      digits[square++] = b - '0';
    }
  }
  if (squaresRead != nullptr) *squaresRead = static_cast<int>(square);
  return digits;
}

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

bool ReadPuzzleFile(const std::filesystem::path& path, GridDigits& digits,
                    PuzzleFileReport* report) {
  digits.fill(0);
  PuzzleFileReport local;
  PuzzleFileReport& out = report != nullptr ? *report : local;
  out = PuzzleFileReport{};

  // Opened without waiting: a named pipe that nobody writes to would otherwise block the
  // open for ever. Reads block again, so a pipe with a writer is read as it arrives and one
  // without gives end of file at once.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    out.error = ErrnoText(errno);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  std::FILE* file =
      flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ? nullptr : ::fdopen(fd, "rb");
  if (file == nullptr) {
    out.error = ErrnoText(errno);
    ::close(fd);
    return false;
  }
  char buffer[kPuzzleReadLimit];
  const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
  // A folder opens but cannot be read: treat it like a file that cannot be opened.
  const bool failed = std::ferror(file) != 0;
  const int readError = errno;
  std::fclose(file);
  if (failed) {
    out.error = ErrnoText(readError);
    return false;
  }
  digits = ParsePuzzleText(buffer, got, &out.squaresRead);
  return true;
}

std::string FormatPuzzleText(const std::array<std::optional<char>, 81>& squares) {
  std::string text(kPuzzleTextLength, '0');
  for (std::size_t i = 0; i < squares.size(); ++i) {
    if (squares[i]) text[i] = *squares[i];
  }
  return text;
}

bool WritePuzzleFile(const std::filesystem::path& path, std::string_view text) {
  if (text.size() != kPuzzleTextLength) return false;
  return WriteFileReplacing(path, text);
}

}  // namespace morva
