// The main of the window tests that need a real X server. With a display they run on Qt's
// xcb platform; without one (listing the tests at build time, or a plain `ctest` with no
// X server) the offscreen platform takes its place and the tests skip themselves, unless
// MORVA_REAL_SCREEN=required says that an X server was meant to be there.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM",
          qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb;offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  // A caret that does not blink is drawn whenever it is shown, so what is on the screen can
  // be compared with a fresh paint at any moment.
  QApplication::setCursorFlashTime(0);
  return RUN_ALL_TESTS();
}
