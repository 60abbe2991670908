// The window for someone who works it from the keyboard or listens to it through a screen
// reader: moving between squares, the frame of the focused square, the menus' letters and
// shortcuts, the buttons' tooltips, and the names and values screen readers are given.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <functional>

#include "support/board_fixtures.h"
#include "ui/colours.h"
#include "ui/control_help.h"
#include "ui/focus_frame.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::OnScreen;
using testing::WhenShown;

// The tests send key events to a shown window and check where the focus lands, what is painted,
// which commands run and what Qt's accessibility interface reports. The fixture activates the
// window and starts from a blank grid, since focus checks need an active window and several tests
// expect squares to be empty before they type. Squares are numbered 0 to 80 row by row, so the
// index divided by 9 gives the row and the remainder the column. Board contents are set through
// the tutor's fixture board, and a square is then refreshed where its display must follow.
class KeyboardTest : public testing::ShownWindowTest<> {
 protected:
  void SetUp() override {
    ShownWindowTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so it has to be looked
    // for here before the window is used.
    if (HasFatalFailure()) return;
    window.activateWindow();
    // The path does not exist; the tests count on the squares being blank after this read.
    window.ReadPuzzleIntoGrid(QStringLiteral("/nonexistent/empty.sudoku"));
  }

  // Gives -1 when the focus is on something other than a square, such as a button.
  int FocusedSquare() const {
    for (int i = 0; i < 81; ++i) {
      if (window.Cell(i)->hasFocus()) return i;
    }
    return -1;
  }
};

TEST_F(KeyboardTest, ArrowKeysHomeAndEndMoveBetweenSquares) {
  struct Case {
    int from;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int to;
  };
  // Square 40 is the centre, so up and down move by 9, to 31 and 49. At an edge the focus stays
  // put: Right from 8 does not wrap to 9. Home and End keep to the row, 36 to 44, and with Ctrl go
  // to the grid's first and last squares. The keypad modifier must make no difference, as some
  // platforms attach it to ordinary arrow keys.
  const Case cases[] = {
      {40, Qt::Key_Right, Qt::NoModifier, 41},     {40, Qt::Key_Left, Qt::NoModifier, 39},
      {40, Qt::Key_Up, Qt::NoModifier, 31},        {40, Qt::Key_Down, Qt::NoModifier, 49},
      {8, Qt::Key_Right, Qt::NoModifier, 8},       {0, Qt::Key_Left, Qt::NoModifier, 0},
      {4, Qt::Key_Up, Qt::NoModifier, 4},          {76, Qt::Key_Down, Qt::NoModifier, 76},
      {40, Qt::Key_Home, Qt::NoModifier, 36},      {40, Qt::Key_End, Qt::NoModifier, 44},
      {40, Qt::Key_Home, Qt::ControlModifier, 0},  {40, Qt::Key_End, Qt::ControlModifier, 80},
      {40, Qt::Key_Right, Qt::KeypadModifier, 41},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " key " << c.key);
    window.Cell(c.from)->setFocus();
    // The key says nothing about movement unless the focus really started here.
    ASSERT_EQ(FocusedSquare(), c.from);
    QTest::keyClick(window.Cell(c.from), c.key, c.modifiers);
    EXPECT_EQ(FocusedSquare(), c.to);
  }

  // Moving onto a digit selects it, so that typing replaces it; nothing is typed by moving.
  window.Cell(41)->setFocus();
  QTest::keyClicks(window.Cell(41), "4");
  window.Cell(40)->setFocus();
  // Square 41 already holds 4. If arriving by arrow key did not select it, typing 6 would not
  // simply replace it.
  QTest::keyClick(window.Cell(40), Qt::Key_Right);
  QTest::keyClicks(window.Cell(41), "6");
  EXPECT_EQ(window.Cell(41)->GetWindowText(), "6");
  EXPECT_EQ(window.Cell(40)->GetWindowText(), "");
}

TEST_F(KeyboardTest, TheFocusedSquareIsFramedWithoutCoveringItsColoursOrMark) {
  ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(20, 4, "fixture"));
  window.Cell(20)->m_displayState = CSudokuEdit::Known;
  window.Cell(20)->RefreshCell(false, true);
  window.Cell(30)->SetHighlighted(true);
  struct Case {
    int square;
    Rgb background;
  };
  // One square for each background: a known answer, a highlighted square and a plain one.
  for (const Case c : {Case{20, kKnownBrushColour}, Case{30, kHighlightBrushColour},
                       Case{40, kPlainBrushColour}}) {
    SCOPED_TRACE(c.square);
    window.Cell(c.square)->setFocus(Qt::TabFocusReason);
    // The frame lies outside the square's own rectangle, so the whole client area has to be
    // captured to see it.
    const QImage grid = OnScreen(window.ClientArea());
    const QRect place = window.Cell(c.square)->geometry();
    // QRect's right and bottom are the last pixels inside, so adding 1 gives the first pixel
    // outside. Two samples sit diagonally off opposite corners, and two sit 2 pixels beyond the
    // middle of the top and right edges, so a frame only 1 pixel wide would fail.
    for (const QPoint band : {place.topLeft() - QPoint(1, 1), place.bottomRight() + QPoint(1, 1),
                              QPoint(place.center().x(), place.top() - 2),
                              QPoint(place.right() + 2, place.center().y())}) {
      EXPECT_EQ(grid.pixelColor(band), ToColor(kFocusFrameColour)) << band.x() << "," << band.y();
    }
    // Inside, the square's own colours, and its digit in its own ink even while selected.
    const testing::PaintedColours shown = testing::ColoursOf(window.Cell(c.square));
    EXPECT_EQ(shown.background, ToColor(c.background));
    // Only square 20 was given a digit, so only there is ink compared.
    if (c.square == 20) {
      EXPECT_TRUE(testing::IsNear(shown.ink, ToColor(kKnownTextColour)))
          << shown.ink.name().toStdString();
    }
  }

  // No frame while a button has the focus.
  window.GetDlgItem(IDC_SOLVE_PUZZLE)->setFocus();
  // Square 40 had the focus last, so its old frame must have been painted over by the background.
  const QImage grid = OnScreen(window.ClientArea());
  const QRect place = window.Cell(40)->geometry();
  EXPECT_EQ(grid.pixelColor(place.topLeft() - QPoint(1, 1)), ToColor(kBackgroundBrushColour));
}

TEST_F(KeyboardTest, MenusOpenWithAltAndTheirLetterAndShowTheirShortcuts) {
  struct Case {
    Qt::Key letter;
    const char* menu;
  };
  for (const Case c : {Case{Qt::Key_F, "File"}, Case{Qt::Key_E, "Edit"}, Case{Qt::Key_P, "Puzzle"},
                       Case{Qt::Key_H, "Help"}}) {
    SCOPED_TRACE(c.menu);
    window.Cell(40)->setFocus();
    QTest::keyClick(window.Cell(40), c.letter, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(testing::PlainText(popup->title()), c.menu);
    // Left open, this popup would still be the active one in the next round and would be mistaken
    // for the next menu.
    popup->close();
    EXPECT_EQ(window.Cell(40)->GetWindowText(), "") << "the letter is not typed";
  }

  QStringList shown;
  for (QAction* title : window.MenuBar()->actions()) {
    shown << title->text();
    for (QAction* item : title->menu()->actions()) {
      // Items that open a submenu are left out, which is why New Puzzle is missing from the
      // expected list.
      if (item->menu() != nullptr) continue;
      shown << item->text() + (item->shortcut().isEmpty()
                                   ? QString()
                                   : "\t" + item->shortcut().toString(QKeySequence::NativeText));
    }
  }
  // Undo and Redo show the platform's own keys (Ctrl+Shift+Z for Redo on a desktop, Ctrl+Y
  // on the offscreen platform).
  const auto platform = [](QKeySequence::StandardKey key) {
    return "\t" + QKeySequence(key).toString(QKeySequence::NativeText);
  };
  EXPECT_EQ(shown, (QStringList{"&File", "&Open\tCtrl+O", "Save &As\tCtrl+Shift+S",
                                "&Type in Puzzle", "&Export Lesson…", "&Close\tCtrl+Q", "&Edit",
                                "&Undo" + platform(QKeySequence::Undo),
                                "&Redo" + platform(QKeySequence::Redo), "&Puzzle", "&Clear",
                                "&Reset", "&Advanced Techniques", "&Hint\tCtrl+H", "&Help",
                                "&About MORVA\tF1", "&Techniques"}));
}

// Every item of every menu and submenu (Puzzle > New Puzzle's levels too) has a letter of
// its own within its menu.
TEST_F(KeyboardTest, EveryMenuItemHasALetterOfItsOwn) {
  // A std::function, because the lambda calls itself for submenus and a plain auto lambda cannot
  // name itself.
  std::function<void(QMenu*)> check = [&check](QMenu* menu) {
    SCOPED_TRACE(testing::PlainText(menu->title()).toStdString());
    // A new set for each menu, so the same letter may be used again in another menu or submenu.
    QSet<QChar> letters;
    for (QAction* item : menu->actions()) {
      if (item->isSeparator()) continue;
      const QString text = item->text();
      const qsizetype mark = text.indexOf(u'&');
      // A doubled ampersand stands for a literal one and marks no letter. A failure here leaves
      // only the current call of check, so the rest of this menu goes unchecked while the other
      // menus are still visited.
      ASSERT_TRUE(mark >= 0 && mark + 1 < text.size() && text[mark + 1] != u'&')
          << "no letter: " << text.toStdString();
      // Folded to lower case because the keyboard letter is the same either way.
      const QChar letter = text[mark + 1].toLower();
      EXPECT_FALSE(letters.contains(letter)) << "shared letter: " << text.toStdString();
      letters.insert(letter);
      if (item->menu() != nullptr) check(item->menu());
    }
  };
  for (QAction* title : window.MenuBar()->actions()) check(title->menu());
}

TEST_F(KeyboardTest, ShortcutsRunTheirCommands) {
  // Each answered box hands the focus back to the square.
  const auto backToTheSquare = [this] {
    window.activateWindow();
    // Activation may take effect later, so the focus is set only after the window is reported
    // active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Cell(40)->setFocus();
  };
  backToTheSquare();
  {
    testing::SeenFileDialog seen;
    // The answer is prepared before the key is sent, since the dialog opens while the key is being
    // handled. The save flag then tells Open from Save As.
    const auto answer = testing::AnswerFileDialog(QString(), seen);
    QTest::keyClick(window.Cell(40), Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(answer->Answered());
    EXPECT_FALSE(seen.save);
  }
  backToTheSquare();
  {
    testing::SeenFileDialog seen;
    const auto answer = testing::AnswerFileDialog(QString(), seen);
    QTest::keyClick(window.Cell(40), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(answer->Answered());
    EXPECT_TRUE(seen.save);
  }
  backToTheSquare();
  {
    bool about = false;
    // Escape closes the box so that the key click which opened it can return.
    const WhenShown answer(
        [] { return dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget()); },
        [&about](QWidget* box) {
          about = true;
          QTest::keyClick(box, Qt::Key_Escape);
        });
    QTest::keyClick(window.Cell(40), Qt::Key_F1);
    EXPECT_TRUE(about);
  }
  backToTheSquare();
  // Shown to be visible first, so that the next check proves it was Ctrl+Q that closed the window.
  // This shortcut comes last because the others need the window open.
  EXPECT_TRUE(window.isVisible());
  QTest::keyClick(window.Cell(40), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible()) << "Ctrl+Q closes the window as File > Close does";
  EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST(ButtonHelpTest, EachButtonSaysInOneSentenceWhatItDoes) {
  // A window of its own without the keyboard fixture, as reading tooltips needs neither focus nor
  // an active window.
  CMORVADlg window;
  window.Create();
  int buttons = 0;
  for (const TemplateControl& control : kMainTemplate) {
    if (control.kind != TemplateControl::Kind::PushButton) continue;
    ++buttons;
    const QString tip = window.GetDlgItem(control.id)->toolTip();
    SCOPED_TRACE(tip.toStdString());
    ASSERT_FALSE(tip.isEmpty()) << control.id;
    EXPECT_TRUE(tip.front().isUpper());
    EXPECT_TRUE(tip.endsWith(u'.'));
    // Exactly one full stop, already known to be at the end; an abbreviation inside the tip would
    // fail as well.
    EXPECT_EQ(tip.count(u'.'), 1) << "one sentence";
  }
  // Guards against a loop that found no buttons and so checked nothing.
  EXPECT_EQ(buttons, 6);
}

TEST_F(KeyboardTest, ScreenReadersHearWhereEachSquareIsAndWhatItShows) {
  const auto spoken = [this](int index, QAccessible::Text kind) {
    QAccessibleInterface* square = QAccessible::queryAccessibleInterface(window.Cell(index));
    // A readable marker instead of a null dereference, so a square without an interface fails the
    // comparison with a clear text.
    return square == nullptr ? QString("(none)") : square->text(kind);
  };
  EXPECT_EQ(spoken(0, QAccessible::Name), "Row 1, column 1");
  // 21 is 2 times 9 plus 3, and both parts are counted from 1: row 3, column 4.
  EXPECT_EQ(spoken(21, QAccessible::Name), "Row 3, column 4");
  EXPECT_EQ(spoken(80, QAccessible::Name), "Row 9, column 9");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(window.Cell(21))->role(),
            QAccessible::EditableText);

  EXPECT_EQ(spoken(21, QAccessible::Value), "empty");
  window.Cell(21)->setFocus();
  QTest::keyClicks(window.Cell(21), "7");
  EXPECT_EQ(spoken(21, QAccessible::Value), "7, typed");

  window.Cell(22)->setFocus();
  // The candidates are narrowed before typing, so the 7 is outside {1, 2} and is announced as not
  // possible.
  testing::SetCandidates(window.m_tutor.FixtureBoard().FindCell(22), {1, 2});
  QTest::keyClicks(window.Cell(22), "7");
  EXPECT_EQ(spoken(22, QAccessible::Value), "7, not possible here");

  testing::SetCandidates(window.m_tutor.FixtureBoard().FindCell(30), {1, 3, 6});
  window.Cell(30)->SetHighlighted(true);
  // The board already holds candidates for this square, but they are not displayed yet, so the
  // value is still empty; after the refresh below they are read out.
  EXPECT_EQ(spoken(30, QAccessible::Value), "empty, marked");
  window.Cell(30)->RefreshCell(true, false);
  EXPECT_EQ(spoken(30, QAccessible::Value), "possible 1, 3, 6, marked");

  ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(40, 5, "fixture"));
  window.Cell(40)->RefreshCell(false, true);
  // An answer placed on the board is read as the bare digit, without the "typed" that follows a
  // digit entered by key.
  EXPECT_EQ(spoken(40, QAccessible::Value), "5");

  // The buttons and the list box have names too.
  for (const TemplateControl& control : kMainTemplate) {
    QAccessibleInterface* reader =
        QAccessible::queryAccessibleInterface(window.GetDlgItem(control.id));
    ASSERT_NE(reader, nullptr);
    // The list box is named by its own constant, while other controls are named by their template
    // caption.
    const QString expected = control.kind == TemplateControl::Kind::ListBox
                                 ? ToQString(kHistoryListName)
                                 : ToQString(control.caption);
    EXPECT_EQ(reader->text(QAccessible::Name), expected) << control.id;
  }
}

}  // namespace
}  // namespace morva

namespace morva {
namespace {

// Ctrl+Z and the platform's Redo key reach Edit > Undo and Redo wherever the keyboard is:
// on a button, in the list box, in a square (whose text control would take them itself).
TEST_F(KeyboardTest, UndoAndRedoKeysWorkWhereverTheKeyboardIs) {
  window.ReadPuzzleIntoGrid(QStringLiteral(MORVA_FIXTURES_DIR "/window/simple.sudoku"));
  // The digits before any step, which each undo below must bring back.
  const std::string entered = testing::ShownDigits(window);
  for (const int focus : {IDC_SINGLE_STEP, IDC_HISTORY_LIST, IDC_FIRST_CELL + 40}) {
    SCOPED_TRACE(focus);
    window.OnSingleStep();
    const std::string stepped = testing::ShownDigits(window);
    // If the step changed no digit, the undo and redo checks would pass without proving anything.
    ASSERT_NE(stepped, entered);
    QWidget* widget = window.GetDlgItem(focus);
    widget->setFocus();
    QTest::keySequence(widget, QKeySequence(QKeySequence::Undo));
    EXPECT_EQ(testing::ShownDigits(window), entered);
    QTest::keySequence(widget, QKeySequence(QKeySequence::Redo));
    EXPECT_EQ(testing::ShownDigits(window), stepped);
    // Takes the step back so that the next round starts from the entered puzzle; otherwise its
    // undo would return to this round's step instead.
    window.OnEditUndo();
  }
}

}  // namespace
}  // namespace morva
