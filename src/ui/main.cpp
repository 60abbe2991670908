// morva: the window.

#include <QApplication>
#include <QFile>
#include <iostream>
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
  // The application has taken Qt's own options out; what is left is ours.
  const QStringList qtArguments = QApplication::arguments();
  std::vector<std::string> arguments;
  for (const QString& argument : qtArguments) arguments.push_back(QFile::encodeName(argument).toStdString());
  const StartRequest request = morva::ReadWindowArguments(arguments);
  if (request.action == StartRequest::Action::UsageError) {
    return morva::ReportUsageError(request.error, std::cerr);
  }

  QStringList windowArguments{qtArguments.value(0)};
  if (!request.file.empty()) {
    morva::ReportUnreadablePuzzle(request.file, std::cerr);
    windowArguments << QFile::decodeName(QByteArray::fromStdString(request.file));
  }
  return morva::theApp.InitInstance(windowArguments) ? QApplication::exec() : 0;
}
