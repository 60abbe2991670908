// The one writer, WriteFileReplacing, against what may stand at the name it is given:
// devices and FIFOs (made in a scratch folder, never the system's own), other users' files
// and links, hard links, the longest names. Whatever it is, what was there is never harmed,
// and no file is left beside it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "file/puzzle_file.h"
#include "file/quoted_name.h"
#include "support/child_process.h"
#include "support/scratch_folder.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::FolderNames;
using testing::kNobody;
using testing::ReadFile;
using testing::RunInChild;
using testing::WriteFile;

constexpr const char* kOld = "the old contents\n";
constexpr const char* kNew = "<!DOCTYPE html>\nthe new contents\n";

class ReplaceFileTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_{"replace"};
  const fs::path folder_ = scratch_.path();
};

struct SpecialCase {
  const char* name;
  // Makes the thing at `path`; false when this system does not allow it (the case skips).
  std::function<bool(const fs::path& path)> make;
  bool written;             // what WriteFileReplacing returns
  std::error_code refusal;  // the reason, when it fails
  mode_t type;              // what must still stand at the name afterwards
};

bool MakeNode(const fs::path& path, mode_t type, unsigned major, unsigned minor) {
  return ::mknod(path.c_str(), type | 0666, makedev(major, minor)) == 0;
}

// A character device or FIFO is written into as '>' would; any other kind of file is
// refused. Either way it still stands, the same kind of file, and nothing is added beside it.
TEST_F(ReplaceFileTest, OnlyARegularFileIsReplaced) {
  const SpecialCase cases[] = {
      {"a character device like /dev/null",
       [](const fs::path& p) { return MakeNode(p, S_IFCHR, 1, 3); },
       true,
       {},
       S_IFCHR},
      {"a character device like /dev/full",
       [](const fs::path& p) { return MakeNode(p, S_IFCHR, 1, 7); }, false,
       std::make_error_code(std::errc::no_space_on_device), S_IFCHR},
      {"a block device", [](const fs::path& p) { return MakeNode(p, S_IFBLK, 7, 0); }, false,
       make_error_code(WriteRefusal::kNotRegularFile), S_IFBLK},
      {"a socket",
       [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         const bool bound =
             ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
         ::close(fd);
         return bound;
       },
       false, make_error_code(WriteRefusal::kNotRegularFile), S_IFSOCK},
      {"a folder", [](const fs::path& p) { return fs::create_directory(p); }, false,
       std::make_error_code(std::errc::is_a_directory), S_IFDIR},
  };
  for (const SpecialCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path target = folder / "out.html";
    if (!c.make(target)) {
      std::cout << "[ SKIPPED  ] " << c.name << ": cannot be made here (" << std::strerror(errno)
                << ")\n";
      continue;
    }
    std::error_code error;
    EXPECT_EQ(WriteFileReplacing(target, kNew, &error), c.written);
    EXPECT_EQ(error, c.refusal) << error.message();
    struct stat after {};
    ASSERT_EQ(::lstat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, c.type) << "the target was replaced";
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"out.html"});
  }
}

// A FIFO's reader gets the bytes; the FIFO stays.
TEST_F(ReplaceFileTest, AFifoIsWrittenInto) {
  const fs::path fifo = folder_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_TRUE(WriteFileReplacing(fifo, kNew));
  char buffer[256] = {};
  const ssize_t got = ::read(reader, buffer, sizeof buffer);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, got > 0 ? static_cast<std::size_t>(got) : 0), kNew);
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"pipe"});
}

// The replaced file keeps the old one's mode, owner and group, set-group-ID bit included.
TEST_F(ReplaceFileTest, ReplacedFileKeepsModeOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to the user nobody";
  const fs::path target = folder_ / "kept.sudoku";
  WriteFile(target, kOld);
  ASSERT_EQ(::chown(target.c_str(), kNobody, kNobody), 0);
  ASSERT_EQ(::chmod(target.c_str(), 02640), 0);
  ASSERT_TRUE(WriteFileReplacing(target, kNew));
  struct stat after {};
  ASSERT_EQ(::stat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, kNobody);
  EXPECT_EQ(after.st_gid, kNobody);
  EXPECT_EQ(after.st_mode & 07777, 02640u);
  EXPECT_EQ(ReadFile(target), kNew);
}

struct OwnerCase {
  const char* name;
  uid_t owner;
  gid_t group;
};

// A writer who may write the file but cannot give a new one its owner or group is refused
// with the reason, rather than handing the file to itself; the old file stays as it was.
TEST_F(ReplaceFileTest, OwnerThatCannotBeKeptIsRefused) {
  const OwnerCase cases[] = {
      {"another user's file", 0, 0},
      {"the writer's file in a group it is not in", kNobody, 0},
  };
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder_ / (std::to_string(&c - cases) + ".sudoku");
    WriteFile(target, kOld);
    ASSERT_EQ(::chown(target.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    const auto child = RunInChild(
        [&] {
          std::error_code error;
          if (WriteFileReplacing(target, kNew, &error)) return 1;
          return error == make_error_code(WriteRefusal::kOwnerNotKept) ? 0 : 2;
        },
        /*withoutRoot=*/true);
    if (!child) GTEST_SKIP() << "running as root and cannot become the user nobody";
    EXPECT_TRUE(child->exited) << "killed by signal " << child->signal;
    EXPECT_EQ(child->status, 0) << "1: written, 2: refused for another reason";
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, c.owner);
    EXPECT_EQ(ReadFile(target), kOld);
  }
  EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"0.sudoku", "1.sudoku"}));
}

// A write past the file-size limit (as on a full disk, but with SIGXFSZ left at its default,
// which ends the process) fails with the reason, leaves the old file whole and no new file
// beside it.
TEST_F(ReplaceFileTest, FailedWriteLeavesNoFileAndTheOldOneWhole) {
  const fs::path target = folder_ / "secret.sudoku";
  WriteFile(target, kOld);
  ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
  const auto child = RunInChild(
      [&] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::error_code error;
        if (WriteFileReplacing(target, kNew, &error)) return 1;
        return error == std::errc::file_too_large ? 0 : 2;
      },
      /*withoutRoot=*/false);
  ASSERT_TRUE(child);
  EXPECT_TRUE(child->exited) << "killed by signal " << child->signal;
  EXPECT_EQ(child->status, 0) << "1: written, 2: failed for another reason";
  EXPECT_EQ(ReadFile(target), kOld);
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"secret.sudoku"});
}

struct LinkCase {
  const char* name;
  // Makes the link (and what it points to) in `folder`; returns the link and the file that
  // must receive the text.
  std::function<std::pair<fs::path, fs::path>(const fs::path& folder)> make;
};

// A link is followed as open() follows it: the file it points to is replaced in that file's
// folder, a dangling link's target is made, and the link stays a link.
TEST_F(ReplaceFileTest, LinksAreFollowedAndStay) {
  const LinkCase cases[] = {
      {"a link to a file in another folder",
       [](const fs::path& f) {
         fs::create_directory(f / "elsewhere");
         WriteFile(f / "elsewhere" / "real.sudoku", kOld);
         fs::create_symlink("elsewhere/real.sudoku", f / "link.sudoku");
         return std::pair{f / "link.sudoku", f / "elsewhere" / "real.sudoku"};
       }},
      {"a chain of two relative links",
       [](const fs::path& f) {
         fs::create_directory(f / "a");
         WriteFile(f / "a" / "real.sudoku", kOld);
         fs::create_symlink("real.sudoku", f / "a" / "second");
         fs::create_symlink("a/second", f / "link.sudoku");
         return std::pair{f / "link.sudoku", f / "a" / "real.sudoku"};
       }},
      {"a dangling link",
       [](const fs::path& f) {
         fs::create_directory(f / "elsewhere");
         fs::create_symlink("elsewhere/new.sudoku", f / "link.sudoku");
         return std::pair{f / "link.sudoku", f / "elsewhere" / "new.sudoku"};
       }},
  };
  for (const LinkCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const auto [link, file] = c.make(folder);
    std::vector<std::string> expected = FolderNames(file.parent_path());
    if (!fs::exists(file)) expected.push_back(file.filename().string());
    std::sort(expected.begin(), expected.end());
    std::error_code error;
    EXPECT_TRUE(WriteFileReplacing(link, kNew, &error)) << error.message();
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced";
    EXPECT_EQ(ReadFile(file), kNew);
    EXPECT_EQ(FolderNames(file.parent_path()), expected) << "a name was added or lost";
  }
}

struct StickyCase {
  const char* name;
  uid_t linkOwner;
  bool followed;
};

// In a sticky folder every user may write (as /tmp), a link is followed only when it belongs
// to the writer or to the folder's owner, whatever fs.protected_symlinks says: another user
// could have planted it to aim the write at the writer's own files.
TEST_F(ReplaceFileTest, ForeignLinkInStickyFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a link to the user nobody";
  const StickyCase cases[] = {
      {"a link of another user", kNobody, false},
      {"a link of the writer, who owns the folder too", 0, true},
  };
  for (const StickyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shared = folder_ / ("shared" + std::to_string(&c - cases));
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const fs::path precious = folder_ / ("precious" + std::to_string(&c - cases));
    WriteFile(precious, kOld);
    const fs::path link = shared / "lesson.html";
    fs::create_symlink(precious, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    std::error_code error;
    EXPECT_EQ(WriteFileReplacing(link, kNew, &error), c.followed);
    if (!c.followed) {
      EXPECT_EQ(error, make_error_code(WriteRefusal::kUnsafeLink));
    }
    EXPECT_EQ(ReadFile(precious), c.followed ? kNew : kOld);
    EXPECT_TRUE(fs::is_symlink(link));
  }
}

// A file with a second name is refused: a new file would leave the other name with the old
// contents, and writing it in place could leave it half written.
TEST_F(ReplaceFileTest, HardLinkedFileIsRefused) {
  const fs::path target = folder_ / "one.sudoku";
  WriteFile(target, kOld);
  fs::create_hard_link(target, folder_ / "two.sudoku");
  std::error_code error;
  EXPECT_FALSE(WriteFileReplacing(target, kNew, &error));
  EXPECT_EQ(error, make_error_code(WriteRefusal::kHardLinked));
  EXPECT_EQ(ReadFile(target), kOld);
  EXPECT_EQ(ReadFile(folder_ / "two.sudoku"), kOld);
  EXPECT_EQ(fs::hard_link_count(target), 2u);
  EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"one.sudoku", "two.sudoku"}));
}

// A name as long as the system allows works, new or replaced: the new file's name is cut to
// fit beside it.
TEST_F(ReplaceFileTest, LongestNameWorks) {
  const long nameMax = ::pathconf(folder_.c_str(), _PC_NAME_MAX);
  const std::string name(static_cast<std::size_t>(nameMax > 0 ? nameMax : 255), 'n');
  const fs::path target = folder_ / name;
  std::error_code error;
  EXPECT_TRUE(WriteFileReplacing(target, kOld, &error)) << error.message();
  EXPECT_TRUE(WriteFileReplacing(target, kNew, &error)) << error.message();
  EXPECT_EQ(ReadFile(target), kNew);
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{name});
}

struct QuoteCase {
  const char* name;
  std::string raw;
  std::string shown;
};

// Names in messages: quoted, one line, nothing a terminal would act on.
TEST(QuotedNameTest, ControlCharactersAndStrayBytesAreEscaped) {
  const QuoteCase cases[] = {
      {"a plain name", "puzzle.sudoku", "'puzzle.sudoku'"},
      {"an escape sequence", "a\033[31mb", "'a\\033[31mb'"},
      {"a line feed and a tab", "two\nlines\t.sudoku", "'two\\nlines\\t.sudoku'"},
      {"a quote and a backslash", "it's\\", "'it\\'s\\\\'"},
      {"DEL", "a\177", "'a\\177'"},
      {"Latin-1 bytes, not UTF-8", "\xe9t\xe9.sudoku", "'\\351t\\351.sudoku'"},
      {"UTF-8 kept", "\xc3\xa9t\xc3\xa9.sudoku", "'\xc3\xa9t\xc3\xa9.sudoku'"},
      {"a C1 control (CSI)",
       "a\xc2\x9b"
       "2J",
       "'a\\302\\2332J'"},
      {"a cut-short UTF-8 character", "a\xe2\x82", "'a\\342\\202'"},
      {"an empty name", "", "''"},
  };
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(QuotedName(c.raw), c.shown) << c.name;
  }
}

}  // namespace
}  // namespace morva
