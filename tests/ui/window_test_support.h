#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

class QMenu;
class QMenuBar;

/// Readable Qt strings in test failures.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

/// Readable colours in test failures.
inline void PrintTo(const QColor& colour, std::ostream* out) {
  *out << colour.name().toStdString();
}

namespace morva {
class CMORVADlg;
}

namespace morva::testing {

/// Answers the next modal window or pop-up menu while a command waits for it, as a user
/// would: a timer looks for it from inside the command's own event loop and hands it to
/// `answer` once. `Answered()` tells whether it ever came.
class WhenShown {
 public:
  using Finder = std::function<QWidget*()>;
  WhenShown(Finder find, std::function<void(QWidget*)> answer);
  ~WhenShown();
  WhenShown(const WhenShown&) = delete;
  WhenShown& operator=(const WhenShown&) = delete;
  bool Answered() const { return m_answered; }

 private:
  QTimer m_timer;
  bool m_answered = false;
};

/// What the user saw in a message box before pressing OK.
struct SeenMessage {
  QString caption;
  QString text;
  QStringList buttons;
  QString defaultButton;  ///< the button Enter presses
};
/// Presses OK in the next message box, after noting what it showed.
std::unique_ptr<WhenShown> PressOkInMessageBox(SeenMessage& seen);
/// Answers the next question box by clicking its Yes or No, after noting what it showed.
std::unique_ptr<WhenShown> AnswerQuestion(bool yes, SeenMessage& seen);

/// What the user saw in a file dialog.
struct SeenFileDialog {
  bool save = false;
  QString title;
  QStringList nameFilters;
  QString defaultSuffix;
  QString typedOver;  ///< the file name the dialog offered
};
/// Types `path` into the next file dialog and presses Enter; an empty path presses Escape.
std::unique_ptr<WhenShown> AnswerFileDialog(const QString& path, SeenFileDialog& seen);

/// What a pop-up menu offered: each item's text (empty for a separator) and whether it
/// could be chosen.
struct SeenMenu {
  QStringList items;
  QList<bool> enabled;
};
/// Clicks the item of the next pop-up menu whose text is `item`; an empty text (or a
/// greyed item) closes the menu with Escape.
std::unique_ptr<WhenShown> ChooseFromMenu(const QString& item, SeenMenu& seen);

/// A menu text as it reads on the screen: without the ampersands that mark its mnemonic.
QString PlainText(const QString& text);

/// How a test clicks a point of a widget: QTest's own events off screen (SyntheticClick),
/// the X server's on a real screen.
using Clicker = std::function<bool(QWidget* widget, QPoint at)>;
bool SyntheticClick(QWidget* widget, QPoint at);

/// Opens the menu of the menu bar named first in `path` with a click on its title, then
/// clicks each further item in turn, a submenu's item opening that submenu, as a user
/// would. False (with every menu it opened closed) when any of them is not there.
bool ChooseMenuPath(QMenuBar* bar, const QStringList& path, const Clicker& click = SyntheticClick);

/// Walks the next pop-up menu (a square's context menu, say) by `path` as ChooseMenuPath
/// walks the menu bar's, from inside the loop the menu runs: `chosen` tells whether the last
/// item was clicked, `seen` what the menu it was chosen from offered (items as they read on
/// the screen). When an item is missing every menu it opened is closed again.
std::unique_ptr<WhenShown> ChooseFromMenuPath(const QStringList& path, const Clicker& click,
                                              SeenMenu& seen, bool& chosen);

/// ChooseMenuPath for an item of a menu of the menu bar.
bool ChooseMenuCommand(QMenuBar* bar, const QString& menu, const QString& item);

/// What the screen shows of a widget, once the event loop has run: read from its window on
/// the screen (the window's backing store on the offscreen platform), never painted afresh,
/// so that a change that never asked for a repaint shows as the stale picture it leaves.
QImage OnScreen(QWidget* widget);

/// The colours a widget shows on the screen (OnScreen): the background at the corner, and
/// the ink, the commonest colour other than the background (none when nothing is drawn on
/// it).
struct PaintedColours {
  QColor background;
  QColor ink;
  int inkPixels = 0;
};
PaintedColours ColoursOf(QWidget* widget);

/// Whether two colours differ by at most `tolerance` in each part: small text is drawn
/// with smoothed edges, so its strokes may not hold one pixel of the exact colour.
bool IsNear(const QColor& a, const QColor& b, int tolerance = 16);

/// Writes an 81-character puzzle (or any bytes) to a file in `dir`; returns its path.
QString WritePuzzle(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

/// The whole content of a file, empty when it cannot be read.
QByteArray ReadAll(const QString& path);

/// What every square of the window shows: its first character, '.' for nothing.
std::string ShownDigits(const CMORVADlg& window);

/// A test of a window of its own, created, shown and on the screen before the test
/// starts, with a folder of its own for the files the test reads and writes.
template <typename Window = CMORVADlg>
class ShownWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scratch.isValid());
    window.Create();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  /// File > Open, the file dialog answered with `path` as a user would; what it showed.
  SeenFileDialog Open(const QString& path) {
    SeenFileDialog seen;
    const auto answer = AnswerFileDialog(path, seen);
    EXPECT_TRUE(ChooseMenuCommand(window.MenuBar(), "File", "Open"));
    EXPECT_TRUE(answer->Answered());
    return seen;
  }

  QTemporaryDir scratch;
  Window window;
};

}  // namespace morva::testing
