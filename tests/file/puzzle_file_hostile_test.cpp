// Hostile input for the puzzle file functions: whatever path or bytes they are given, reading
// gives an empty puzzle or the digits of the first 256 bytes, loading enters the givens as they
// stand, and a failed save leaves the old puzzle whole and no stray file behind.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "support/child_process.h"
#include "support/hostile_inputs.h"
#include "support/scratch_folder.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::FileWith;
using testing::FolderNamedLikeAPuzzle;
using testing::FolderNames;
using testing::kAwkwardFileName;
using testing::kEmptySquares;
using testing::kQqwingPuzzle;
using testing::kQqwingSolution;
using testing::MissingFile;
using testing::NamedPipe;
using testing::RandomBytes;
using testing::ReadFile;
using testing::ReplaceAt;
using testing::RunInChild;
using testing::Squares;
using testing::SymbolicLinkLoop;
using testing::WriteFile;

class HostilePuzzleFileTest : public ::testing::Test {
 protected:
  testing::ScratchFolder scratch_{"hostile"};
  const fs::path folder_ = scratch_.path();
};

struct ReadCase {
  const char* name;
  testing::MakeInFolder make;  // makes the thing, returns its path
  bool opens;                  // what ReadPuzzleFile returns
  std::string expected;        // the squares it yields, '.' for empty
  int squares;
};

TEST_F(HostilePuzzleFileTest, ReadingGivesTheFirst256BytesOrAnEmptyPuzzle) {
  const std::string random = RandomBytes(1 << 20, 20240601u);
  int randomSquares = 0;
  const std::string randomExpected =
      Squares(ParsePuzzleText(random.data(), kPuzzleReadLimit, &randomSquares));

  const ReadCase cases[] = {
      {"empty file", FileWith("empty.sudoku", ""), true, kEmptySquares, 0},
      {"a folder", FolderNamedLikeAPuzzle(), false, kEmptySquares, 0},
      {"missing file", MissingFile(), false, kEmptySquares, 0},
      {"1 MiB of random bytes", FileWith("random.sudoku", random), true, randomExpected,
       randomSquares},
      {"symbolic-link loop", SymbolicLinkLoop(), false, kEmptySquares, 0},
      {"name with spaces and non-ASCII characters", FileWith(kAwkwardFileName, kQqwingPuzzle), true,
       kQqwingPuzzle, 81},
      // A named pipe that nobody writes to: opening it for reading must not wait for a writer.
      {"named pipe without a writer", NamedPipe(), true, kEmptySquares, 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path path = c.make(folder);
    // Run in a child so that a read that hangs fails this row instead of stalling the run.
    const auto child = RunInChild(
        [&] {
          GridDigits digits;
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
  WriteFile(path, kQqwingPuzzle);
  fs::permissions(path, fs::perms::none);
  fs::permissions(folder_, fs::perms::all);  // nobody may look into the folder, not read the file
  const auto child = RunInChild(
      [&] {
        GridDigits digits;
        digits.fill(7);
        PuzzleFileReport report;
        const bool opened = ReadPuzzleFile(path, digits, &report);
        return !opened && digits == GridDigits{} && !report.error.empty() ? 0 : 1;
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
  const std::string puzzle = kQqwingPuzzle;
  const GivensCase cases[] = {
      {"a digit twice in a row", ReplaceAt(puzzle, 0, '8')},     // 8 also at column 4
      {"a digit twice in a column", ReplaceAt(puzzle, 0, '5')},  // 5 also at row 4
      {"a digit twice in a block", ReplaceAt(puzzle, 0, '1')},   // 1 also at row 3, column 2
      {"all 81 givens right", kQqwingSolution},
      {"all 81 givens wrong",
       ReplaceAt(ReplaceAt(kQqwingSolution, 0, '7'), 1, '2')},  // 1st two swapped
      {"80 givens", ReplaceAt(kQqwingSolution, 40, '.')},
  };
  for (const GivensCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = folder_ / "givens.sudoku";
    WriteFile(path, c.file);
    GridDigits digits{};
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
        EXPECT_TRUE(cell.History().empty()) << "cell " << i;
        continue;
      }
      ++givens;
      EXPECT_EQ(cell.answer, square - '0') << "cell " << i;
      ASSERT_EQ(cell.History().size(), 1u) << "cell " << i;
      EXPECT_EQ(cell.History()[0],
                std::string("Read from File - Cell (") + static_cast<char>('1' + i / 9) + "," +
                    static_cast<char>('1' + i % 9) + ") - Possible digits: " + square);
    }
    EXPECT_EQ(board.CountKnown(), givens);
  }
}

struct SaveCase {
  const char* name;
  testing::MakeInFolder make;  // makes the target, returns its path
};

// A save that cannot replace its target fails, leaves whatever was there as it was, and adds
// no file to the folder.
TEST_F(HostilePuzzleFileTest, SaveThatCannotReplaceItsTargetLeavesEverythingAsItWas) {
  const SaveCase cases[] = {
      {"parent is a regular file",
       [](const fs::path& f) {
         WriteFile(f / "plain", kQqwingPuzzle);
         return f / "plain" / "p.sudoku";
       }},
      {"target is a folder with a puzzle in it",
       [](const fs::path& f) {
         fs::create_directory(f / "saved.sudoku");
         WriteFile(f / "saved.sudoku" / "inside.sudoku", kQqwingPuzzle);
         return f / "saved.sudoku";
       }},
      {"target is a symbolic-link loop", SymbolicLinkLoop()},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    const fs::path target = c.make(folder);
    const std::vector<std::string> before = FolderNames(folder);
    EXPECT_FALSE(WritePuzzleFile(target, kQqwingSolution));
    EXPECT_EQ(FolderNames(folder), before);
    std::error_code ec;  // a link loop has no status
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      if (e.is_regular_file(ec)) {
        EXPECT_EQ(ReadFile(e.path()), kQqwingPuzzle) << e.path();
      }
    }
  }
}

// /proc takes no new files, even from root, so these targets cannot be replaced anywhere.
TEST_F(HostilePuzzleFileTest, SaveIntoProcFails) {
  const std::string version = ReadFile("/proc/version");
  if (version.empty()) GTEST_SKIP() << "no /proc here";
  EXPECT_FALSE(WritePuzzleFile("/proc/version", kQqwingSolution));
  EXPECT_EQ(ReadFile("/proc/version"), version);
  EXPECT_FALSE(WritePuzzleFile("/proc/self/morva.sudoku", kQqwingSolution));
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
    WriteFile(path, kQqwingPuzzle);
    fs::permissions(path, c.file);
    fs::permissions(folder, c.folder);
    fs::permissions(folder_, P::all);
    const auto child = RunInChild([&] { return WritePuzzleFile(path, kQqwingSolution) ? 1 : 0; },
                                  /*withoutRoot=*/true);
    fs::permissions(folder, P::all);
    if (!child) GTEST_SKIP() << "running as root and cannot become the user nobody";
    EXPECT_TRUE(child->exited) << "killed by signal " << child->signal;
    EXPECT_EQ(child->status, 0) << "the save must report failure";
    EXPECT_EQ(ReadFile(path), kQqwingPuzzle);
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"precious.sudoku"});
  }
}

}  // namespace
}  // namespace morva
