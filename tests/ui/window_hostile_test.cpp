// Hostile files dropped on the real window: a file it cannot read gives an empty puzzle,
// still loaded; anything else shows its givens as they stand. The solving commands and Reset
// then run on whatever was loaded without a crash or a hang, and Reset brings back exactly
// the givens that were read.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <string>

#include "file/puzzle_file.h"
#include "support/child_process.h"
#include "support/hostile_inputs.h"
#include "support/scratch_folder.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::FileWith;
using testing::FolderNamedLikeAPuzzle;
using testing::kAwkwardFileName;
using testing::kEmptySquares;
using testing::kQqwingPuzzle;
using testing::kQqwingSolution;
using testing::MissingFile;
using testing::NamedPipe;
using testing::RandomBytes;
using testing::ReplaceAt;
using testing::ShownDigits;
using testing::Squares;
using testing::SymbolicLinkLoop;
using testing::WriteFile;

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
    window_.Create();
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
  }

  // Drops the file, then runs the solving commands and Reset on what was loaded; checks
  // each against what the user must see. `givens` is what the file's first 256 bytes hold;
  // `told`, when they break the rules, the message that says so.
  void DropAndSolve(const fs::path& path, const std::string& givens, const char* told) {
    window_.messages.clear();
    window_.OnDropFiles({QString::fromStdString(path.string())});
    // Givens that break the rules are told once, and are never called solved.
    const bool clash = told != nullptr;
    EXPECT_EQ(window_.messages, clash ? QStringList{told} : QStringList{});
    EXPECT_EQ(window_.m_tutor.Input(), InputState::PuzzleLoaded);
    EXPECT_EQ(Squares(window_.m_tutor.Givens()), givens);
    // The first pass's answers are marked, not revealed: only the givens show.
    EXPECT_EQ(ShownDigits(window_), givens);

    window_.OnSingleStep();
    window_.OnSolveCellStep();
    window_.messages.clear();
    window_.OnSolvePuzzle();
    const bool complete = ShownDigits(window_).find('.') == std::string::npos;
    EXPECT_EQ(window_.messages, QStringList{clash      ? told
                                            : complete ? "Puzzle Solved"
                                                       : "Unable to solve puzzle!"});

    window_.OnPuzzleReset();
    EXPECT_EQ(ShownDigits(window_), givens) << "Reset shows the givens that were read";
  }

  testing::ScratchFolder scratch_{"window-hostile"};
  const fs::path folder_ = scratch_.path();
  QuietWindow window_;
};

struct WindowCase {
  const char* name;
  testing::MakeInFolder make;  // makes the thing, returns its path
  std::string givens;          // what the window must show
  const char* told = nullptr;  // the message of givens that break the rules
};

TEST_F(HostileWindowTest, DroppedFilesGiveTheirGivensOrAnEmptyPuzzle) {
  const std::string random = RandomBytes(1 << 20, 20240603u);
  int randomSquares = 0;
  const std::string randomGivens =
      Squares(ParsePuzzleText(random.data(), kPuzzleReadLimit, &randomSquares));
  const std::string puzzle = kQqwingPuzzle;

  const WindowCase cases[] = {
      {"empty file", FileWith("empty.sudoku", ""), kEmptySquares},
      {"a folder", FolderNamedLikeAPuzzle(), kEmptySquares},
      {"missing file", MissingFile(), kEmptySquares},
      {"1 MiB of random bytes", FileWith("random.sudoku", random), randomGivens,
       "This puzzle breaks the rules: digit 7 appears twice in row 1, in columns 1 and 2."},
      {"symbolic-link loop", SymbolicLinkLoop(), kEmptySquares},
      {"name with spaces and non-ASCII characters", FileWith(kAwkwardFileName, kQqwingPuzzle),
       kQqwingPuzzle},
      {"named pipe without a writer", NamedPipe(), kEmptySquares},
      {"a digit twice in a row", FileWith("row.sudoku", ReplaceAt(puzzle, 0, '8')),
       ReplaceAt(puzzle, 0, '8'),
       "This puzzle breaks the rules: digit 8 appears twice in row 1, in columns 1 and 4."},
      {"a digit twice in a column", FileWith("column.sudoku", ReplaceAt(puzzle, 0, '5')),
       ReplaceAt(puzzle, 0, '5'),
       "This puzzle breaks the rules: digit 5 appears twice in column 1, in rows 1 and 4."},
      {"a digit twice in a block", FileWith("block.sudoku", ReplaceAt(puzzle, 0, '1')),
       ReplaceAt(puzzle, 0, '1'),
       "This puzzle breaks the rules: digit 1 appears twice in block 1, in cells (1,1) and "
       "(3,2)."},
      {"all 81 givens right", FileWith("right.sudoku", kQqwingSolution), kQqwingSolution},
      {"all 81 givens wrong",
       FileWith("wrong.sudoku", ReplaceAt(ReplaceAt(kQqwingSolution, 0, '7'), 1, '2')),
       ReplaceAt(ReplaceAt(kQqwingSolution, 0, '7'), 1, '2'),
       "This puzzle breaks the rules: digit 2 appears twice in column 2, in rows 1 and 5."},
      {"80 givens", FileWith("eighty.sudoku", ReplaceAt(kQqwingSolution, 40, '.')),
       ReplaceAt(kQqwingSolution, 40, '.')},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = folder_ / std::to_string(&c - cases);
    fs::create_directory(folder);
    // A read that hangs ends the program here instead of stalling the whole run.
    ::alarm(testing::kHangGuardSeconds);
    DropAndSolve(c.make(folder), c.givens, c.told);
    ::alarm(0);
  }
}

// Root reads any file whatever its mode, so as root the drop is read with the user nobody's
// effective ids, given back afterwards; where that is not allowed the check is skipped.
TEST_F(HostileWindowTest, FileWithoutReadPermissionGivesAnEmptyPuzzle) {
  const fs::path path = folder_ / "locked.sudoku";
  WriteFile(path, kQqwingPuzzle);
  fs::permissions(path, fs::perms::none);
  const bool root = ::geteuid() == 0;
  if (root && (::setegid(testing::kNobody) != 0 || ::seteuid(testing::kNobody) != 0)) {
    [[maybe_unused]] const int restored = ::setegid(0);
    GTEST_SKIP() << "running as root and cannot take the user nobody's ids";
  }
  window_.OnDropFiles({QString::fromStdString(path.string())});
  if (root) {
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
  }
  EXPECT_EQ(window_.m_tutor.Input(), InputState::PuzzleLoaded);
  EXPECT_EQ(Squares(window_.m_tutor.Givens()), kEmptySquares);
  EXPECT_EQ(ShownDigits(window_), kEmptySquares);
}

// A file whose name is not UTF-8 (Latin-1 here), dropped as a file manager drops it: a file:
// URL with the name's bytes percent-encoded. The window reads that file, not one whose
// name a QString made up, and Export Lesson names the page after the same bytes.
TEST_F(HostileWindowTest, DroppedFileWhoseNameIsNotUtf8IsRead) {
  const std::string name = "\xe9t\xe9.sudoku";
  WriteFile(folder_ / name, kQqwingPuzzle);
  QMimeData data;
  data.setUrls({QUrl::fromEncoded(
      "file://" + QByteArray::fromStdString((folder_ / name).string()).toPercentEncoding("/"))});
  // A drop reaches only the widget that accepted the drag as it entered.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window_, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window_, &drop);
  EXPECT_EQ(window_.m_tutor.Input(), InputState::PuzzleLoaded);
  EXPECT_EQ(Squares(window_.m_tutor.Givens()), kQqwingPuzzle);
  EXPECT_EQ(window_.m_puzzleFile, folder_ / name);
}

}  // namespace
}  // namespace morva
