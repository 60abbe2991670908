// The window's icon is drawn from the picture the installed icons are made from: it must
// be found in the program (a missing resource draws nothing, silently) and show the
// window's own colours.

#include <gtest/gtest.h>

#include <QImage>

#include "ui/app_icon.h"
#include "ui/colours.h"

namespace morva {
namespace {

// Where the picture's parts fall, as fractions of the icon's side.
struct Spot {
  const char* part;
  double x, y;
  Rgb colour;
};
constexpr Spot kSpots[] = {
    {"gap between blocks", 0.338, 0.10, kBackgroundBrushColour},
    {"plain block", 0.10, 0.10, kPlainBrushColour},
    {"middle block", 0.40, 0.40, kKnownBrushColour},
    {"marked block", 0.83, 0.16, kHighlightBrushColour},
    {"block of possibilities", 0.16, 0.83, kPossibilitiesBrushColour},
    {"the answer in the middle", 0.50, 0.42, kKnownTextColour},
};

TEST(AppIcon, ShowsTheWindowsColoursAtEverySize) {
  for (const int size : {62, 124, 256}) {
    const QImage image = DrawAppIcon(size).toImage();
    ASSERT_EQ(image.size(), QSize(size, size));
    for (const Spot& spot : kSpots) {
      const QColor got =
          image.pixelColor(static_cast<int>(spot.x * size), static_cast<int>(spot.y * size));
      EXPECT_EQ(got, ToColor(spot.colour)) << spot.part << " at size " << size;
    }
  }
}

TEST(AppIcon, OffersEverySizeADesktopAsksFor) {
  const QList<QSize> sizes = CreateAppIcon().availableSizes();
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  }
}

}  // namespace
}  // namespace morva
