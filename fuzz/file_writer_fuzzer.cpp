// Arbitrary bytes as what the one file writer is asked to do in a scratch folder of its own:
// byte 0 picks what stands at the target's name (nothing, a regular file, a file with a second
// hard link, a link to a file, a dangling link, a link loop, a folder, a FIFO with a reader),
// byte 1 the old file's mode, byte 2 the length of the name (1 to 255 bytes, from the bytes
// that follow), and the rest is the new text. Whatever happens, no other name is left in the
// folder; a write that succeeds leaves exactly the text where the target was (through the
// link, into the FIFO) with the old mode; one that fails leaves the old file as it was.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "file/puzzle_file.h"

namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "file writer: %s\n", what);
  std::abort();
}

// Made once, never destroyed, so that the removal at exit can still name it.
const fs::path& Scratch() {
  static const fs::path* const folder = [] {
    std::string pattern = (fs::temp_directory_path() / "morva-fuzz-writer-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no scratch folder");
    // Removed when the run ends; a crash leaves it for the replay to look at.
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Scratch(), ignored);
    });
    return new fs::path(pattern);
  }();
  return *folder;
}

std::string Read(const fs::path& path) {
  std::string text;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "<unreadable>";
  char buffer[4096];
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, buffer + n);
  ::close(fd);
  return text;
}

void Put(const fs::path& path, const std::string& text, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      ::fchmod(fd, mode) != 0 || ::close(fd) != 0)
    Fail("cannot set up the old file");
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

enum Kind { kNothing, kFile, kHardLinked, kLinkToFile, kDangling, kLoop, kFolder, kFifo, kKinds };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto kind = static_cast<Kind>(data[0] % kKinds);
  // The owner may always read and write: the check is what a write does, not who may.
  const mode_t mode = 0600 | (data[1] & 0177);
  std::size_t nameLength = 1 + data[2] % 255;
  nameLength = std::min(nameLength, size - 3);
  std::string name;
  for (std::size_t i = 0; i < nameLength; ++i) {
    // Any byte but NUL and '/', which no file name can hold.
    const auto byte = static_cast<char>(data[3 + i]);
    name += (byte == '\0' || byte == '/') ? '_' : byte;
  }
  if (name.empty() || name == "." || name == ".." || name == "others") name = "x" + name;
  if (name.size() > 255) name.resize(255);
  const std::string text(reinterpret_cast<const char*>(data + 3 + nameLength),
                         size - 3 - nameLength);
  if (text.size() > 60000) return 0;  // within a pipe's buffer, so the FIFO never blocks

  const fs::path& scratch = Scratch();
  std::error_code ignored;
  fs::remove_all(scratch / "others", ignored);
  for (const auto& entry : fs::directory_iterator(scratch)) fs::remove_all(entry.path(), ignored);
  const fs::path others = scratch / "others";
  fs::create_directory(others);
  const fs::path target = scratch / name;
  const std::string old = "old contents\n";
  fs::path pointed = target;  // where the text should land
  int reader = -1;
  switch (kind) {
    case kNothing:
      break;
    case kFile:
      Put(target, old, mode);
      break;
    case kHardLinked:
      Put(target, old, mode);
      if (::link(target.c_str(), (others / "second").c_str()) != 0) Fail("no hard link");
      break;
    case kLinkToFile:
      Put(others / "file", old, mode);
      fs::create_symlink("others/file", target);
      pointed = others / "file";
      break;
    case kDangling:
      fs::create_symlink("others/new", target);
      pointed = others / "new";
      break;
    case kLoop:
      fs::create_symlink(name, target);
      break;
    case kFolder:
      fs::create_directory(target);
      break;
    case kFifo:
      if (::mkfifo(target.c_str(), 0600) != 0) Fail("no FIFO");
      reader = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      if (reader < 0) Fail("no FIFO reader");
      break;
    case kKinds:
      break;
  }
  const std::vector<std::string> namesBefore = Names(scratch);
  const std::vector<std::string> othersBefore = Names(others);

  std::error_code error;
  const bool written = morva::WriteFileReplacing(target, text, &error);
  if (written == static_cast<bool>(error)) Fail("the result and the error disagree");

  std::vector<std::string> namesAfter = Names(scratch);
  std::vector<std::string> othersAfter = Names(others);
  // A new name is where the text went: the target itself, or the file a dangling link names.
  const auto dropNew = [written](std::vector<std::string>& names, const std::string& made) {
    if (!written) return;
    const auto found = std::find(names.begin(), names.end(), made);
    if (found == names.end()) Fail("the new file is missing");
    names.erase(found);
  };
  if (kind == kNothing) dropNew(namesAfter, name);
  if (kind == kDangling) dropNew(othersAfter, "new");
  if (namesAfter != namesBefore || othersAfter != othersBefore)
    Fail("a name was left behind or lost");

  struct stat after {};
  const bool linkStays = kind == kLinkToFile || kind == kDangling || kind == kLoop;
  if (linkStays && (::lstat(target.c_str(), &after) != 0 || !S_ISLNK(after.st_mode)))
    Fail("a link was replaced");
  switch (kind) {
    case kNothing:
    case kDangling:
      if (written && Read(pointed) != text) Fail("the new file does not hold the text");
      break;
    case kFile:
    case kLinkToFile:
    case kHardLinked: {
      const std::string now = Read(pointed);
      if (now != (written ? text : old)) Fail("the file holds neither the text nor the old");
      if (::stat(pointed.c_str(), &after) != 0 || (after.st_mode & 07777) != mode)
        Fail("the file's mode changed");
      if (kind == kHardLinked && (after.st_nlink != 2 || Read(others / "second") != now))
        Fail("the hard links were split");
      break;
    }
    case kLoop:
      if (written) Fail("a link loop was written");
      break;
    case kFolder:
      if (written || !fs::is_directory(target)) Fail("a folder was written or replaced");
      break;
    case kFifo: {
      if (!written) Fail("a FIFO with a reader was not written");
      if (::lstat(target.c_str(), &after) != 0 || !S_ISFIFO(after.st_mode))
        Fail("the FIFO was replaced");
      std::string got;
      char buffer[4096];
      for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
        got.append(buffer, buffer + n);
      if (got != text) Fail("the FIFO's reader got other bytes");
      ::close(reader);
      break;
    }
    case kKinds:
      break;
  }
  return 0;
}
