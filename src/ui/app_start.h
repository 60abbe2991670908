#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

class QApplication;

namespace morva {

/// The program's name on the command line and in its messages.
inline constexpr const char* kWindowProgramName = "morva";

/// What `morva`'s own arguments ask for. Qt's options (-platform NAME and the rest) are left
/// to the application, which takes them out of the argument list when it starts.
struct StartRequest {
  enum class Action { OpenWindow, Help, Version, UsageError } action = Action::OpenWindow;
  std::string file;   ///< the puzzle file to open, empty for none
  std::string error;  ///< what was wrong, for a usage error
};

/// Reads the arguments for --help and --version, which are answered before any display is
/// needed. `arguments` start with the program's name.
StartRequest ReadHelpOrVersion(const std::vector<std::string>& arguments);

/// Reads the arguments that are left once the application has taken its own: at most one
/// puzzle file; "--" ends the options.
StartRequest ReadWindowArguments(const std::vector<std::string>& arguments);

/// `morva --help`.
void PrintHelp(std::ostream& out);
/// `morva --version`: the name and the one version number of the build.
void PrintVersion(std::ostream& out);
/// A usage error: one line naming the program, then where to find the usage. Status 2.
int ReportUsageError(const std::string& error, std::ostream& err);

/// Says on `err` when the puzzle file cannot be read. The window opens all the same, with
/// an empty puzzle, as it does for an unreadable file dropped on it.
void ReportUnreadablePuzzle(const std::string& file, std::ostream& err);

/// The application on the platform Qt chooses, with the desktop's application id set. When
/// no platform can start (no display can be reached), prints one line on standard error
/// and ends the process with status 1 instead of aborting.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

}  // namespace morva
