// morva-window-screenshot: shows the real window with a puzzle loaded, one SINGLE STEP done
// and the possibilities shown, and saves what the screen holds of it as a PNG: the pixels a
// person sees, read back from the screen once the window has painted, never painted afresh
// for the picture. On an X server (DISPLAY set, e.g. under xvfb-run) it uses Qt's xcb
// platform; without one, the offscreen platform's backing store.
//
//   morva-window-screenshot OUT.png [PUZZLE.sudoku] [--scale N]
//
// Without a puzzle file it uses the project's sample puzzle. --scale shows the window at N
// times the pixels (Qt's scale factor), to check that every digit sits whole and centred in
// its square.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ui/morva_dlg.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  }
  // The scale must be known before the application exists.
  double scale = 1.0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) scale = std::atof(argv[i + 1]);
  }
  if (scale > 0 && scale != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--scale")); at >= 0) {
    arguments.remove(at, std::min<qsizetype>(2, arguments.size() - at));
  }
  if (arguments.isEmpty() || scale <= 0) {
    std::fprintf(stderr, "usage: morva-window-screenshot OUT.png [PUZZLE.sudoku] [--scale N]\n");
    return 2;
  }
  const QString out = arguments.at(0);

  const QString puzzle =
      arguments.size() > 1 ? arguments.at(1) : QStringLiteral(MORVA_SAMPLE_PUZZLE);
  if (!QFile::exists(puzzle)) {
    std::fprintf(stderr, "morva-window-screenshot: no puzzle file %s\n", qPrintable(puzzle));
    return 1;
  }

  morva::CMORVADlg window;
  window.Create();
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return 1;
  window.OnDropFiles({puzzle});
  window.OnSingleStep();
  window.OnShowPossibilities();
  // The keyboard focus would draw a caret and the focus frame into the grid.
  window.GetDlgItem(morva::IDC_SHOW_POSSIBILITIES)->setFocus();
  // Let every repaint reach the screen, then read the screen.
  for (int round = 0; round < 5; ++round) {
    QApplication::processEvents();
    QTest::qWait(20);
  }
  QPixmap image = window.screen()->grabWindow(window.winId());
  image.setDevicePixelRatio(1.0);
  if (!image.save(out, "PNG")) {
    std::fprintf(stderr, "morva-window-screenshot: cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%s: %dx%d\n", qPrintable(out), image.width(), image.height());
  return 0;
}
