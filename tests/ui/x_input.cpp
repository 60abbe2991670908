#include "x_input.h"

#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace morva::testing {

namespace {

bool Xdotool(const std::vector<std::string>& arguments) {
  CliRunOptions options;
  options.program = MORVA_XDOTOOL;
  const CliRun run = RunCli(arguments, options);
  // The events are queued at the server once xdotool has ended; the window reads them from
  // its own connection when its event loop runs.
  QTest::qWait(60);
  return run.status == 0;
}

bool ClickWith(int button, QWidget* widget, QPoint at, int clicks) {
  if (at == QPoint(-1, -1)) at = widget->rect().center();
  const QPoint global = widget->mapToGlobal(at);
  return Xdotool({"mousemove", std::to_string(global.x()), std::to_string(global.y()), "click",
                  "--repeat", std::to_string(clicks), "--delay", "40", std::to_string(button)});
}

}  // namespace

bool RealClick(QWidget* widget, QPoint at, int clicks) { return ClickWith(1, widget, at, clicks); }

bool RealRightClick(QWidget* widget, QPoint at) { return ClickWith(3, widget, at, 1); }

bool RealKeys(const QStringList& chords) {
  std::vector<std::string> arguments{"key", "--delay", "20"};
  for (const QString& chord : chords) arguments.push_back(chord.toStdString());
  return Xdotool(arguments);
}

}  // namespace morva::testing
