// morva-window-screenshot: shows the real window with a puzzle loaded, one SINGLE STEP done
// and the possibilities shown, and saves what the screen holds of it as a PNG: the pixels a
// person sees, read back from the screen once the window has painted, never painted afresh
// for the picture. On an X server (DISPLAY set, e.g. under xvfb-run) it uses Qt's xcb
// platform; without one, the offscreen platform's backing store.
//
//   morva-window-screenshot OUT.png [PUZZLE.sudoku] [--scale N]
//   morva-window-screenshot --help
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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace {

constexpr const char* kUsage =
    "Usage: morva-window-screenshot OUT.png [PUZZLE.sudoku] [--scale N]\n";

struct Request {
  std::string out;
  std::string puzzle = MORVA_SAMPLE_PUZZLE;
  double scale = 1.0;
};

// A refused command line: what is wrong and the usage, on standard error, status 2.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "morva-window-screenshot: %s\n%s", message.c_str(), kUsage);
  return 2;
}

// The command line read whole before the application exists, which needs the scale; empty
// when it is fine, else what is wrong with it.
std::string ReadRequest(int argc, char** argv, Request& request, bool& helpAsked) {
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (optionsEnded || word.size() < 2 || word[0] != '-') {
      operands.emplace_back(word);
    } else if (word == "--") {
      optionsEnded = true;
    } else if (word == "-h" || word == "--help") {
      helpAsked = true;
      return {};
    } else if (word == "--scale" || word.rfind("--scale=", 0) == 0) {
      std::string value;
      if (word != "--scale") {
        value = word.substr(word.find('=') + 1);
      } else if (i + 1 < argc) {
        value = argv[++i];
      } else {
        return "--scale: missing N";
      }
      char* end = nullptr;
      request.scale = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !std::isfinite(request.scale) || request.scale <= 0) {
        return "--scale: '" + value + "' is not a positive number";
      }
    } else {
      return "unknown option '" + std::string(word.substr(0, word.find('='))) + "'";
    }
  }
  if (operands.empty()) return "missing OUT.png";
  if (operands.size() > 2) return "unexpected argument '" + operands[2] + "'";
  request.out = operands[0];
  if (operands.size() > 1) request.puzzle = operands[1];
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  Request request;
  bool helpAsked = false;
  if (const std::string problem = ReadRequest(argc, argv, request, helpAsked); !problem.empty()) {
    return UsageError(problem);
  }
  if (helpAsked) {
    std::printf(
        "%sShow the real window with PUZZLE.sudoku (the sample puzzle unless given)\n"
        "loaded, one SINGLE STEP done and the possibilities shown, and save the\n"
        "screen's pixels of it as the PNG file OUT.png.\n\n"
        "  --scale N   show the window at N times the pixels\n"
        "  -h, --help  show this help and exit\n",
        kUsage);
    return 0;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
  }
  // The scale must be known before the application exists.
  if (request.scale != 1.0) qputenv("QT_SCALE_FACTOR", QByteArray::number(request.scale));
  // Only the program's name: the command line is read already, and Qt would take words such
  // as "-reverse" out of it as its own options.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  const QString out = QString::fromLocal8Bit(request.out.c_str());
  const QString puzzle = QString::fromLocal8Bit(request.puzzle.c_str());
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
