#pragma once

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>
#include <filesystem>
#include <string>

#include "ui/morva_dlg.h"
#include "window_test_support.h"

class QWidget;

namespace morva::testing {

// Input for a window on a real X server, sent through the server itself (its XTEST
// extension, by xdotool), so that the window receives what a person's mouse and keyboard
// would give it: the platform's own key texts with their modifiers, pointer grabs of menus,
// focus that follows the click. Each call returns once the window has had time to take
// the events in.

/// Clicks `widget` at `at` (its centre by default) with the left button, `clicks` times.
bool RealClick(QWidget* widget, QPoint at = QPoint(-1, -1), int clicks = 1);
/// Clicks `widget` at `at` (its centre by default) once with the right button, as for a
/// context menu.
bool RealRightClick(QWidget* widget, QPoint at = QPoint(-1, -1));
/// One real click at `at`, in the shape of a menu walk's clicker.
inline bool RealClickAt(QWidget* widget, QPoint at) { return RealClick(widget, at); }
/// Presses and releases keys given by their X names, one chord each: "5", "alt+f", "Return".
bool RealKeys(const QStringList& chords);

/// A shown window of its own on a real X server, active so that real input reaches it.
/// Skipped where the platform is not xcb, and failed instead where the test run asked for
/// a real screen (MORVA_REAL_SCREEN=required, as scripts/test does).
class RealScreenWindowTest : public ShownWindowTest<> {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
      if (qgetenv("MORVA_REAL_SCREEN") == "required") {
        FAIL() << "no X server could be reached (DISPLAY '" << qgetenv("DISPLAY").toStdString()
               << "')";
      }
      GTEST_SKIP() << "needs an X server (DISPLAY); scripts/test starts one";
    }
    ShownWindowTest::SetUp();
    if (HasFatalFailure()) return;
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  /// File > Open by real clicks, the file dialog answered with `file`; returns once the
  /// window manager has given the main window the keyboard back.
  void Open(const std::filesystem::path& file) {
    SeenFileDialog seen;
    const auto answer = AnswerFileDialog(QString::fromStdString(file.string()), seen);
    ASSERT_TRUE(ChooseMenuPath(window.MenuBar(), {"File", "Open"}, RealClickAt));
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.isActiveWindow(); }));
    QTest::qWait(50);
  }
};

/// A puzzle file of tests/fixtures/window.
inline std::filesystem::path WindowFixture(const std::string& name) {
  return std::filesystem::path(MORVA_FIXTURES_DIR) / "window" / name;
}

}  // namespace morva::testing
