// What a new user meets on a real X server with a window manager, each with the real
// keyboard: Shift+F10 on a square, Save As confirmed at once or with a pattern for a name,
// a stray Escape or Enter with a puzzle loaded, and the level label under a dark style.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "rating/rating.h"
#include "support/board_fixtures.h"
#include "ui/colours.h"
#include "ui/morva_dlg.h"
#include "ui/new_puzzle.h"
#include "ui/resources.h"
#include "window_test_support.h"
#include "x_input.h"

namespace morva {
namespace {

using testing::OnScreen;
using testing::RealClick;
using testing::RealKeys;
using testing::WhenShown;

// 30 givens, made with qqwing.
const std::string kPuzzleSquares = testing::FixturePuzzle("window/simple.sudoku");
const char* const kPuzzle = kPuzzleSquares.c_str();

class RealScreenKeysTest : public testing::RealScreenWindowTest {
 protected:
  void LoadPuzzle() {
    window.ReadPuzzleIntoGrid(testing::WritePuzzle(scratch, "given.sudoku", kPuzzle));
    QTest::qWait(50);
  }
};

/// Waits until `widget` has the keyboard, so that real keys reach it.
void WaitUntilActive(QWidget* widget) {
  if (!QTest::qWaitFor([widget] { return widget->isActiveWindow(); })) {
    ADD_FAILURE() << "never had the focus: " << widget->metaObject()->className();
  }
}

/// Answers the next message box with real keys, once it has the focus, after noting it.
/// A modal box runs its own event loop inside the key press that brought it up, so it is
/// answered from a timer, as a person answers it while the program waits.
std::unique_ptr<WhenShown> AnswerBoxWithKeys(const QStringList& keys, QString* text) {
  return std::make_unique<WhenShown>(
      [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
      [keys, text](QWidget* shown) {
        *text = static_cast<QMessageBox*>(shown)->text();
        WaitUntilActive(shown);
        EXPECT_TRUE(RealKeys(keys));
      });
}

// The Menu key and Shift+F10 both open the focused square's context menu; Escape closes it.
TEST_F(RealScreenKeysTest, ShiftF10OpensASquaresContextMenuAsTheMenuKeyDoes) {
  LoadPuzzle();
  for (const char* chord : {"Menu", "shift+F10"}) {
    SCOPED_TRACE(chord);
    ASSERT_TRUE(RealClick(window.Cell(40)));
    ASSERT_TRUE(window.Cell(40)->hasFocus());
    QString first;
    QRect where;
    const WhenShown menu([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
                         [&](QWidget* shown) {
                           first = static_cast<QMenu*>(shown)->actions().value(0)->text();
                           where = shown->geometry();
                           EXPECT_TRUE(RealKeys({"Escape"}));
                         });
    ASSERT_TRUE(RealKeys({chord}));
    EXPECT_TRUE(QTest::qWaitFor([&menu] { return menu.Answered(); }));
    EXPECT_EQ(testing::PlainText(first), "Show History");
    // Opened at the square, not wherever the pointer happens to be.
    const QRect square(window.Cell(40)->mapToGlobal(QPoint(0, 0)), window.Cell(40)->size());
    EXPECT_TRUE(square.contains(where.topLeft()));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_TRUE(window.isVisible()) << "the Escape was the menu's";
  }
}

// Ctrl+Shift+S then Enter writes nothing: the name field starts empty. A pattern typed as
// the name is refused with a message, and the dialog stays open for another name.
TEST_F(RealScreenKeysTest, SaveAsConfirmedAtOnceOrWithAPatternWritesNoPatternFile) {
  LoadPuzzle();
  ASSERT_TRUE(RealClick(window.Cell(40)));
  QString offered = "unread";
  QString title;
  QString refusalText;
  bool stayedOpen = false;
  const WhenShown answer(
      [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
      [&](QWidget* shown) {
        auto* dialog = static_cast<QFileDialog*>(shown);
        // Whatever goes wrong below, the dialog closes, so the command it runs in returns.
        const std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> closer(dialog,
                                                                          [](QFileDialog* open) {
                                                                            if (open->isVisible())
                                                                              open->reject();
                                                                          });
        dialog->setDirectory(scratch.path());
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        offered = name->text();
        title = dialog->windowTitle();
        WaitUntilActive(dialog);
        ASSERT_TRUE(RealKeys({"Return"}));
        EXPECT_TRUE(dialog->isVisible()) << "Enter on an empty name closed the dialog";
        name->setFocus();
        {
          const auto ok = AnswerBoxWithKeys({"Return"}, &refusalText);
          ASSERT_TRUE(RealKeys({"asterisk", "period", "S", "u", "d", "o", "k", "u", "Return"}));
          EXPECT_TRUE(QTest::qWaitFor([&ok] { return ok->Answered(); }));
        }
        EXPECT_TRUE(QTest::qWaitFor([] {
          return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr;
        }));
        stayedOpen = dialog->isVisible();
        WaitUntilActive(dialog);
        ASSERT_TRUE(RealKeys({"Escape"}));
      });
  ASSERT_TRUE(RealKeys({"ctrl+shift+s"}));
  ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer.Answered(); }));
  EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(offered, "");
  EXPECT_EQ(title, "Save As");
  EXPECT_EQ(refusalText, "A file name cannot contain * or ?. Please choose another name.");
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"given.sudoku"});
  EXPECT_TRUE(window.isVisible());
}

// With a puzzle loaded, a stray Escape or Enter asks first. Enter on the question takes its
// default, No, and Escape means No too: the window and the puzzle stay. Yes ends the window.
TEST_F(RealScreenKeysTest, AStrayEscapeOrEnterAsksBeforeThePuzzleIsLost) {
  LoadPuzzle();
  const std::string before = testing::ShownDigits(window);
  struct Case {
    const char* key;
    const char* answer;  // how the question is answered
  };
  const Case cases[] = {
      {"Escape", "Return"}, {"Return", "Escape"}, {"Escape", "Escape"}, {"Escape", "alt+y"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + ", then " + c.answer);
    ASSERT_TRUE(RealClick(window.Cell(40)));
    QString caption;
    bool noIsDefault = false;
    {
      const auto answer = std::make_unique<WhenShown>(
          [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
          [&](QWidget* shown) {
            auto* box = static_cast<QMessageBox*>(shown);
            caption = box->windowTitle();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            WaitUntilActive(shown);
            EXPECT_TRUE(RealKeys({c.answer}));
          });
      ASSERT_TRUE(RealKeys({c.key}));
      EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); })) << "no question";
    }
    EXPECT_EQ(caption, "MORVA");
    EXPECT_TRUE(noIsDefault);
    if (std::string(c.answer) == "alt+y") {
      EXPECT_TRUE(QTest::qWaitFor([this] { return !window.isVisible(); }));
    } else {
      QTest::qWait(100);
      EXPECT_TRUE(window.isVisible());
      EXPECT_EQ(testing::ShownDigits(window), before);
    }
  }
}

/// WCAG's relative luminance and contrast ratio.
double Luminance(const QColor& colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
         0.0722 * channel(colour.blue());
}
double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Under a dark style the label keeps the window's own ink on the window's background, and
// the longest title is drawn whole: no ink at the label's left or right edge.
TEST_F(RealScreenKeysTest, TheLevelLabelIsReadableUnderADarkStyleAndNeverClipped) {
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Window, QColor(45, 45, 45));
  dark.setColor(QPalette::WindowText, QColor(220, 220, 220));
  dark.setColor(QPalette::Base, QColor(30, 30, 30));
  dark.setColor(QPalette::Text, QColor(220, 220, 220));
  dark.setColor(QPalette::Button, QColor(60, 60, 60));
  dark.setColor(QPalette::ButtonText, QColor(220, 220, 220));
  QApplication::setPalette(dark);
  QLabel* label = window.LevelLabel();
  for (const char* title : {"Easy", "Beyond MORVA", "Clashing givens", "More than one solution"}) {
    SCOPED_TRACE(title);
    label->setText(ToQString(kLevelLabelPrefix) + title);
    const QImage shown = OnScreen(window.ClientArea()).copy(label->geometry());
    const QColor background = shown.pixelColor(0, 0);
    EXPECT_EQ(background, ToColor(kBackgroundBrushColour));
    // The darkest pixel is the ink's own colour, whatever smoothing did to its edges.
    QColor ink = background;
    int left = shown.width();
    int right = -1;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        const QColor pixel = shown.pixelColor(x, y);
        if (pixel == background) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        if (Luminance(pixel) < Luminance(ink)) ink = pixel;
      }
    }
    EXPECT_GE(Contrast(ink, background), 7.0) << ink.name().toStdString();
    EXPECT_GT(left, 0) << "cut at the left";
    EXPECT_LT(right, shown.width() - 1) << "cut at the right";
  }
  QApplication::setPalette(before);
}

}  // namespace
}  // namespace morva
