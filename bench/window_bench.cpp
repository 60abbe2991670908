// morva-window-bench: how quickly the window answers. For the hardest puzzles of a set
// (those SolveAll takes longest over) it times each button's handler, reading a puzzle
// into the grid, and refreshing all 81 squares, each alone and with the repaint of the
// window that follows; then the start-up of a fresh process up to the window's first paint.
// Medians over every run.
//
//   morva-window-bench [PUZZLES.txt] [--puzzles N] [--runs N] [--starts N]
//
// Runs off screen unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "flow/puzzle_flow.h"
#include "solver/solve.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

// The double count keeps the fraction: 1250 microseconds give 1.25, where a whole-number duration
// would give 1.
double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// Takes its own copy to sort, so the caller's samples keep their order. An even count averages the
// two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5. No samples give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

/// The window with its message boxes answered at once, so that a handler's time is its own
/// and not the user's.
class QuietWindow : public morva::CMORVADlg {
 protected:
  void MessageBox(const QString&) override {}
};

// Keeps the first 81 characters of each line that has that many and does not start with '#'. A
// file that cannot be opened yields an empty list, which main reports as an error.
std::vector<std::string> ReadPuzzles(const std::string& path) {
  std::vector<std::string> puzzles;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the CR of a CRLF line in place; counted as a character, it would let an
    // 80-character line pass the length test.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= 81 && line[0] != '#') puzzles.push_back(line.substr(0, 81));
  }
  return puzzles;
}

/// The puzzles SolveAll spends longest on, hardest first.
std::vector<std::string> Hardest(const std::vector<std::string>& puzzles, std::size_t count) {
  std::vector<std::pair<double, std::string>> timed;
  for (const std::string& puzzle : puzzles) {
    morva::Board board;
    morva::LoadPuzzleIntoBoard(board, morva::ParsePuzzleText(puzzle.data(), puzzle.size()));
    // The clock starts after parsing and loading, so the ranking rests on SolveAll alone, from one
    // run per puzzle.
    const auto start = Clock::now();
    morva::SolveAll(board);
    timed.emplace_back(Milliseconds(Clock::now() - start), puzzle);
  }
  std::sort(timed.begin(), timed.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> hardest;
  // A count beyond the size of the set returns the whole set.
  for (std::size_t i = 0; i < timed.size() && i < count; ++i) hardest.push_back(timed[i].second);
  return hardest;
}

/// A child run: from the start of main to the window's first paint, printed in ms.
int StartOnce(Clock::time_point mainEntered, int argc, char** argv) {
  QApplication application(argc, argv);
  morva::CMORVADlg window;
  bool painted = false;
  struct FirstPaint : QObject {
    bool* painted;
    explicit FirstPaint(bool* p) : painted(p) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) *painted = true;
      // The filter sees the paint before the widget does, and false lets it through. The loop
      // tests the flag only after processEvents returns, when that paint has been handled.
      return false;
    }
  } filter(&painted);
  window.Create();
  window.ClientArea()->installEventFilter(&filter);
  window.show();
  while (!painted) QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  // The parent parses the whole of standard output as one number, so nothing else may be printed
  // there in this mode.
  std::printf("%.3f\n", Milliseconds(Clock::now() - mainEntered));
  return 0;
}

// Samples of one operation, one entry in each list per run. Both are measured from the same start,
// so a painted time includes the handler's time.
struct Timing {
  std::vector<double> alone;
  std::vector<double> painted;
};

}  // namespace

int main(int argc, char** argv) {
  const auto mainEntered = Clock::now();
  // Set before any QApplication is built, since Qt chooses its platform then; the child processes
  // started below inherit it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  for (int i = 1; i < argc; ++i) {
    // The child mode branches off before the application below is built, because StartOnce makes
    // its own and a process may hold only one.
    if (std::string(argv[i]) == "--start-once") return StartOnce(mainEntered, argc, argv);
  }

  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments();
  const QString self = arguments.takeFirst();
  std::size_t puzzleCount = 10;
  int runs = 5;
  int starts = 15;
  QString setPath;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    if (a == "--puzzles" && hasValue) {
      puzzleCount = arguments[++i].toULong();
    } else if (a == "--runs" && hasValue) {
      runs = arguments[++i].toInt();
    } else if (a == "--starts" && hasValue) {
      starts = arguments[++i].toInt();
    } else {
      setPath = a;
    }
  }
  if (setPath.isEmpty()) {
    const QByteArray dir = qgetenv("MORVA_PUZZLES");
    setPath = (dir.isEmpty() ? QString(MORVA_PUZZLES_DIR) : QString(dir)) + "/top95.txt";
  }
  const std::vector<std::string> all = ReadPuzzles(setPath.toStdString());
  if (all.empty()) {
    std::fprintf(stderr, "morva-window-bench: no puzzles in %s\n", qPrintable(setPath));
    return 1;
  }
  const std::vector<std::string> hardest = Hardest(all, puzzleCount);

  QTemporaryDir scratch;
  QuietWindow window;
  window.Create();
  window.show();
  // repaint does nothing on a window that is not visible, so measuring waits until it is on
  // screen.
  if (!QTest::qWaitForWindowExposed(&window)) return 1;

  std::map<std::string, Timing> timings;
  // Preparation and its repaint finish before the clock starts, so painting left over from them is
  // not charged to the action. Samples gather by name across puzzles: 10 puzzles with 5 runs make
  // 50 for one median.
  const auto measure = [&](const std::string& name, const std::function<void()>& prepare,
                           const std::function<void()>& act) {
    for (int run = 0; run < runs; ++run) {
      prepare();
      window.repaint();
      const auto start = Clock::now();
      act();
      const auto handled = Clock::now();
      window.repaint();
      const auto shown = Clock::now();
      timings[name].alone.push_back(Milliseconds(handled - start));
      timings[name].painted.push_back(Milliseconds(shown - start));
    }
  };

  int n = 0;
  for (const std::string& puzzle : hardest) {
    const QString path = scratch.filePath(QStringLiteral("p%1.sudoku").arg(n++));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    file.write(puzzle.data(), 81);
    // Closing flushes the buffered bytes, so that the window reads a complete file.
    file.close();
    const auto load = [&] { window.ReadPuzzleIntoGrid(path); };
    const auto nothing = [] {};
    const auto stepped = [&] {
      load();
      window.OnSingleStep();
    };

    measure("read puzzle into grid", nothing, load);
    measure("SOLVE PUZZLE", load, [&] { window.OnSolvePuzzle(); });
    // The solver's own share of SOLVE PUZZLE, on a board of its own.
    for (int run = 0; run < runs; ++run) {
      morva::Board board;
      morva::LoadPuzzleIntoBoard(board, morva::ParsePuzzleText(puzzle.data(), puzzle.size()));
      std::vector<int> changed;
      // Done before the clock starts, so the figure leaves the initial pass out.
      morva::InitialPass(board, changed);
      const auto start = Clock::now();
      morva::SolveAll(board);
      const double ms = Milliseconds(Clock::now() - start);
      timings["SolveAll alone, no window"].alone.push_back(ms);
      // No window takes part, so the same time fills both columns of the table.
      timings["SolveAll alone, no window"].painted.push_back(ms);
    }
    measure("SINGLE STEP", load, [&] { window.OnSingleStep(); });
    measure("SOLVE CELL STEP", load, [&] { window.OnSolveCellStep(); });
    measure("SHOW ANSWERS", stepped, [&] { window.OnShowAnswers(); });
    measure("SHOW HISTORY", stepped, [&] { window.OnShowHistory(); });
    measure("SHOW POSSIBILITIES (show)", stepped, [&] { window.OnShowPossibilities(); });
    measure(
        "SHOW POSSIBILITIES (hide)",
        [&] {
          stepped();
          // The first call shows the possibilities, so that the measured second call hides them.
          window.OnShowPossibilities();
        },
        [&] { window.OnShowPossibilities(); });
    measure("refresh 81 squares", stepped, [&] {
      for (int i = 0; i < 81; ++i) window.Cell(i)->RefreshCell(true, false);
    });
  }

  std::printf("%zu hardest puzzles of %s (by SolveAll time), %d runs each\n", hardest.size(),
              qPrintable(QDir(setPath).dirName()), runs);
  std::printf("%-28s %12s %14s %12s\n", "operation", "median ms", "+ repaint ms", "max ms");
  // Rows come out in name order. An entry exists only once a sample has been added, so the maximum
  // below always has a value to read.
  for (const auto& [name, timing] : timings) {
    std::printf("%-28s %12.3f %14.3f %12.3f\n", name.c_str(), Median(timing.alone),
                Median(timing.painted),
                *std::max_element(timing.painted.begin(), timing.painted.end()));
  }

  std::vector<double> inProcess;
  std::vector<double> wholeProcess;
  for (int i = 0; i < starts; ++i) {
    QProcess child;
    QElapsedTimer wall;
    wall.start();
    child.start(self, {QStringLiteral("--start-once")});
    // Also false when the child could not be started; the table is already printed by then.
    if (!child.waitForFinished(30000)) return 1;
    // Wall time from launch to exit, so it also covers loading and shutting down the process,
    // which the child's own figure leaves out.
    wholeProcess.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
    inProcess.push_back(child.readAllStandardOutput().trimmed().toDouble());
  }
  std::printf(
      "start-up to first paint: median %.1f ms in process (main to paint), %.1f ms "
      "for the whole process (exec to exit), %d starts\n",
      Median(inProcess), Median(wholeProcess), starts);
  return 0;
}
