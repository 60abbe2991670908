#include "file/puzzle_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>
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

void LoadPuzzleIntoBoard(Board& board, const GridDigits& digits) {
  // One record for every given: the text is looked up once, not once per square.
  static const Record readFromFile = TextRecord(kReadFromFileNote);
  for (int index = 0; index < 81; ++index) {
    if (digits[index] != 0) board.SetAnswerAt(index, digits[index], readFromFile);
  }
}

std::string FormatPuzzleText(const std::array<std::optional<char>, 81>& squares) {
  std::string text(kPuzzleTextLength, '0');
  for (std::size_t i = 0; i < squares.size(); ++i) {
    if (squares[i]) text[i] = *squares[i];
  }
  return text;
}

namespace {

// Writes all of `text` to `fd`, going on after short writes.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool WritePuzzleFile(const std::filesystem::path& path, std::string_view text) {
  if (text.size() != kPuzzleTextLength) return false;
  return WriteFileReplacing(path, text);
}

bool WriteFileReplacing(const std::filesystem::path& path, std::string_view text,
                        std::error_code* error) {
  // The first reason a step failed, for the caller who tells the user.
  const auto fail = [error](int code) {
    if (error != nullptr) *error = std::error_code(code, std::generic_category());
    return false;
  };
  std::error_code ec;
  // Saving through a symbolic link replaces the file it points to, as writing through the
  // link would, rather than the link itself.
  std::filesystem::path target = path;
  if (std::filesystem::is_symlink(path, ec)) {
    target = std::filesystem::weakly_canonical(path, ec);
    if (ec) return fail(ec.value());
  }
  if (std::filesystem::is_directory(target, ec)) return fail(EISDIR);

  // An existing file keeps its permissions; a new one gets the usual 0666 less umask.
  struct stat existing {};
  const bool hadFile = ::stat(target.c_str(), &existing) == 0;
  // A file the user may not write stays as it is, although the folder would let the
  // rename replace it.
  if (hadFile && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return fail(errno);

  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::random_device entropy;
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = folder / ("." + target.filename().string() + ".tmp-" +
                          std::to_string(entropy() % 1000000000u));
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return fail(errno);
  }
  if (fd < 0) return fail(EEXIST);

  int reason = 0;
  const auto step = [&reason](bool ok) {
    if (!ok && reason == 0) reason = errno != 0 ? errno : EIO;
    return ok;
  };
  bool ok = step(WriteAll(fd, text));
  if (ok && hadFile) ok = step(::fchmod(fd, existing.st_mode & 07777) == 0);
  ok = ok && step(::fsync(fd) == 0);
  ok = step(::close(fd) == 0) && ok;
  ok = ok && step(::rename(temporary.c_str(), target.c_str()) == 0);
  if (!ok) {
    ::unlink(temporary.c_str());
    return fail(reason);
  }
  return true;
}

}  // namespace morva
