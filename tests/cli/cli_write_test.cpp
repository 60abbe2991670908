// What `morva-cli lesson -o` does to what stands at its output, and how morva-cli reads a
// shared pipe, through the built program: devices made in a scratch folder (never the
// system's own), the lesson's own puzzle, other users' files, hostile names, and faults
// injected with strace and a file-size limit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/run_cli.h"
#include "support/scratch_folder.h"

namespace morva::testing {
namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class LessonOutputTest : public ::testing::Test {
 protected:
  const ScratchFolder folder_{"cli"};
  const fs::path puzzle_ = folder_.Write("p.sudoku", ReadFile(CliFixture("solvable.sudoku")));
  const std::string puzzleText_ = ReadFile(puzzle_);
};

// A character device is written into, as '>' would, and stays a device: the output can be
// /dev/null, and /dev/full tells why it failed.
TEST_F(LessonOutputTest, CharacterDeviceIsWrittenIntoNotReplaced) {
  struct DeviceCase {
    const char* name;
    unsigned minor;  // of major 1: 3 is null, 7 is full
    int status;
    const char* reason;
  };
  const DeviceCase cases[] = {{"null", 3, 0, ""}, {"full", 7, 2, ": No space left on device\n"}};
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path device = folder_.path() / c.name;
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, c.minor)) != 0) {
      GTEST_SKIP() << "devices cannot be made here";
    }
    const CliRun run = RunCli({"lesson", puzzle_.string(), "-o", device.string()});
    EXPECT_EQ(run.status, c.status) << run.err;
    if (c.status == 2) {
      EXPECT_TRUE(Contains(run.err, "'" + device.string() + "'" + c.reason)) << run.err;
    }
    struct stat after {};
    ASSERT_EQ(::lstat(device.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode)) << "the device was replaced by a file";
  }
}

// The lesson never takes the place of the puzzle it is made from, named directly or
// through a link.
TEST_F(LessonOutputTest, OwnPuzzleFileIsRefused) {
  fs::create_symlink(puzzle_, folder_.path() / "link.sudoku");
  for (const fs::path& output : {puzzle_, folder_.path() / "link.sudoku"}) {
    SCOPED_TRACE(output.string());
    const CliRun run = RunCli({"lesson", puzzle_.string(), "-o", output.string()});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, "'" + output.string() + "': It is the puzzle file being read"))
        << run.err;
    EXPECT_EQ(ReadFile(puzzle_), puzzleText_);
  }
}

// Names in messages are quoted with control characters escaped: an error is one line that
// cannot recolour or rewrite the terminal.
TEST_F(LessonOutputTest, NamesInMessagesAreEscaped) {
  const std::string hostile = (folder_.path() / "a\033[31mb" / "x.html").string();
  const CliRun write = RunCli({"lesson", puzzle_.string(), "-o", hostile});
  EXPECT_EQ(write.status, 2);
  EXPECT_TRUE(Contains(write.err, "'" + folder_.path().string() + "/a\\033[31mb/x.html'"))
      << write.err;
  const CliRun read = RunCli({"solve", (folder_.path() / "two\nlines").string()});
  EXPECT_EQ(read.status, 2);
  EXPECT_TRUE(Contains(read.err, "/two\\nlines'")) << read.err;
  for (const CliRun& run : {write, read}) {
    EXPECT_EQ(run.err.find('\033'), std::string::npos);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  }
}

// Another user's file that this user may write, in a folder open to all: the new file could
// not be given its owner, so the write is refused with the reason instead of handing the
// file to the writer.
TEST_F(LessonOutputTest, FileOfAnotherOwnerIsNotTakenOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as the user nobody";
  fs::permissions(folder_.path(), fs::perms::all);
  const fs::path page = folder_.Write("page.html", "root's page\n");
  fs::permissions(page, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read |
                            fs::perms::others_write);
  CliRunOptions options;
  options.userId = kNobody;
  const CliRun run = RunCli({"lesson", puzzle_.string(), "-o", page.string()}, options);
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(Contains(run.err, "could not keep the old file's owner and group")) << run.err;
  EXPECT_EQ(ReadFile(page), "root's page\n");
  struct stat after {};
  ASSERT_EQ(::stat(page.c_str(), &after), 0);
  EXPECT_EQ(after.st_uid, 0u);
  EXPECT_EQ(FolderNames(folder_.path()), (std::vector<std::string>{"p.sudoku", "page.html"}));
}

// Runs morva-cli under strace; false when strace cannot trace here.
bool RunTraced(const std::vector<std::string>& straceOptions, const std::vector<std::string>& args,
               CliRun& run) {
  std::vector<std::string> all = straceOptions;
  // LeakSanitizer cannot look for leaks in a traced process and ends it with an error; in
  // the sanitizer build the traced program leaves that one check out.
  all.insert(all.end(), {"-E", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"});
  all.push_back(MORVA_CLI_PATH);
  all.insert(all.end(), args.begin(), args.end());
  run = RunProgram("strace", all);
  return !Contains(run.err, "PTRACE_TRACEME") && !Contains(run.err, "Operation not permitted") &&
         run.status != 127;
}

// The new file is made with mode 0600 (and O_EXCL) and has the old file's mode before its
// first byte, so that a 0600 page is never readable by others while it is written.
TEST_F(LessonOutputTest, NewFileIsNeverMoreOpenThanTheOld) {
  const fs::path page = folder_.Write("page.html", "old page\n");
  fs::permissions(page, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const fs::path log = folder_.path() / "strace.log";
  CliRun run;
  if (!RunTraced({"-f", "-qq", "-o", log.string(), "-e", "trace=openat,fchmod,write"},
                 {"lesson", puzzle_.string(), "-o", page.string()}, run)) {
    GTEST_SKIP() << "strace cannot trace here: " << run.err;
  }
  EXPECT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = SplitLines(ReadFile(log));
  const std::regex created(R"(openat\(.*/\.page\.html[^"]*", ([A-Z_|]+), (0[0-7]+)\) = (\d+))");
  std::string fd;
  std::size_t createdAt = lines.size();
  for (std::size_t i = 0; i < lines.size() && fd.empty(); ++i) {
    std::smatch match;
    if (!std::regex_search(lines[i], match, created)) continue;
    EXPECT_TRUE(Contains(match[1], "O_EXCL")) << lines[i];
    EXPECT_EQ(match[2], "0600") << lines[i];
    fd = match[3];
    createdAt = i;
  }
  ASSERT_FALSE(fd.empty()) << "no new file beside the page in\n" << ReadFile(log);
  std::size_t modeAt = lines.size();
  std::size_t firstWriteAt = lines.size();
  for (std::size_t i = createdAt; i < lines.size(); ++i) {
    if (modeAt == lines.size() && Contains(lines[i], "fchmod(" + fd + ", 0640)")) modeAt = i;
    if (firstWriteAt == lines.size() && Contains(lines[i], "write(" + fd + ",")) firstWriteAt = i;
  }
  EXPECT_LT(modeAt, firstWriteAt) << "the old mode must come before the first byte";
  EXPECT_LT(firstWriteAt, lines.size());
  EXPECT_EQ(fs::status(page).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A signal while the page is written (strace sends SIGTERM as the first write starts) or a
// write past the file-size limit leaves no new file beside the page, and the page either as
// it was or whole; the size limit is reported, not a crash.
TEST_F(LessonOutputTest, SignalOrSizeLimitLeavesNoStrayFile) {
  const fs::path page = folder_.Write("page.html", "old page\n");
  CliRun run;
  if (!RunTraced({"-f", "-qq", "-o", "/dev/null", "-e", "trace=write", "-e",
                  "inject=write:signal=SIGTERM:when=1"},
                 {"lesson", puzzle_.string(), "-o", page.string()}, run)) {
    GTEST_SKIP() << "strace cannot trace here: " << run.err;
  }
  EXPECT_EQ(run.status, -1) << "SIGTERM still ends the program";
  EXPECT_EQ(FolderNames(folder_.path()), (std::vector<std::string>{"p.sudoku", "page.html"}));
  const std::string after = ReadFile(page);
  EXPECT_TRUE(after == "old page\n" || Contains(after, "</html>\n")) << "a half-written page";

  const CliRun limited = RunProgram(
      "prlimit", {"--fsize=2000", MORVA_CLI_PATH, "lesson", puzzle_.string(), "-o", page.string()});
  EXPECT_EQ(limited.status, 2);
  EXPECT_TRUE(Contains(limited.err, "'" + page.string() + "': File too large")) << limited.err;
  EXPECT_EQ(FolderNames(folder_.path()), (std::vector<std::string>{"p.sudoku", "page.html"}));
}

// `solve -` takes from a pipe it shares only the 256 bytes a puzzle file can use; what
// follows is left for the next reader.
TEST(SharedPipeTest, SolveReadsOnly256Bytes) {
  std::string input = ReadFile(CliFixture("solvable.sudoku"));
  input.resize(256, ' ');
  input += "the rest of the pipe\n";
  const CliRun run = RunProgram(
      "sh",
      {"-c", R"(printf '%s' "$1" | { "$0" solve - >/dev/null; cat; })", MORVA_CLI_PATH, input});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "the rest of the pipe\n");
}

}  // namespace
}  // namespace morva::testing
