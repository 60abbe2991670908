// A seeded monkey on the real X server: random real clicks anywhere in the window and random
// keys, for a bounded time (MORVA_MONKEY_SECONDS, 10 unless given; scripts/test gives the
// sanitizer build 60), with every message box, dialog and menu dismissed as a hurried user
// would. Nothing that closes the window on purpose is sent (Ctrl+Q, File > Close, the close
// box). It fails on a crash or a sanitizer report (which end the program), a hang (the test's
// time limit), the window closing, or a square showing anything but digits. The seed is
// printed; MORVA_MONKEY_SEED replays a run.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <array>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "support/board_fixtures.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"
#include "x_input.h"

namespace morva {
namespace {

// 30 givens, made with qqwing.
const std::string kPuzzleSquares = testing::FixturePuzzle("window/simple.sudoku");
const char* const kPuzzle = kPuzzleSquares.c_str();

// Keys a user might press on the window. Escape and Enter ask first while a puzzle is loaded,
// and the dismisser answers No.
constexpr std::array<const char*, 30> kKeys = {
    "1",         "2",      "3",      "5",      "7",         "9",           "0",     "BackSpace",
    "Delete",    "Left",   "Right",  "Up",     "Down",      "Home",        "End",   "Tab",
    "shift+Tab", "space",  "x",      "Menu",   "shift+F10", "F1",          "alt+f", "alt+p",
    "alt+e",     "ctrl+z", "ctrl+y", "Escape", "Return",    "ctrl+shift+s"};

int EnvironmentNumber(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

/// Whether a square's text is what a square may show: nothing, one digit, or a pad of
/// possible digits with blanks.
bool ShowsOnlyDigits(const QString& text) {
  if (text.size() > 9) return false;
  for (const QChar c : text) {
    if (!(c >= u'0' && c <= u'9') && c != u' ') return false;
  }
  return true;
}

/// Closes whatever the monkey opened: a question gets No, any other message box its
/// escape button or OK, a dialog is rejected, a menu open for a while is closed.
class Dismisser {
 public:
  Dismisser() {
    m_timer.setInterval(30);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
    m_timer.start();
  }

 private:
  void Tick() {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      QAbstractButton* button = box->button(QMessageBox::No);
      if (button == nullptr) button = box->escapeButton();
      if (button == nullptr) button = box->button(QMessageBox::Ok);
      if (button != nullptr) {
        button->click();
      } else {
        box->reject();
      }
      return;
    }
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      if (dynamic_cast<CMORVADlg*>(dialog) == nullptr) dialog->reject();
      return;
    }
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
      m_popup = nullptr;
      return;
    }
    if (popup != m_popup) {
      m_popup = popup;
      m_popupAge.start();
    } else if (m_popupAge.elapsed() > 400) {
      popup->close();
    }
  }

  QTimer m_timer;
  QWidget* m_popup = nullptr;
  QElapsedTimer m_popupAge;
};

class RealScreenMonkeyTest : public testing::RealScreenWindowTest {};

TEST_F(RealScreenMonkeyTest, RandomRealClicksAndKeysNeverBreakTheWindow) {
  const auto seed = static_cast<unsigned>(
      EnvironmentNumber("MORVA_MONKEY_SEED", static_cast<int>(std::random_device()() >> 1)));
  const int seconds = EnvironmentNumber("MORVA_MONKEY_SECONDS", 10);
  std::cout << "monkey seed: " << seed << " (MORVA_MONKEY_SEED=" << seed << " replays it), "
            << seconds << " s" << std::endl;
  RecordProperty("seed", static_cast<int>(seed));
  std::mt19937 random(seed);

  window.ReadPuzzleIntoGrid(testing::WritePuzzle(scratch, "given.sudoku", kPuzzle));
  const Dismisser dismisser;
  QElapsedTimer clock;
  clock.start();
  int events = 0;
  while (clock.elapsed() < seconds * 1000LL) {
    ASSERT_TRUE(window.isVisible()) << "the window closed after " << events << " events";
    window.activateWindow();
    if (random() % 3 == 0) {
      const std::string key = kKeys[random() % kKeys.size()];
      // A key that would choose the highlighted item of an open menu never chooses Close.
      const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu != nullptr && menu->activeAction() != nullptr &&
          menu->activeAction()->data().toInt() == ID_FILE_CLOSE &&
          (key == "Return" || key == "space"))
        continue;
      ASSERT_TRUE(testing::RealKeys({QString::fromStdString(key)}));
    } else {
      // Anywhere in the window below its frame: the menu bar, the grid, the buttons, the
      // list box, or an open menu's item, except Close.
      QWidget* target = &window;
      QPoint at(static_cast<int>(random() % static_cast<unsigned>(window.width())),
                static_cast<int>(random() % static_cast<unsigned>(window.height())));
      if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          menu != nullptr && random() % 2 == 0) {
        target = menu;
        at = QPoint(static_cast<int>(random() % static_cast<unsigned>(menu->width())),
                    static_cast<int>(random() % static_cast<unsigned>(menu->height())));
        const QAction* item = menu->actionAt(at);
        if (item != nullptr && item->data().toInt() == ID_FILE_CLOSE) continue;
      }
      ASSERT_TRUE(testing::RealClick(target, at));
    }
    ++events;
    if (QApplication::activeModalWidget() != nullptr) continue;
    for (int i = 0; i < 81; ++i) {
      ASSERT_TRUE(ShowsOnlyDigits(window.Cell(i)->GetWindowText()))
          << "square " << i << " shows '" << window.Cell(i)->GetWindowText().toStdString()
          << "' after " << events << " events (seed " << seed << ")";
    }
  }
  std::cout << "monkey: " << events << " events" << std::endl;
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
}  // namespace morva
