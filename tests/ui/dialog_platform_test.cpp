// The window services written on Qt: dialog units, fonts by cell height, file dialog
// filters, message boxes, dropped files and the list box.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QMimeData>
#include <QUrl>

#include "ui/dialog_platform.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::PressOkInMessageBox;
using testing::SeenMessage;

// The tests call the window services directly, mostly without a main window, and compare results
// with fixed values. Geometry is checked first on single rectangles, then on the whole main
// template, whose controls must keep clear of the grid. Fonts, filter strings, the message box,
// dropped files and the list box follow, each with its empty or out-of-range input where it has
// one.
TEST(DialogUnitsTest, MapTemplateEdgesToPixels) {
  struct Case {
    int x, y, width, height;
    QRect pixels;
  };
  // These cases scale x by 1.5 and y by 1.625, and a size is the distance between two rounded
  // edges. For the list box, left 7 becomes 10.5, so 11, and right 366 becomes 549, giving a width
  // of 538; scaling the width 359 by itself would give 538.5 and round to 539.
  const Case cases[] = {
      {0, 0, kMainTemplateWidth, kMainTemplateHeight, QRect(0, 0, 561, 544)},
      // A button column right of the 10..358 pixel grid.
      {260, 155, 94, 18, QRect(390, 252, 141, 29)},
      {260, 32, 94, 18, QRect(390, 52, 141, 29)},
      // The list box under the grid, inside the client area.
      {7, 225, 359, 103, QRect(11, 366, 538, 167)},
      // Odd units round half up, edge by edge.
      {1, 1, 1, 1, QRect(2, 2, 1, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DialogUnits::Rect(c.x, c.y, c.width, c.height), c.pixels)
        << c.x << "," << c.y << " " << c.width << "x" << c.height;
  }
}

TEST(DialogUnitsTest, ControlsOfTheTemplateStayInsideTheWindowAndOffTheGrid) {
  const QRect client = DialogUnits::Rect(0, 0, kMainTemplateWidth, kMainTemplateHeight);
  for (const TemplateControl& control : kMainTemplate) {
    const QRect place = DialogUnits::Rect(control.x, control.y, control.width, control.height);
    EXPECT_TRUE(client.contains(place)) << control.id;
    // The grid ends at pixel 358 both ways, so clearing it in one direction is enough.
    const bool rightOfGrid = place.left() > 358;
    const bool belowGrid = place.top() > 358;
    EXPECT_TRUE(rightOfGrid || belowGrid) << control.id;
  }
}

TEST(CellHeightFontTest, EmIsTheLargestWhoseAscentPlusDescentFits) {
  struct Case {
    int height;
    int weight;
  };
  for (const Case c : {Case{36, 400}, Case{36, 700}, Case{14, 400}}) {
    const QFont font = CreateCellHeightFont(QStringLiteral("Arial"), c.height, c.weight);
    SCOPED_TRACE(c.height);
    EXPECT_LE(QFontMetrics(font).height(), c.height);
    // One pixel more must overflow the height; together with the check above this pins the size to
    // the largest that fits.
    QFont larger = font;
    larger.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(larger).height(), c.height);
    // Arial's em is about 0.9 of its cell height.
    EXPECT_NEAR(font.pixelSize(), c.height * 0.9, 2.0);
    EXPECT_EQ(font.bold(), c.weight >= 700);
    const QString face = QFontInfo(font).family();
    // Liberation Sans has the same metrics as Arial and commonly replaces it where Arial is not
    // installed, so either face is accepted.
    EXPECT_TRUE(face == "Arial" || face == "Liberation Sans") << face.toStdString();
  }
}

TEST(FileDialogFilterTest, PairsOfLabelAndPatternBecomeNameFilters) {
  struct Case {
    std::string_view filter;
    QStringList expected;
  };
  // Bars separate label from pattern and a double bar ends the list; an empty string and a bare
  // terminator both give no filters.
  const Case cases[] = {
      {kPuzzleFileFilter, {"Sudoku Files (*.sudoku)", "All Files (*.*)"}},
      {"Text|*.txt||", {"Text (*.txt)"}},
      {"", {}},
      {"||", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NameFiltersFromFilterString(c.filter), c.expected) << c.filter;
  }
}

TEST(MessageBoxTest, ShowsTheTextUnderTheApplicationsNameWithOkOnly) {
  SeenMessage seen;
  // Set up before the box opens, because the box has to be answered while ShowMessageBox is still
  // running.
  const auto answer = PressOkInMessageBox(seen);
  // The unusual line break and the double space must reach the box unchanged.
  const QString text = QStringLiteral("two lines\n\rand a second  one");
  ShowMessageBox(nullptr, text);
  ASSERT_TRUE(answer->Answered());
  EXPECT_EQ(seen.caption, "MORVA");
  EXPECT_EQ(seen.text, text);
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
}

TEST(DroppedFilesTest, LocalFilesInTheOrderOfTheDrop) {
  QMimeData data;
  // The web address is dropped, and b stays ahead of a, so the result is neither sorted nor
  // reversed.
  data.setUrls({QUrl("https://example.org/a.sudoku"), QUrl::fromLocalFile("/tmp/b.sudoku"),
                QUrl::fromLocalFile("/tmp/a.sudoku")});
  EXPECT_EQ(DroppedFiles(&data), (QStringList{"/tmp/b.sudoku", "/tmp/a.sudoku"}));
  QMimeData text;
  text.setText("/tmp/b.sudoku");
  EXPECT_TRUE(DroppedFiles(&text).isEmpty());
  EXPECT_TRUE(DroppedFiles(nullptr).isEmpty());
}

TEST(ListBoxTest, KeepsLinesInTheOrderAddedUntilReset) {
  CListBox list(nullptr);
  // Added out of alphabetical order, so a list that sorted itself would fail.
  for (const char* line : {"c", "a", "b"}) list.AddString(line);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetText(0), "c");
  EXPECT_EQ(list.GetText(1), "a");
  EXPECT_EQ(list.GetText(2), "b");
  // An index just past the last line gives an empty text.
  EXPECT_EQ(list.GetText(3), "");
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
}  // namespace morva
