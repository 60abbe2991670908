/*
 * Checks the puzzle file functions from bytes to digits and back. The parsing tests work on memory
 * alone, while the fixture's tests go through real files in a scratch folder. Expected digits come
 * from a small converter kept apart from the parser under test, so a parser mistake cannot hide in
 * both sides of a comparison. The save tests look at the return value, at the bytes left on disk
 * and, in several cases, at the folder's list of names, which would show a leftover temporary
 * file.
 */
#include "file/puzzle_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/file_size_limit.h"
#include "support/scratch_folder.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::FolderNames;
using testing::ReadFile;
using testing::WriteFile;

constexpr const char* kPuzzle =
    "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";

// Goes by position: character i is square i, and anything but '1' to '9' leaves a 0 there.
// ParsePuzzleText skips unrecognised bytes instead, so pass only text with one character per
// square.
GridDigits DigitsOf(std::string_view squares) {
  GridDigits digits{};
  for (std::size_t i = 0; i < squares.size() && i < 81; ++i) {
    if (squares[i] >= '1' && squares[i] <= '9') digits[i] = squares[i] - '0';
  }
  return digits;
}

// Needs at least 72 characters, because substr throws when row 8 starts past the end. With "\r\n"
// the result is 9 * 11 = 99 bytes.
std::string NineLines(std::string_view squares, std::string_view lineEnd) {
  std::string text;
  for (int r = 0; r < 9; ++r) {
    text += squares.substr(static_cast<std::size_t>(r) * 9, 9);
    text += lineEnd;
  }
  return text;
}

struct ParseCase {
  const char* name;
  std::string bytes;
  GridDigits expected;
  int squares;
};

TEST(ParsePuzzleTextTest, RecognisedBytesFillSquaresInOrder) {
  std::string sixty(60, '1');
  // 60 + 196 = 256, so the first '2' is the first byte past the limit and only the sixty 1s may
  // count.
  std::string lateDigits = sixty + std::string(196, ' ') + std::string(44, '2');  // 300 bytes
  std::string more = std::string(81, '3') + "456";
  std::string title = "Puzzle 7. A hard one\n" + std::string(kPuzzle);
  GridDigits titleDigits{};
  titleDigits[0] = 7;  // "7" then "." each take a square
  // The title has already used two squares, so 79 of the puzzle's characters fit and its last two,
  // "79", fall off the end.
  const GridDigits shifted = DigitsOf(std::string(kPuzzle).substr(0, 79));
  for (int i = 0; i < 79; ++i)
    titleDigits[static_cast<std::size_t>(i) + 2] = shifted[static_cast<std::size_t>(i)];

  const ParseCase cases[] = {
      {"81 characters", kPuzzle, DigitsOf(kPuzzle), 81},
      {"nine lines with CR LF", NineLines(kPuzzle, "\r\n"), DigitsOf(kPuzzle), 81},
      {"zeros for empty squares", std::string(81, '0'), GridDigits{}, 81},
      {"slash is ignored", "/1/2", DigitsOf("12"), 2},
      {"digits in free text count", title, titleDigits, 81},
      {"only the first 256 bytes count", lateDigits, DigitsOf(sixty), 60},
      {"more than 81 squares", more, DigitsOf(std::string(81, '3')), 81},
      {"empty", "", GridDigits{}, 0},
  };
  for (const ParseCase& c : cases) {
    // Starts at -1 so that a count never stored fails even the empty case, which expects 0.
    int squares = -1;
    EXPECT_EQ(ParsePuzzleText(c.bytes.data(), c.bytes.size(), &squares), c.expected) << c.name;
    EXPECT_EQ(squares, c.squares) << c.name;
  }
}

// The size claims 100 bytes, so the parser has to test the pointer and not just the length. The
// count argument is left out here.
TEST(ParsePuzzleTextTest, NullBufferGivesAnEmptyPuzzle) {
  EXPECT_EQ(ParsePuzzleText(nullptr, 100), GridDigits{});
}

class PuzzleFileTest : public ::testing::Test {
 protected:
  // Must stay declared before folder_, whose initialiser calls scratch_.path(); members are built
  // in declaration order.
  testing::ScratchFolder scratch_{"file-test"};
  const fs::path folder_ = scratch_.path();
};

TEST_F(PuzzleFileTest, ReadsTheFirst256BytesOfAFile) {
  const fs::path path = folder_ / "nine lines.sudoku";
  // The grid takes 99 bytes, so 157 of the nines still lie within the first 256. They must neither
  // overwrite a square nor raise the count above 81.
  WriteFile(path, NineLines(kPuzzle, "\r\n") + std::string(1000, '9'));
  GridDigits digits{};
  PuzzleFileReport report;
  ASSERT_TRUE(ReadPuzzleFile(path, digits, &report));
  EXPECT_EQ(digits, DigitsOf(kPuzzle));
  EXPECT_EQ(report.squaresRead, 81);
  EXPECT_TRUE(report.error.empty());
}

TEST_F(PuzzleFileTest, UnreadablePathsGiveAnEmptyPuzzleAndTheReason) {
  const std::pair<const char*, fs::path> cases[] = {
      {"missing", folder_ / "missing.sudoku"},
      {"a folder", folder_},
  };
  for (const auto& [name, path] : cases) {
    GridDigits digits;
    // Filled with 4s so that a failed read which leaves the caller's old digits in place is
    // caught.
    digits.fill(4);
    PuzzleFileReport report;
    EXPECT_FALSE(ReadPuzzleFile(path, digits, &report)) << name;
    EXPECT_EQ(digits, GridDigits{}) << name;
    EXPECT_FALSE(report.error.empty()) << name;
  }
}

// Unlike a missing file, an empty one opens: the result is true and only the count of 0 tells that
// nothing was found.
TEST_F(PuzzleFileTest, EmptyFileIsAnEmptyPuzzle) {
  const fs::path path = folder_ / "empty.sudoku";
  WriteFile(path, "");
  GridDigits digits{};
  PuzzleFileReport report;
  EXPECT_TRUE(ReadPuzzleFile(path, digits, &report));
  EXPECT_EQ(digits, GridDigits{});
  EXPECT_EQ(report.squaresRead, 0);
}

TEST(FormatPuzzleTextTest, SquaresWithoutCharacterBecomeZero) {
  std::array<std::optional<char>, 81> squares{};
  squares[0] = '5';
  squares[80] = '9';
  const std::string text = FormatPuzzleText(squares);
  EXPECT_EQ(text, "5" + std::string(79, '0') + "9");
}

TEST_F(PuzzleFileTest, WrittenGridReadsBackSquareForSquare) {
  std::array<std::optional<char>, 81> squares{};
  for (int i = 0; i < 81; ++i) {
    // Dots stay without a value, so they are saved as '0' and must read back as empty squares.
    if (kPuzzle[i] != '.') squares[static_cast<std::size_t>(i)] = kPuzzle[i];
  }
  const fs::path path = folder_ / "saved ünïcode.sudoku";
  ASSERT_TRUE(WritePuzzleFile(path, FormatPuzzleText(squares)));
  // Exactly one byte per square, with no line end.
  EXPECT_EQ(fs::file_size(path), 81u);
  GridDigits digits{};
  ASSERT_TRUE(ReadPuzzleFile(path, digits));
  EXPECT_EQ(digits, DigitsOf(kPuzzle));
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{path.filename().string()});
}

TEST_F(PuzzleFileTest, SavingOverAFileKeepsItsPermissions) {
  const fs::path path = folder_ / "old.sudoku";
  WriteFile(path, std::string(81, '1'));
  // Owner-only access differs from the mode a newly created file usually gets, so a replacement
  // that does not copy the old mode shows up.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(WritePuzzleFile(path, std::string(81, '2')));
  EXPECT_EQ(ReadFile(path), std::string(81, '2'));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(PuzzleFileTest, SavingThroughASymbolicLinkReplacesTheFileItNames) {
  const fs::path real = folder_ / "real.sudoku";
  const fs::path link = folder_ / "link.sudoku";
  WriteFile(real, std::string(81, '1'));
  fs::create_symlink(real, link);
  ASSERT_TRUE(WritePuzzleFile(link, std::string(81, '3')));
  // Replacing the link itself would turn it into a regular file and leave real.sudoku with its old
  // 1s.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(real), std::string(81, '3'));
}

TEST_F(PuzzleFileTest, FailedSavesLeaveNothingBehind) {
  WriteFile(folder_ / "plain file", "x");
  fs::create_directories(folder_ / "a folder" / "inside");
  const std::pair<const char*, fs::path> cases[] = {
      {"folder does not exist", folder_ / "no such folder" / "p.sudoku"},
      {"parent is a regular file", folder_ / "plain file" / "p.sudoku"},
      {"target is a folder", folder_ / "a folder"},
  };
  for (const auto& [name, path] : cases) {
    EXPECT_FALSE(WritePuzzleFile(path, std::string(81, '0'))) << name;
  }
  // The folder is writable, so the length of 3 is the reason for refusal; the name list below
  // proves that short.sudoku was not created.
  EXPECT_FALSE(WritePuzzleFile(folder_ / "short.sudoku", "123")) << "not 81 bytes";
  EXPECT_EQ(FolderNames(folder_), (std::vector<std::string>{"a folder", "plain file"}));
  EXPECT_TRUE(fs::exists(folder_ / "a folder" / "inside"));
}

// A write that fails part-way (here: the file size limit, as a full disk would) must not
// destroy the puzzle that was there before.
TEST_F(PuzzleFileTest, ExistingPuzzleSurvivesAWriteThatFailsPartWay) {
  const fs::path path = folder_ / "precious.sudoku";
  const std::string old = std::string(kPuzzle);
  WriteFile(path, old);

  // Starts true so that only a failure reported by the save passes.
  bool written = true;
  {
    // The 81-byte save crosses the limit of 40. The old puzzle is also 81 bytes, so it has to be
    // written before this block, and the limit object lives only until the save is done.
    const testing::FileSizeLimit limit(40);
    ASSERT_TRUE(limit.active());
    written = WritePuzzleFile(path, std::string(81, '7'));
  }

  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(path), old);
  EXPECT_EQ(FolderNames(folder_), std::vector<std::string>{"precious.sudoku"});
}

}  // namespace
}  // namespace morva
