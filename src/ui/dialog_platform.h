#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QListWidget>
#include <QRect>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMenuBar;
class QMimeData;

namespace morva {

// The few window services the dialogs rely on, written once on Qt: dialog units, fonts
// given by their cell height, colour requests, controls known by their ids, the list box,
// message boxes, the puzzle file dialog and dropped files.

/// A text of the window's resources as a Qt string.
inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// Dialog units of the template font, whose characters are 6 pixels wide and 13 high: a
/// horizontal unit is a quarter of that width (1.5 px), a vertical one an eighth of that
/// height (1.625 px). Edges are mapped one by one and rounded, so neighbouring controls
/// never overlap by a rounding pixel.
struct DialogUnits {
  static constexpr int kBaseWidth = 6;
  static constexpr int kBaseHeight = 13;
  static int X(int units) { return (units * kBaseWidth + 2) / 4; }
  static int Y(int units) { return (units * kBaseHeight + 4) / 8; }
  /// A rectangle given by position and size in dialog units, in pixels.
  static QRect Rect(int x, int y, int width, int height) {
    return QRect(QPoint(X(x), Y(y)), QPoint(X(x + width) - 1, Y(y + height) - 1));
  }
};

/// A font given as a Windows font is: family, cell height in pixels (ascent
/// plus descent, not the em size) and weight (400 normal, 700 bold). The em is the largest
/// pixel size whose ascent plus descent still fits the height.
QFont CreateCellHeightFont(const QString& family, int height, int weight);

/// The template font of the dialogs: 8 points of a sans-serif face, 11 pixels.
QFont TemplateFont();

/// A control's answer to a colour request. No brush means the platform's own colours; a
/// transparent background lets the brush show behind the text.
struct ColourAnswer {
  std::optional<QColor> brush;
  QColor textColour;
  QColor backgroundColour;
  bool transparent = false;
};

/// The list box: lines stay in the order they are added (no sorting), and a line too long
/// for the width is cut, not wrapped.
class CListBox : public QListWidget {
 public:
  explicit CListBox(QWidget* parent);
  /// Empties the list.
  void ResetContent();
  /// Adds a line at the end; returns its place.
  int AddString(const std::string& text);
  int GetCount() const { return count(); }
  /// The line at `place`, empty when there is none.
  std::string GetText(int place) const;
};

/// A dialog whose controls are known by their ids, with a client area below its menu bar
/// that is coloured by the dialog's own colour request.
class DialogBase : public QDialog {
 public:
  explicit DialogBase(QWidget* parent = nullptr);

  /// The control with this id, or null.
  QWidget* GetDlgItem(int id) const;
  /// Enables or disables the control with this id; an unknown id does nothing.
  void EnableWindow(int id, bool enable);

  /// The area under the menu bar where the template's controls and the grid live.
  QWidget* ClientArea() const { return m_client; }

 protected:
  /// Gives the control its id, so that GetDlgItem and EnableWindow find it.
  void BindControl(int id, QWidget* control);
  /// Puts the menu bar above the client area and fixes the window's size so that the
  /// client area is `clientSize` pixels.
  void SetUpFrame(QMenuBar* menuBar, QSize clientSize);
  /// The colour request for the dialog window itself; by default the platform's colours.
  virtual ColourAnswer OnCtlColorDialog() const { return {}; }

 private:
  class ClientWidget;
  QWidget* m_client;  // a ClientWidget
  std::map<int, QWidget*> m_controls;
};

/// A message box with an OK button only, captioned with the application's name; returns
/// when the user has answered it.
void ShowMessageBox(QWidget* owner, const QString& text);

/// A question with Yes and No, captioned with the application's name, No the default (and
/// Escape's answer); true when the user answered Yes.
bool AskYesNo(QWidget* owner, const QString& text);

/// The name filters of a file dialog from a filter string of label|pattern pairs ended by
/// "||", e.g. "Text (*.txt)|*.txt|All Files (*.*)|*.*||". Each label is shown as it stands
/// when it already ends with its pattern in brackets.
QStringList NameFiltersFromFilterString(std::string_view filter);

/// What the common file dialog needs to know.
struct FileDialogRequest {
  bool save = false;       ///< a Save dialog (asks before overwriting) or an Open dialog
  std::string_view title;  ///< the caption; empty for the dialog's own ("Open", "Save As")
  std::string_view defaultExtension;
  /// The name the name field starts with. A name with a wildcard ("*.Sudoku") is a pattern
  /// of the filter, not a name: the field then starts empty.
  std::string_view initialFileName;
  std::string_view filter;
};

/// Whether a file name holds a wildcard (`*` or `?`): a pattern, never a name to write.
bool HasWildcard(const QString& name);

/// Runs the common file dialog modally. The chosen full path, or nothing when cancelled. A
/// name with a wildcard is refused with a message, and the dialog stays open.
std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogRequest& request);

/// The local files of a drop, in the order the drop lists them.
QStringList DroppedFiles(const QMimeData* data);

/// The same files by the bytes of their names: a file: URL carries them percent-encoded,
/// so a name that is not UTF-8 arrives whole, where a QString would have replaced its bytes.
std::vector<std::filesystem::path> DroppedFilePaths(const QMimeData* data);

}  // namespace morva
