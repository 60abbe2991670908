// Puzzle > New Puzzle on a real X server: the submenu chosen with real clicks through the
// server, then the screen read back: every square as a fresh paint draws it, and the level
// label showing the new level's name on the window's background.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>
#include <vector>

#include "rating/rating.h"
#include "ui/colours.h"
#include "ui/morva_dlg.h"
#include "window_test_support.h"
#include "x_input.h"

namespace morva {
namespace {

using testing::OnScreen;
using testing::RealClick;

class RealScreenNewPuzzleTest : public testing::RealScreenWindowTest {
 protected:
  /// Puzzle > New Puzzle > `level`, each with a real click.
  bool ChooseNewPuzzle(const QString& level) {
    return testing::ChooseMenuPath(window.MenuBar(), {"Puzzle", "New Puzzle", level},
                                   testing::RealClickAt);
  }

  /// The parts of the client area whose picture on the screen differs from a fresh paint.
  std::vector<std::string> Stale() {
    const QImage screen = OnScreen(window.ClientArea());
    std::vector<std::string> stale;
    const auto check = [&](QWidget* widget, const std::string& name) {
      const QImage shown = screen.copy(widget->geometry());
      const QImage fresh = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
      if (shown != fresh) stale.push_back(name);
    };
    for (int i = 0; i < 81; ++i) check(window.Cell(i), "square " + std::to_string(i));
    return stale;
  }
};

TEST_F(RealScreenNewPuzzleTest, ARealClickOnALevelEntersAPuzzleAndShowsItsLevel) {
  const QString titles[] = {"Hard", "Easy"};
  const Level levels[] = {Level::kHard, Level::kEasy};
  QImage previousLabel;
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(titles[n].toStdString());
    const std::array<int, 81> before = window.m_tutor.Givens();
    ASSERT_TRUE(ChooseNewPuzzle(titles[n]));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.m_tutor.Givens() != before; }));
    QTest::qWait(100);
    EXPECT_EQ(RatePuzzle(window.m_tutor.Givens()).level, levels[n]);
    EXPECT_EQ(window.LevelLabel()->text(), "Level: " + titles[n]);
    EXPECT_EQ(window.windowTitle(), "MORVA");
    EXPECT_EQ(window.m_historyList->count(), 0);
    const std::vector<std::string> stale = Stale();
    EXPECT_TRUE(stale.empty()) << stale.size() << " parts stale, first " << stale.front();
    // The label shows ink on the window's background, and a new level's name is painted
    // over the last one's.
    const QImage label = OnScreen(window.ClientArea()).copy(window.LevelLabel()->geometry());
    EXPECT_EQ(label.pixelColor(0, 0), ToColor(kBackgroundBrushColour));
    int ink = 0;
    for (int y = 0; y < label.height(); ++y) {
      for (int x = 0; x < label.width(); ++x) {
        if (label.pixelColor(x, y) != label.pixelColor(0, 0)) ++ink;
      }
    }
    EXPECT_GT(ink, 20);
    EXPECT_NE(label, previousLabel);
    previousLabel = label;
  }
}

}  // namespace
}  // namespace morva
