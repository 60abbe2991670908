// Hostile files dropped on the real window: a file it cannot read gives an empty puzzle,
// still loaded; anything else shows its givens as they stand. The solving commands and Reset
// then run on whatever was loaded without a crash or a hang, and Reset brings back exactly
// the givens that were read.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <QStringList>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "support/child_process.h"
#include "ui/morva_dlg.h"
#include "ui/puzzle_file.h"
#include "ui/resources.h"

namespace morva {
namespace {

namespace fs = std::filesystem;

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

std::string RandomBytes(std::size_t size) {
  std::mt19937 random(20240603u);  // fixed, so that a failure can be replayed
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xffu);
  return bytes;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The window with its one message box answered by the test: the text is kept, as the user
// would read it before pressing OK.
class QuietWindow : public CMORVADlg {
 public:
  QStringList messages;

 protected:
  void MessageBox(const QString& text) override { messages << text; }
};

class HostileWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("morva-window-hostile-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    fs::permissions(folder_, fs::perms::all);
    window_.Create();
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }
  void TearDown() override { fs::remove_all(folder_); }

  // What every square shows: its first character, '.' for nothing.
  std::string Shown() const {
    std::string shown;
    for (int i = 0; i < 81; ++i) {
      const QString text = window_.Cell(i)->GetWindowText();
      shown += text.isEmpty() ? '.' : text.front().toLatin1();
    }
    return shown;
  }

  std::string Givens() const {
    std::string givens;
    for (int d : window_.m_givenDigits) givens += d == 0 ? '.' : static_cast<char>('0' + d);
    return givens;
  }

  // Drops the file, then runs the solving commands and Reset on what was loaded; checks
  // each against what the user must see. `givens` is what the file's first 256 bytes hold.
  void DropAndSolve(const fs::path& path, const std::string& givens) {
    window_.OnDropFiles({QString::fromStdString(path.string())});
    EXPECT_EQ(window_.m_inputState, CMORVADlg::PuzzleLoaded);
    EXPECT_EQ(Givens(), givens);
    // The first pass's answers are marked, not revealed: only the givens show.
    EXPECT_EQ(Shown(), givens);

    window_.OnSingleStep();
    window_.OnSolveCellStep();
    window_.messages.clear();
    window_.OnSolvePuzzle();
    const bool complete = Shown().find('.') == std::string::npos;
    EXPECT_EQ(window_.messages,
              QStringList{QString::fromUtf8(complete ? kPuzzleSolvedMessage.data()
                                                     : kUnableToSolveMessage.data())});

    window_.OnPuzzleReset();
    EXPECT_EQ(Shown(), givens) << "Reset shows the givens that were read";
  }

  fs::path folder_;
  QuietWindow window_;
};

struct WindowCase {
  const char* name;
  std::function<fs::path(const fs::path& folder)> make;  // makes the thing, returns its path
  std::string givens;                                    // what the window must show
};

TEST_F(HostileWindowTest, DroppedFilesGiveTheirGivensOrAnEmptyPuzzle) {
  const std::string random = RandomBytes(1 << 20);
  int randomSquares = 0;
  std::string randomGivens;
  for (int d : ParsePuzzleText(random.data(), kPuzzleReadLimit, &randomSquares))
    randomGivens += d == 0 ? '.' : static_cast<char>('0' + d);
  const std::string puzzle = kPuzzle;
  auto file = [](const char* name, std::string bytes) {
    return [name, bytes](const fs::path& f) {
      Write(f / name, bytes);
      return f / name;
    };
  };

  const WindowCase cases[] = {
      {"empty file", file("empty.sudoku", ""), kEmpty},
      {"a folder",
       [](const fs::path& f) {
         fs::create_directory(f / "folder.sudoku");
         return f / "folder.sudoku";
       },
       kEmpty},
      {"missing file", [](const fs::path& f) { return f / "missing.sudoku"; }, kEmpty},
      {"1 MiB of random bytes", file("random.sudoku", random), randomGivens},
      {"symbolic-link loop",
       [](const fs::path& f) {
         fs::create_symlink(f / "b.sudoku", f / "a.sudoku");
         fs::create_symlink(f / "a.sudoku", f / "b.sudoku");
         return f / "a.sudoku";
       },
       kEmpty},
      {"name with spaces and non-ASCII characters",
       file("my puzzle \xE2\x80\x93 S\xC3\xBC"
            "doku \xE6\x95\xB0\xE7\x8B\xAC.sudoku",
            kPuzzle),
       kPuzzle},
      {"named pipe without a writer",
       [](const fs::path& f) {
         ::mkfifo((f / "pipe.sudoku").c_str(), 0644);
         return f / "pipe.sudoku";
       },
       kEmpty},
      {"a digit twice in a row", file("row.sudoku", Replace(puzzle, 0, '8')),
       Replace(puzzle, 0, '8')},
      {"a digit twice in a column", file("column.sudoku", Replace(puzzle, 0, '5')),
       Replace(puzzle, 0, '5')},
      {"a digit twice in a block", file("block.sudoku", Replace(puzzle, 0, '1')),
       Replace(puzzle, 0, '1')},
      {"all 81 givens right", file("right.sudoku", kSolution), kSolution},
      {"all 81 givens wrong", file("wrong.sudoku", Replace(Replace(kSolution, 0, '7'), 1, '2')),
       Replace(Replace(kSolution, 0, '7'), 1, '2')},
      {"80 givens", file("eighty.sudoku", Replace(kSolution, 40, '.')),
       Replace(kSolution, 40, '.')},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    // A read that hangs ends the program here instead of stalling the whole run.
    ::alarm(testing::kHangGuardSeconds);
    DropAndSolve(c.make(folder), c.givens);
    ::alarm(0);
  }
}

// Root reads any file whatever its mode, so as root the drop is read with the user nobody's
// effective ids, given back afterwards; where that is not allowed the check is skipped.
TEST_F(HostileWindowTest, FileWithoutReadPermissionGivesAnEmptyPuzzle) {
  const fs::path path = folder_ / "locked.sudoku";
  Write(path, kPuzzle);
  fs::permissions(path, fs::perms::none);
  const bool root = ::geteuid() == 0;
  if (root && (::setegid(testing::kNobody) != 0 || ::seteuid(testing::kNobody) != 0)) {
    ::setegid(0);
    GTEST_SKIP() << "running as root and cannot take the user nobody's ids";
  }
  window_.OnDropFiles({QString::fromStdString(path.string())});
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
  }
  EXPECT_EQ(window_.m_inputState, CMORVADlg::PuzzleLoaded);
  EXPECT_EQ(Givens(), kEmpty);
  EXPECT_EQ(Shown(), kEmpty);
}

}  // namespace
}  // namespace morva
