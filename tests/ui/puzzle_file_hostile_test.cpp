// Hostile input for the puzzle file functions: whatever path or bytes they are given, reading
// gives an empty puzzle or the digits of the first 256 bytes, loading enters the givens as they
// stand, and a failed save leaves the old puzzle whole and no stray file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "ui/puzzle_file.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::RunInChild;

// A puzzle made here with qqwing, and its solution.
constexpr const char* kPuzzle =
    "...8...93...6.7..5.1.5..4..5.7.8...44.....1......4..36..........5...1...93..6...8";
constexpr const char* kSolution =
    "275814693394627815618539472567183924423956187189742536746398251852471369931265748";
const std::string kEmpty(81, '.');

std::string Replace(std::string text, std::size_t at, char c) {
  text[at] = c;
  return text;
}

// 81 characters, '.' for an empty square.
std::string Squares(const PuzzleDigits& digits) {
  std::string text;
  for (int d : digits) text += d == 0 ? '.' : static_cast<char>('0' + d);
  return text;
}

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(20240601u);  // fixed, so that a failure can be replayed
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xffu);
  return bytes;
}

class HostilePuzzleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("morva-hostile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // Folders made unwritable or unreadable by a test must be opened up again to be removed.
    std::error_code ec;
    for (const auto& e : fs::recursive_directory_iterator(
             folder_, fs::directory_options::skip_permission_denied, ec)) {
      if (e.is_directory(ec) && !e.is_symlink(ec)) fs::permissions(e.path(), fs::perms::all, ec);
    }
    fs::permissions(folder_, fs::perms::all, ec);
    fs::remove_all(folder_, ec);
  }

  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  // The names in a folder, sorted: a failed save must not add any.
  static std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

struct ReadCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // makes the thing, returns its path
  bool opens;                                            // what ReadPuzzleFile returns
  std::string expected;                                  // the squares it yields, '.' for empty
  int squares;
};

TEST_F(HostilePuzzleFileTest, ReadingGivesTheFirst256BytesOrAnEmptyPuzzle) {
  const std::string random = RandomBytes(1 << 20);
  int randomSquares = 0;
  const std::string randomExpected =
      Squares(ParsePuzzleText(random.data(), kPuzzleReadLimit, &randomSquares));

  const ReadCase cases[] = {
      {"empty file",
       [](const fs::path& f) {
         Write(f / "empty.sudoku", "");
         return f / "empty.sudoku";
       },
       true, kEmpty, 0},
      {"a folder",
       [](const fs::path& f) {
         fs::create_directory(f / "folder.sudoku");
         return f / "folder.sudoku";
       },
       false, kEmpty, 0},
      {"missing file", [](const fs::path& f) { return f / "missing.sudoku"; }, false, kEmpty, 0},
      {"1 MiB of random bytes",
       [&random](const fs::path& f) {
         Write(f / "random.sudoku", random);
         return f / "random.sudoku";
       },
       true, randomExpected, randomSquares},
      {"symbolic-link loop",
       [](const fs::path& f) {
         fs::create_symlink(f / "b.sudoku", f / "a.sudoku");
         fs::create_symlink(f / "a.sudoku", f / "b.sudoku");
         return f / "a.sudoku";
       },
       false, kEmpty, 0},
      {"name with spaces and non-ASCII characters",
       [](const fs::path& f) {
         const fs::path path = f /
                               "my puzzle \xE2\x80\x93 S\xC3\xBC"
                               "doku \xE6\x95\xB0\xE7\x8B\xAC.sudoku";
         Write(path, kPuzzle);
         return path;
       },
       true, kPuzzle, 81},
      // A named pipe that nobody writes to: opening it for reading must not wait for a writer.
      {"named pipe without a writer",
       [](const fs::path& f) {
         ::mkfifo((f / "pipe.sudoku").c_str(), 0644);
         return f / "pipe.sudoku";
       },
       true, kEmpty, 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path path = c.make(folder);
    // Run in a child so that a read that hangs fails this row instead of stalling the run.
    const auto child = RunInChild(
        [&] {
          PuzzleDigits digits;
          digits.fill(7);
          PuzzleFileReport report;
          const bool opened = ReadPuzzleFile(path, digits, &report);
          const bool ok = opened == c.opens && Squares(digits) == c.expected &&
                          report.squaresRead == c.squares && report.error.empty() == c.opens;
          return ok ? 0 : 1;
        },
        /*withoutRoot=*/false);
    ASSERT_TRUE(child.has_value());
    EXPECT_TRUE(child->exited) << "killed by signal " << child->signal;
    EXPECT_EQ(child->status, 0) << "wrong result, digits or report";
  }
}

// Root reads any file whatever its mode, so as root the read runs in a child that has become
// the user nobody; where that is not allowed the check is skipped.
TEST_F(HostilePuzzleFileTest, FileWithoutReadPermissionGivesAnEmptyPuzzle) {
  const fs::path path = folder_ / "locked.sudoku";
  Write(path, kPuzzle);
  fs::permissions(path, fs::perms::none);
  fs::permissions(folder_, fs::perms::all);  // nobody may look into the folder, not read the file
  const auto child = RunInChild(
      [&] {
        PuzzleDigits digits;
        digits.fill(7);
        PuzzleFileReport report;
        const bool opened = ReadPuzzleFile(path, digits, &report);
        return !opened && digits == PuzzleDigits{} && !report.error.empty() ? 0 : 1;
      },
      /*withoutRoot=*/true);
  if (!child) GTEST_SKIP() << "running as root and cannot become the user nobody";
  EXPECT_TRUE(child->exited) << "killed by signal " << child->signal;
  EXPECT_EQ(child->status, 0) << "an unreadable file must give false and an empty puzzle";
}

struct GivensCase {
  const char* name;
  std::string file;  // the puzzle file's bytes, 81 squares
};

// Reading checks nothing but the characters: givens that break the rules go in as they stand,
// each with its "Read from File" note, and every other square keeps all nine candidates.
TEST_F(HostilePuzzleFileTest, GivensThatBreakTheRulesAreLoadedAsTheyStand) {
  const std::string puzzle = kPuzzle;
  const GivensCase cases[] = {
      {"a digit twice in a row", Replace(puzzle, 0, '8')},     // 8 also at column 4
      {"a digit twice in a column", Replace(puzzle, 0, '5')},  // 5 also at row 4
      {"a digit twice in a block", Replace(puzzle, 0, '1')},   // 1 also at row 3, column 2
      {"all 81 givens right", kSolution},
      {"all 81 givens wrong", Replace(Replace(kSolution, 0, '7'), 1, '2')},  // 1st two swapped
      {"80 givens", Replace(kSolution, 40, '.')},
  };
  for (const GivensCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_ / "givens.sudoku";
    Write(path, c.file);
    PuzzleDigits digits{};
    ASSERT_TRUE(ReadPuzzleFile(path, digits));
    ASSERT_EQ(Squares(digits), c.file);

    Board board;
    LoadPuzzleIntoBoard(board, digits);
    int givens = 0;
    for (int i = 0; i < 81; ++i) {
      const Cell& cell = board.FindCell(i);
      const char square = c.file[static_cast<std::size_t>(i)];
      if (square == '.') {
        EXPECT_EQ(cell.answer, 0) << "cell " << i;
        EXPECT_EQ(cell.candidates.count(), 9u) << "cell " << i;
        EXPECT_TRUE(cell.history.empty()) << "cell " << i;
        continue;
      }
      ++givens;
      EXPECT_EQ(cell.answer, square - '0') << "cell " << i;
      ASSERT_EQ(cell.history.size(), 1u) << "cell " << i;
      EXPECT_EQ(cell.history[0],
                std::string("Read from File - Cell (") + static_cast<char>('1' + i / 9) + "," +
                    static_cast<char>('1' + i % 9) + ") - Possible digits: " + square);
    }
    EXPECT_EQ(board.CountKnown(), givens);
  }
}

struct SaveCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // makes the target, returns its path
};

// A save that cannot replace its target fails, leaves whatever was there as it was, and adds
// no file to the folder.
TEST_F(HostilePuzzleFileTest, SaveThatCannotReplaceItsTargetLeavesEverythingAsItWas) {
  const SaveCase cases[] = {
      {"parent is a regular file",
       [](const fs::path& f) {
         Write(f / "plain", kPuzzle);
         return f / "plain" / "p.sudoku";
       }},
      {"target is a folder with a puzzle in it",
       [](const fs::path& f) {
         fs::create_directory(f / "saved.sudoku");
         Write(f / "saved.sudoku" / "inside.sudoku", kPuzzle);
         return f / "saved.sudoku";
       }},
      {"target is a symbolic-link loop",
       [](const fs::path& f) {
         fs::create_symlink(f / "b.sudoku", f / "a.sudoku");
         fs::create_symlink(f / "a.sudoku", f / "b.sudoku");
         return f / "a.sudoku";
       }},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path target = c.make(folder);
    const std::vector<std::string> before = Names(folder);
    EXPECT_FALSE(WritePuzzleFile(target, kSolution));
    EXPECT_EQ(Names(folder), before);
    std::error_code ec;  // a link loop has no status
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (e.is_regular_file(ec)) {
        EXPECT_EQ(Read(e.path()), kPuzzle) << e.path();
      }
    }
  }
}

// /proc takes no new files, even from root, so these targets cannot be replaced anywhere.
TEST_F(HostilePuzzleFileTest, SaveIntoProcFails) {
  const std::string version = Read("/proc/version");
  if (version.empty()) GTEST_SKIP() << "no /proc here";
  EXPECT_FALSE(WritePuzzleFile("/proc/version", kSolution));
  EXPECT_EQ(Read("/proc/version"), version);
  EXPECT_FALSE(WritePuzzleFile("/proc/self/morva.sudoku", kSolution));
  EXPECT_FALSE(fs::exists("/proc/self/morva.sudoku"));
}

struct LockedSaveCase {
  const char* name;
  fs::perms folder;  // the folder's mode while the save is tried
  fs::perms file;    // the existing puzzle's mode
};

// Root writes anywhere whatever the mode bits say, so as root the save runs in a child that
// has become the user nobody; where that is not allowed the check is skipped.
TEST_F(HostilePuzzleFileTest, SaveWithoutWritePermissionKeepsTheOldPuzzle) {
  using P = fs::perms;
  const P readOnlyFolder = P::owner_read | P::owner_exec | P::group_read | P::group_exec |
                           P::others_read | P::others_exec;
  const P readOnlyFile = P::owner_read | P::group_read | P::others_read;
  const LockedSaveCase cases[] = {
      {"folder without write permission", readOnlyFolder, P::all},
      {"read-only puzzle in a writable folder", P::all, readOnlyFile},
  };
  for (const LockedSaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path path = folder / "precious.sudoku";
    Write(path, kPuzzle);
    fs::permissions(path, c.file);
    fs::permissions(folder, c.folder);
    fs::permissions(folder_, P::all);
    const auto child =
        RunInChild([&] { return WritePuzzleFile(path, kSolution) ? 1 : 0; }, /*withoutRoot=*/true);
    fs::permissions(folder, P::all);
    if (!child) GTEST_SKIP() << "running as root and cannot become the user nobody";
    EXPECT_TRUE(child->exited) << "killed by signal " << child->signal;
    EXPECT_EQ(child->status, 0) << "the save must report failure";
    EXPECT_EQ(Read(path), kPuzzle);
    EXPECT_EQ(Names(folder), std::vector<std::string>{"precious.sudoku"});
  }
}

}  // namespace
}  // namespace morva
