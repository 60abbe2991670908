// morva-window-screenshot: renders the real window off screen with a puzzle loaded, one
// SINGLE STEP done and the possibilities shown, and saves it as a PNG.
//
//   morva-window-screenshot OUT.png [PUZZLE.sudoku] [--scale N]
//
// Without a puzzle file it uses the project's sample puzzle. --scale grabs at N times the pixels,
// to check that every digit sits whole and centred in its square.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "ui/morva_dlg.h"
#include "ui/resources.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  arguments.removeFirst();
  double scale = 1.0;
  if (const qsizetype at = arguments.indexOf(QStringLiteral("--scale")); at >= 0) {
    if (at + 1 < arguments.size()) scale = arguments.at(at + 1).toDouble();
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
  // The keyboard focus would draw a caret into a square.
  window.GetDlgItem(morva::IDC_SHOW_POSSIBILITIES)->setFocus();
  QApplication::processEvents();

  QPixmap image;
  if (scale == 1.0) {
    image = window.grab();
  } else {
    image = QPixmap(window.size() * scale);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    window.render(&image);
    image.setDevicePixelRatio(1.0);
  }
  if (!image.save(out, "PNG")) {
    std::fprintf(stderr, "morva-window-screenshot: cannot write %s\n", qPrintable(out));
    return 1;
  }
  std::printf("%s: %dx%d\n", qPrintable(out), image.width(), image.height());
  return 0;
}
