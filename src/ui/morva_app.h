#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>

namespace morva {

/// The application: its start-up runs the main window as a modal dialog, and the program
/// ends when the window closes.
class CMORVAApp {
 public:
  /// Runs the main window until it closes; `arguments` are the program's own, and a file
  /// named after the program's name is opened as if it were dropped on the window. Always
  /// returns false: there is nothing left to run afterwards.
  /// `file`, when given, is that file by the bytes of its name (which need not be UTF-8),
  /// opened instead of the argument's text.
  bool InitInstance(const QStringList& arguments,
                    const std::optional<std::filesystem::path>& file = std::nullopt);
};

/// The one application object.
extern CMORVAApp theApp;

}  // namespace morva
