// Puzzles whose givens break the rules, in the real window: however the puzzle is entered
// (Open, a dropped file, `morva FILE`, the end of Type in Puzzle) the clash is told once in
// one message box, and SOLVE PUZZLE says what is wrong instead of "Puzzle Solved".
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>
#include <optional>

#include "support/broken_puzzles.h"
#include "ui/morva_app.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::BrokenPuzzle;
using testing::kBrokenPuzzles;

// The window with its questions answered by the test: message boxes are noted as the user
// would read them, the file dialog gives the path the test chose.
class TellingWindow : public CMORVADlg {
 public:
  QStringList messages;
  QString pathToOpen;

 protected:
  void MessageBox(const QString& text) override { messages << text; }
  std::optional<QString> AskForPuzzlePath(bool) override { return pathToOpen; }
};

QString Told(const BrokenPuzzle& puzzle) {
  return QString::fromStdString(std::string("This puzzle breaks the rules: ") + puzzle.clash + ".");
}

QString PathOf(const BrokenPuzzle& puzzle) {
  return QString::fromStdString(testing::BrokenPuzzlePath(puzzle));
}

// The givens of the fixture as the window shows them, '.' for an empty square.
std::string GivensOf(const BrokenPuzzle& puzzle) {
  QFile file(PathOf(puzzle));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  std::string givens = file.readAll().left(81).toStdString();
  for (char& c : givens) c = c == '0' ? '.' : c;
  return givens;
}

class BrokenPuzzleWindow : public ::testing::TestWithParam<BrokenPuzzle> {
 protected:
  void SetUp() override {
    window.Create();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  // After the puzzle was entered: told once, loaded as any puzzle, and SOLVE PUZZLE tells
  // the clash again rather than "Puzzle Solved".
  void ExpectToldOnceThenSolvePuzzleTellsAgain(const QStringList& before) {
    EXPECT_EQ(window.messages, before + QStringList{Told(GetParam())});
    EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
    EXPECT_EQ(testing::ShownDigits(window), GivensOf(GetParam()));
    window.messages.clear();
    window.OnSolvePuzzle();
    EXPECT_EQ(window.messages, QStringList{Told(GetParam())});
  }

  TellingWindow window;
};

TEST_P(BrokenPuzzleWindow, OpenTellsTheClashOnce) {
  window.pathToOpen = PathOf(GetParam());
  window.OnFileOpen();
  ExpectToldOnceThenSolvePuzzleTellsAgain({});
}

TEST_P(BrokenPuzzleWindow, DropTellsTheClashOnce) {
  window.OnDropFiles({PathOf(GetParam())});
  ExpectToldOnceThenSolvePuzzleTellsAgain({});
}

TEST_P(BrokenPuzzleWindow, TypeInPuzzleTellsTheClashOnceAtTheEnd) {
  window.OnTypeInPuzzle();
  const std::string givens = GivensOf(GetParam());
  for (int i = 0; i < 81; ++i) {
    const char digit = givens[static_cast<std::size_t>(i)];
    if (digit == '.') continue;
    window.Cell(i)->setFocus();
    QTest::keyClicks(window.Cell(i), QString(QChar(digit)));
  }
  EXPECT_EQ(window.messages, QStringList{ToQString(kTypeInPuzzleMessage)}) << "not while typing";
  window.OnTypeInPuzzle();
  ExpectToldOnceThenSolvePuzzleTellsAgain({ToQString(kTypeInPuzzleMessage)});
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenPuzzleWindow, ::testing::ValuesIn(kBrokenPuzzles),
                         [](const auto& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// `morva FILE` with the real message box: one box captioned as the others, with OK only.
TEST(BrokenPuzzleApplication, CommandLineFileTellsTheClashInOneMessageBox) {
  const BrokenPuzzle& puzzle = kBrokenPuzzles[0];
  testing::SeenMessage seen;
  const auto ok = testing::PressOkInMessageBox(seen);
  testing::WhenShown close(
      [&]() -> QWidget* {
        auto* window = dynamic_cast<CMORVADlg*>(QApplication::activeModalWidget());
        return window != nullptr && ok->Answered() ? window : nullptr;
      },
      [](QWidget* window) { static_cast<CMORVADlg*>(window)->OnFileClose(); });
  EXPECT_FALSE(theApp.InitInstance({"morva", PathOf(puzzle)}));
  ASSERT_TRUE(ok->Answered());
  EXPECT_TRUE(close.Answered()) << "a second box would have kept the window from closing";
  EXPECT_EQ(seen.caption, "MORVA");
  EXPECT_EQ(seen.text, Told(puzzle));
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

}  // namespace
}  // namespace morva
