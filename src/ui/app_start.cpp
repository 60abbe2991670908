/*
 * Turns the command line into a start request, prints the texts that answer it, and creates the
 * QApplication. While Qt starts, its messages go to a handler that keeps them in a file-wide list.
 * A fatal message ends the process with one prepared line, and a successful start passes the kept
 * messages on to the handler that was installed before.
 */
#include "ui/app_start.h"

#include <unistd.h>

#include <QApplication>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "file/puzzle_file.h"
#include "file/quoted_name.h"
#include "version_notice.h"

#ifndef MORVA_VERSION
#define MORVA_VERSION "unknown"
#endif
#ifndef MORVA_APP_ID
// Must be a string literal, because QStringLiteral builds its data from it at compile time.
#define MORVA_APP_ID "morva"
#endif

namespace morva {

namespace {

// What Qt said while the application started: shown if it starts, dropped if it cannot
// (the one line that says why replaces it).
struct StartMessage {
  QtMsgType type;
  // A copy, because the context's category is a bare pointer that is only lent to the handler for
  // the call.
  std::string category;
  QString text;
};
std::vector<StartMessage> startMessages;
std::string noPlatformLine;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    // No platform could start: Qt would abort now, with a core dump and a page of advice.
    std::fputs(noPlatformLine.c_str(), stderr);
    // _exit flushes no stdio buffers and runs no exit handlers, so the line is pushed out first.
    std::fflush(stderr);
    ::_exit(1);
  }
  startMessages.push_back({type, context.category ? context.category : "", text});
}

// The platform the user asked for, by option or environment; empty when Qt chooses.
std::string RequestedPlatform(int argc, char** argv) {
  // Stops one short of the end, since the name is the argument after the option; a trailing
  // -platform without a name is passed over.
  for (int i = 1; i + 1 < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-platform" || arg == "--platform") return argv[i + 1];
  }
  const char* fromEnvironment = std::getenv("QT_QPA_PLATFORM");
  return fromEnvironment ? fromEnvironment : "";
}

std::string NoPlatformLine(int argc, char** argv) {
  std::string why;
  const std::string platform = RequestedPlatform(argc, argv);
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as not set.
  const auto set = [](const char* value) { return value != nullptr && *value != '\0'; };
  if (!platform.empty()) {
    why = "the window system '" + platform + "' could not be started";
  } else if (!set(x11) && !set(wayland)) {
    why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
  } else {
    // With both variables set, the Wayland display is the one named.
    why = std::string("the display '") + (set(wayland) ? wayland : x11) + "' cannot be reached";
  }
  return std::string(kWindowProgramName) + ": cannot open the window: " + why +
         "; morva-cli solves puzzles in a terminal\n";
}

}  // namespace

// The first of the two options wins, and every other argument before "--" is passed over, so a
// mistyped option followed by --help still gives the help.
StartRequest ReadHelpOrVersion(const std::vector<std::string>& arguments) {
  StartRequest request;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (arg == "--") break;
    if (arg == "--help" || arg == "-h") {
      request.action = StartRequest::Action::Help;
      return request;
    }
    if (arg == "--version") {
      request.action = StartRequest::Action::Version;
      return request;
    }
  }
  return request;
}

// Qt's options would be refused here as unknown, so the arguments have to be those left after
// QApplication has taken its own. An unknown option is reported at once, before the files are
// counted.
StartRequest ReadWindowArguments(const std::vector<std::string>& arguments) {
  StartRequest request;
  bool optionsEnded = false;
  std::vector<std::string> files;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& arg = arguments[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
      request.action = StartRequest::Action::UsageError;
      request.error = "unknown option " + QuotedName(arg);
      return request;
    } else {
      files.push_back(arg);
    }
  }
  if (files.size() > 1) {
    request.action = StartRequest::Action::UsageError;
    request.error = "one puzzle file at a time, not " + std::to_string(files.size());
    return request;
  }
  if (!files.empty()) request.file = files.front();
  return request;
}

void PrintHelp(std::ostream& out) {
  out << "Usage: " << kWindowProgramName << " [OPTION]... [FILE]\n"
      << "Open the MORVA window, which teaches how to solve 9x9 Sudoku puzzles: it solves\n"
         "a puzzle the way a person would and explains every change to every square.\n"
         "\n"
         "FILE is a puzzle file (.sudoku), opened as if it were dropped on the window.\n"
         "A file that cannot be read is reported on standard error and gives an empty\n"
         "puzzle.\n"
         "\n"
         "Options:\n"
         "  -h, --help       display this help and exit\n"
         "      --version    output version information and exit\n"
         "\n"
         "Qt's own options, such as -platform NAME, are also accepted.\n"
         "\n"
         "Exit status: 0 when the window is closed, 1 when no display can be reached,\n"
         "2 for a usage error.\n"
         "\n"
         "Without a display, morva-cli solves the same puzzles in a terminal.\n";
}

void PrintVersion(std::ostream& out) {
  out << kWindowProgramName << ' ' << MORVA_VERSION << '\n' << kVersionNotice;
}

int ReportUsageError(const std::string& error, std::ostream& err) {
  err << kWindowProgramName << ": " << error << '\n'
      << "Try '" << kWindowProgramName << " --help'.\n";
  return 2;
}

// Reads the file only for its error report: the digits are thrown away, and a readable file prints
// nothing.
void ReportUnreadablePuzzle(const std::string& file, std::ostream& err) {
  GridDigits ignored{};
  PuzzleFileReport report;
  if (ReadPuzzleFile(file, ignored, &report)) return;
  err << kWindowProgramName << ": cannot read " << QuotedName(file) << ": " << report.error
      << "; the window opens with an empty puzzle\n";
}

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv) {
  // Built before QApplication exists, because its constructor removes the options it recognises,
  // -platform among them, from argv. It also keeps the reference to argc, so the caller's variable
  // must outlive the application.
  noPlatformLine = NoPlatformLine(argc, argv);
  const QtMessageHandler previous = qInstallMessageHandler(HoldStartMessage);
  auto application = std::make_unique<QApplication>(argc, argv);
  qInstallMessageHandler(previous);
  // The earlier handler is back in place by now; with HoldStartMessage still installed, each
  // replayed message would be appended to the list being walked.
  for (const StartMessage& message : startMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
    qt_message_output(message.type, context, message.text);
  }
  startMessages.clear();

  // The desktop matches the window to its menu entry and icon by this id.
  QGuiApplication::setDesktopFileName(QStringLiteral(MORVA_APP_ID));
  QCoreApplication::setApplicationVersion(QStringLiteral(MORVA_VERSION));
  return application;
}

}  // namespace morva
