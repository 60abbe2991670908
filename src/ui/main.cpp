// morva: the window.

#include <QApplication>
#include <QFile>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "ui/app_start.h"
#include "ui/morva_app.h"

int main(int argc, char** argv) {
  using morva::StartRequest;
  // --help and --version answer before the application exists, so they need no display.
  const StartRequest early = morva::ReadHelpOrVersion({argv, argv + argc});
  if (early.action == StartRequest::Action::Help) {
    morva::PrintHelp(std::cout);
    return 0;
  }
  if (early.action == StartRequest::Action::Version) {
    morva::PrintVersion(std::cout);
    return 0;
  }

  const std::unique_ptr<QApplication> application = morva::StartApplication(argc, argv);
  // The application has taken Qt's own options out of argv; what is left is ours, read as the
  // bytes the system gave, so that a file name that is not UTF-8 still names its file (a
  // QString would have replaced those bytes).
  const QStringList qtArguments = QApplication::arguments();
  const std::vector<std::string> arguments(argv, argv + argc);
  const StartRequest request = morva::ReadWindowArguments(arguments);
  if (request.action == StartRequest::Action::UsageError) {
    return morva::ReportUsageError(request.error, std::cerr);
  }

  QStringList windowArguments{qtArguments.value(0)};
  std::optional<std::filesystem::path> file;
  if (!request.file.empty()) {
    morva::ReportUnreadablePuzzle(request.file, std::cerr);
    windowArguments << QFile::decodeName(QByteArray::fromStdString(request.file));
    file = std::filesystem::path(request.file);
  }
  return morva::theApp.InitInstance(windowArguments, file) ? QApplication::exec() : 0;
}
