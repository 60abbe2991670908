// Edit > Undo and Edit > Redo on a real X server with a window manager, by the real keyboard
// (Ctrl+Z, Ctrl+Shift+Z) and by real clicks on the Edit menu: after each undoable command,
// Undo gives back the squares and the list box pixel for pixel as they were before it, and
// Redo as they were after it.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"
#include "x_input.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::OnScreen;
using testing::RealClick;
using testing::RealKeys;
using testing::WhenShown;

using testing::WindowFixture;

/// "" for the same picture; else how many pixels differ and where, with both pictures
/// saved beside the test's temporary files for a look.
std::string Difference(const QImage& shown, const QImage& expected, const std::string& name) {
  if (shown == expected) return "";
  if (shown.size() != expected.size()) return "the pictures differ in size";
  QRect where;
  int count = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixel(x, y) != expected.pixel(x, y)) {
        ++count;
        where |= QRect(x, y, 1, 1);
      }
    }
  }
  const QString base = QDir::temp().filePath(QString::fromStdString("morva-undo-" + name));
  shown.save(base + "-shown.png");
  expected.save(base + "-expected.png");
  // A close look at where they differ, side by side.
  const QRect around = where.adjusted(-12, -12, 12, 12).intersected(shown.rect());
  QImage close(around.width() * 2 + 4, around.height(), QImage::Format_RGB32);
  close.fill(Qt::black);
  QPainter painter(&close);
  painter.drawImage(0, 0, shown.copy(around));
  painter.drawImage(around.width() + 4, 0, expected.copy(around));
  painter.end();
  close.scaled(close.size() * 8).save(base + "-close.png");
  return std::to_string(count) + " pixels differ within (" + std::to_string(where.x()) + "," +
         std::to_string(where.y()) + ") " + std::to_string(where.width()) + "x" +
         std::to_string(where.height()) + "; see " + base.toStdString() + "-*.png";
}

std::string Tag(const char* command, const char* how) {
  std::string tag = std::string(command) + "-" + how;
  for (char& c : tag) {
    if (c == ' ') c = '-';
  }
  return tag;
}

class RealScreenUndoTest : public testing::RealScreenWindowTest {
 protected:
  /// What the learner reads: the 81 squares and the list box, as the screen shows them.
  QImage SquaresAndList() {
    QTest::qWait(50);
    const QImage screen = OnScreen(window.ClientArea());
    QRect grid;
    for (int i = 0; i < 81; ++i) grid |= window.Cell(i)->geometry();
    const QRect list = window.m_historyList->geometry();
    QImage both(grid.width() + list.width(), std::max(grid.height(), list.height()),
                QImage::Format_RGB32);
    both.fill(Qt::black);
    QPainter painter(&both);
    painter.drawImage(0, 0, screen.copy(grid));
    painter.drawImage(grid.width(), 0, screen.copy(list));
    return both;
  }

  QAction* EditItem(int command) const {
    for (QAction* title : window.MenuBar()->actions()) {
      if (title->menu() == nullptr) continue;
      for (QAction* item : title->menu()->actions()) {
        if (item->data().toInt() == command) return item;
      }
    }
    return nullptr;
  }

  /// The picture with square `index` blacked out (none for -1).
  QImage Without(QImage picture, int index) const {
    if (index < 0) return picture;
    QRect grid;
    for (int i = 0; i < 81; ++i) grid |= window.Cell(i)->geometry();
    QPainter(&picture).fillRect(window.Cell(index)->geometry().translated(-grid.topLeft()),
                                Qt::black);
    return picture;
  }

  /// Undo and Redo by the keyboard, then again by the Edit menu, each checked on the screen.
  /// A digit the user typed is laid out by the text control as it was typed, and a Redo
  /// draws it in the square's own layout, up to a pixel apart: for `typed` the Redo is
  /// checked on that square by what it shows and by a fresh paint of it, and pixel for
  /// pixel everywhere else.
  void ExpectUndoRedo(const char* command, const QImage& before, QImage after, int typed = -1) {
    SCOPED_TRACE(command);
    const QString typedText = typed < 0 ? QString() : window.Cell(typed)->GetWindowText();
    const int typedState = typed < 0 ? 0 : window.Cell(typed)->m_displayState;
    after = Without(after, typed);
    const auto redone = [&] {
      if (typed >= 0) {
        EXPECT_EQ(window.Cell(typed)->GetWindowText(), typedText);
        EXPECT_EQ(window.Cell(typed)->m_displayState, typedState);
        const QImage screen = OnScreen(window.ClientArea()).copy(window.Cell(typed)->geometry());
        EXPECT_EQ(screen,
                  window.Cell(typed)->grab().toImage().convertToFormat(QImage::Format_RGB32));
      }
      return Without(SquaresAndList(), typed);
    };
    ASSERT_NE(before, after) << "the command changed nothing on the screen";
    ASSERT_TRUE(EditItem(ID_EDIT_UNDO)->isEnabled());
    ASSERT_TRUE(RealKeys({"ctrl+z"}));
    EXPECT_TRUE(window.m_tutor.CanRedo()) << "Ctrl+Z undid nothing";
    EXPECT_EQ(Difference(SquaresAndList(), before, Tag(command, "ctrl-z")), "") << "Ctrl+Z";
    EXPECT_TRUE(EditItem(ID_EDIT_REDO)->isEnabled());
    ASSERT_TRUE(RealKeys({"ctrl+shift+z"}));
    EXPECT_EQ(Difference(redone(), after, Tag(command, "ctrl-shift-z")), "") << "Ctrl+Shift+Z";
    ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Edit", "Undo"}, testing::RealClickAt));
    EXPECT_EQ(Difference(SquaresAndList(), before, Tag(command, "menu-undo")), "") << "Edit > Undo";
    ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Edit", "Redo"}, testing::RealClickAt));
    EXPECT_EQ(Difference(redone(), after, Tag(command, "menu-redo")), "") << "Edit > Redo";
    EXPECT_FALSE(EditItem(ID_EDIT_REDO)->isEnabled());
  }

  void Click(int id) { ASSERT_TRUE(RealClick(window.GetDlgItem(id))); }

  /// The keyboard on the button, as after a click on it: Undo puts back what the squares
  /// and the list box showed, not where the keyboard was.
  void FocusOn(int id) {
    window.GetDlgItem(id)->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    ASSERT_TRUE(window.GetDlgItem(id)->hasFocus()) << id;
  }
};

TEST_F(RealScreenUndoTest, EachUndoableCommandUndoesAndRedoesPixelForPixel) {
  Open(WindowFixture("narrowing.sudoku"));
  EXPECT_FALSE(EditItem(ID_EDIT_UNDO)->isEnabled()) << "a new puzzle has nothing to undo";
  EXPECT_FALSE(EditItem(ID_EDIT_REDO)->isEnabled());

  const std::vector<std::pair<const char*, int>> buttons = {
      {"SINGLE STEP", IDC_SINGLE_STEP},
      {"SOLVE CELL STEP", IDC_SOLVE_CELL_STEP},
      {"SINGLE STEP with the possibilities shown", IDC_SINGLE_STEP},
  };
  for (const auto& [name, id] : buttons) {
    if (std::string(name).find("possibilities") != std::string::npos) Click(IDC_SHOW_POSSIBILITIES);
    FocusOn(id);
    const QImage before = SquaresAndList();
    Click(id);
    ExpectUndoRedo(name, before, SquaresAndList());
  }
  Click(IDC_SHOW_POSSIBILITIES);

  // A digit typed into a square that has the keyboard: Ctrl+Z reaches the window from there.
  int open = -1;
  for (int i = 0; i < 81 && open < 0; ++i) {
    if (window.m_tutor.GetBoard().AnswerAt(i) == 0) open = i;
  }
  ASSERT_GE(open, 0);
  // The keyboard reaches the square as by Tab. (After a click the caret stands where the
  // click put it, one pixel longer than where the square's own layout puts it.)
  window.Cell(open)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  const QImage beforeTyping = SquaresAndList();
  ASSERT_TRUE(RealKeys({"5"}));
  ExpectUndoRedo("a typed digit", beforeTyping, SquaresAndList(), open);

  FocusOn(IDC_SOLVE_PUZZLE);
  const QImage beforeSolving = SquaresAndList();
  {
    const auto answer = std::make_unique<WhenShown>(
        [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
        [](QWidget* shown) {
          ASSERT_TRUE(QTest::qWaitFor([shown] { return shown->isActiveWindow(); }));
          RealKeys({"Return"});
        });
    Click(IDC_SOLVE_PUZZLE);
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); }));
  }
  // The main window has the keyboard again (the window manager gives it back).
  ASSERT_TRUE(QTest::qWaitFor([this] { return window.isActiveWindow(); }));
  ExpectUndoRedo("SOLVE PUZZLE", beforeSolving, SquaresAndList());
}

// Puzzle > Hint's second level marks the squares the next step changes: Undo takes the marks
// off again, back to the first level's sentence, and Redo puts them back, pixel for pixel.
TEST_F(RealScreenUndoTest, HintMarksUndoAndRedoPixelForPixel) {
  Open(WindowFixture("narrowing.sudoku"));
  FocusOn(IDC_SINGLE_STEP);
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  const QImage firstLevel = SquaresAndList();
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  ExpectUndoRedo("the hint's marks", firstLevel, SquaresAndList());
}

// Undo back to the puzzle as entered and Redo to the end pass the same screens both ways.
TEST_F(RealScreenUndoTest, StepsUndoneToTheStartAndRedoneShowTheSameScreens) {
  Open(WindowFixture("simple.sudoku"));
  FocusOn(IDC_SINGLE_STEP);
  std::vector<QImage> screens = {SquaresAndList()};
  for (int n = 0; n < 4; ++n) {
    // Space presses the button that has the keyboard, SINGLE STEP and SOLVE CELL STEP in
    // turn; the keyboard stays on the buttons, away from the squares.
    ASSERT_TRUE(RealKeys({"space"}));
    screens.push_back(SquaresAndList());
    FocusOn(n % 2 == 0 ? IDC_SOLVE_CELL_STEP : IDC_SINGLE_STEP);
  }
  for (std::size_t n = screens.size() - 1; n > 0; --n) {
    ASSERT_TRUE(RealKeys({"ctrl+z"}));
    EXPECT_EQ(Difference(SquaresAndList(), screens[n - 1], "undo-" + std::to_string(n - 1)), "");
  }
  EXPECT_FALSE(EditItem(ID_EDIT_UNDO)->isEnabled());
  for (std::size_t n = 1; n < screens.size(); ++n) {
    ASSERT_TRUE(RealKeys({"ctrl+shift+z"}));
    EXPECT_EQ(Difference(SquaresAndList(), screens[n], "redo-" + std::to_string(n)), "");
  }
}

}  // namespace
}  // namespace morva
