// The main of every widget test program: the widgets are real, the screen is not. The
// offscreen platform is chosen before the application exists, so the program also runs
// where there is no display, e.g. when CTest lists its tests at build time.

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
