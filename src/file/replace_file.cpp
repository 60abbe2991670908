// The one writer of whole files: a puzzle saved, a lesson exported. What stood at the name
// before is never harmed: a regular file is replaced all at once by a new file written beside
// it, a device or FIFO is written into as the shell's '>' would, and anything else is left
// alone.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "file/puzzle_file.h"

namespace morva {

namespace {

class WriteRefusalCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "morva-write"; }
  std::string message(int code) const override {
    switch (static_cast<WriteRefusal>(code)) {
      case WriteRefusal::kNotRegularFile:
        return "Not a regular file, a character device or a FIFO";
      case WriteRefusal::kHardLinked:
        return "The file has other hard links, which a new file would not keep";
      case WriteRefusal::kUnsafeLink:
        return "A symbolic link in a shared sticky folder, owned by neither you nor the folder's "
               "owner, is not followed";
      case WriteRefusal::kOwnerNotKept:
        return "The new file could not keep the old file's owner and group";
      case WriteRefusal::kIsTheInput:
        return "It is the puzzle file being read";
    }
    return "Refused";
  }
};

std::error_code ErrnoCode(int code) { return {code, std::generic_category()}; }

// The folder a name is in, "." for a bare name.
std::filesystem::path FolderOf(const std::filesystem::path& path) {
  return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// Writes all of `text` to `fd`, going on after short writes.
bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Follows symbolic links at the end of `path` as open() would, up to the kernel's 40, with
// the rule of fs.protected_symlinks applied whatever the system's setting: in a sticky folder
// that every user may write (/tmp), a link is followed only when it belongs to the writer or
// to the folder's owner, so that another user's planted link cannot aim the write at a file
// of the writer's. Leaves in `info` what stands at the end, and in `exists` whether anything
// does.
std::error_code ResolveLinks(std::filesystem::path& path, struct stat& info, bool& exists) {
  for (int hops = 0;; ++hops) {
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return ErrnoCode(errno);
      exists = false;
      return {};
    }
    if (!S_ISLNK(info.st_mode)) {
      exists = true;
      return {};
    }
    if (hops == 40) return ErrnoCode(ELOOP);
    const std::filesystem::path folder = FolderOf(path);
    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) return ErrnoCode(errno);
    if ((folderInfo.st_mode & S_ISVTX) != 0 && (folderInfo.st_mode & S_IWOTH) != 0 &&
        info.st_uid != ::geteuid() && info.st_uid != folderInfo.st_uid) {
      return make_error_code(WriteRefusal::kUnsafeLink);
    }
    std::vector<char> link(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) +
                           1);
    const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return ErrnoCode(errno);
    if (static_cast<std::size_t>(length) == link.size()) return ErrnoCode(ENAMETOOLONG);
    const std::filesystem::path next(std::string(link.data(), static_cast<std::size_t>(length)));
    path = next.is_absolute() ? next : folder / next;
  }
}

// A character device or FIFO takes the bytes as '>' would give them: opened for writing
// where it stands, never replaced.
std::error_code WriteInPlace(const std::filesystem::path& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return ErrnoCode(errno);
  struct stat info {};
  std::error_code result;
  if (::fstat(fd, &info) != 0) {
    result = ErrnoCode(errno);
  } else if (!S_ISCHR(info.st_mode) && !S_ISFIFO(info.st_mode)) {
    // Swapped for something else since it was looked at: written into, it could be harmed.
    result = make_error_code(WriteRefusal::kNotRegularFile);
  } else if (!WriteAll(fd, text)) {
    result = ErrnoCode(errno);
  }
  if (::close(fd) != 0 && !result && errno != EINTR) result = ErrnoCode(errno);
  return result;
}

// The signals that end a process by default and that a user or the system sends while a
// file is written (SIGXFSZ for a write past the file size limit). They wait while the new
// file exists, so that it is always renamed or removed first; a signal that arrived is
// then acted on as usual.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigemptyset(&held_);
    for (int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGXFSZ, SIGALRM, SIGUSR1, SIGUSR2,
                       SIGPIPE, SIGVTALRM, SIGPROF}) {
      sigaddset(&held_, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held_, &before_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  // A write past the file size limit raised SIGXFSZ as well as failing with EFBIG; the
  // failure is reported, so the signal, which would end the process, is taken back.
  void TakeBackFileSizeSignal() {
    if (sigismember(&before_, SIGXFSZ) == 1) return;
    sigset_t pending;
    if (sigpending(&pending) != 0 || sigismember(&pending, SIGXFSZ) != 1) return;
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, SIGXFSZ);
    const timespec now{0, 0};
    sigtimedwait(&only, nullptr, &now);
  }

 private:
  sigset_t held_;
  sigset_t before_;
};

// A name for the new file beside `target`: a dot, as much of the target's name as fits
// within the folder's longest name, and six random letters.
std::filesystem::path TemporaryName(const std::filesystem::path& target, std::mt19937& random) {
  const std::filesystem::path folder = FolderOf(target);
  long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  if (nameMax <= 0) nameMax = NAME_MAX;
  constexpr std::size_t kAdded = 8;  // ".", "~" and six letters
  const std::string base = target.filename().string();
  const std::size_t keep =
      nameMax > static_cast<long>(kAdded) ? static_cast<std::size_t>(nameMax) - kAdded : 0;
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::string name = "." + base.substr(0, keep) + "~";
  for (int k = 0; k < 6; ++k) name += kLetters[random() % (sizeof kLetters - 1)];
  return folder / name;
}

// Replaces the regular file at `target` (or makes it, when `old` is null) with a new file
// written beside it and renamed over it.
std::error_code Replace(const std::filesystem::path& target, std::string_view text,
                        const struct stat* old) {
  // A file the user may not write stays as it is, although the folder would let the rename
  // replace it.
  if (old != nullptr && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
    return ErrnoCode(errno);

  std::random_device entropy;
  std::mt19937 random(entropy());
  SignalsHeld held;
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temporary = TemporaryName(target, random);
    // Only the writer may read the new file until it has the old one's mode. A new name
    // gets the usual 0666 less the umask (and a default ACL of the folder) at once.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                old != nullptr ? 0600 : 0666);
    if (fd < 0 && errno != EEXIST) return ErrnoCode(errno);
  }
  if (fd < 0) return ErrnoCode(EEXIST);

  // The first failure is the one reported: the system's error of the call that failed, read
  // once the call has run, or `why` when given.
  std::error_code result;
  const auto step = [&result](bool ok, std::error_code why = {}) {
    if (!ok && !result) result = why ? why : ErrnoCode(errno);
    return ok && !result;
  };
  if (old != nullptr) {
    struct stat made {};
    bool ok = step(::fstat(fd, &made) == 0);
    // The owner first: changing it clears set-user-ID bits, which the mode then restores.
    if (ok && (made.st_uid != old->st_uid || made.st_gid != old->st_gid)) {
      const uid_t owner = made.st_uid != old->st_uid ? old->st_uid : static_cast<uid_t>(-1);
      const gid_t group = made.st_gid != old->st_gid ? old->st_gid : static_cast<gid_t>(-1);
      ok = step(::fchown(fd, owner, group) == 0, make_error_code(WriteRefusal::kOwnerNotKept));
    }
    if (ok) step(::fchmod(fd, old->st_mode & 07777) == 0);
  }
  if (!result) step(WriteAll(fd, text));
  if (!result) step(::fsync(fd) == 0);
  if (::close(fd) != 0 && errno != EINTR) step(false);
  if (!result) step(::rename(temporary.c_str(), target.c_str()) == 0);
  if (result) {
    ::unlink(temporary.c_str());
    if (result == std::errc::file_too_large) held.TakeBackFileSizeSignal();
    return result;
  }
  // The rename itself lasts only once the folder is on the disk.
  const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return {};
}

}  // namespace

const std::error_category& WriteRefusalCategoryInstance() {
  static const WriteRefusalCategory category;
  return category;
}

std::error_code make_error_code(WriteRefusal refusal) {
  return {static_cast<int>(refusal), WriteRefusalCategoryInstance()};
}

bool IsSameFile(const std::filesystem::path& first, const std::filesystem::path& second) {
  struct stat a {};
  struct stat b {};
  return ::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0 &&
         a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WriteFileReplacing(const std::filesystem::path& path, std::string_view text,
                        std::error_code* error) {
  std::filesystem::path target = path;
  struct stat info {};
  bool exists = false;
  std::error_code result = ResolveLinks(target, info, exists);
  if (!result && exists) {
    if (S_ISDIR(info.st_mode)) {
      result = ErrnoCode(EISDIR);
    } else if (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) {
      result = WriteInPlace(target, text);
    } else if (!S_ISREG(info.st_mode)) {
      result = make_error_code(WriteRefusal::kNotRegularFile);
    } else if (info.st_nlink > 1) {
      // A new file would leave the other names with the old contents.
      result = make_error_code(WriteRefusal::kHardLinked);
    } else {
      result = Replace(target, text, &info);
    }
  } else if (!result) {
    result = Replace(target, text, nullptr);
  }
  if (result && error != nullptr) *error = result;
  return !result;
}

}  // namespace morva
