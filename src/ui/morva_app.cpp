#include "ui/morva_app.h"

#include <QApplication>
#include <QTimer>

#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

CMORVAApp theApp;

#ifdef MORVA_WM_CLASS
// Qt gives the window the application's name as its X11 class, and the desktop entry's
// StartupWMClass names that class so that docks match the window to its launcher.
static_assert(kAppName == std::string_view(MORVA_WM_CLASS));
#endif

bool CMORVAApp::InitInstance(const QStringList& arguments,
                             const std::optional<std::filesystem::path>& file) {
  QApplication::setApplicationName(ToQString(kAppName));
  CMORVADlg dialog;
  QApplication::setWindowIcon(dialog.m_hIcon);
  dialog.Create();
  if (file) {
    // `morva FILE`, as a file manager starts it: the file is read once the window runs.
    QTimer::singleShot(0, &dialog, [&dialog, file] { dialog.OpenPuzzleFile(*file); });
  } else if (arguments.size() > 1) {
    const QStringList files{arguments.at(1)};
    QTimer::singleShot(0, &dialog, [&dialog, files] { dialog.OnDropFiles(files); });
  }
  dialog.DoModal();
  return false;
}

}  // namespace morva
