/*
 * Supplies the window services the dialogs are built on: fonts, the list box, a base dialog,
 * message boxes, the file dialog and dropped files. A derived dialog calls SetUpFrame to size its
 * client area and BindControl to register its controls, after which GetDlgItem and EnableWindow
 * can reach them by id. The client area asks the dialog for its colour each time it paints. The
 * file dialog builds on the filter parser, the wildcard test and the message box.
 */
#include "ui/dialog_platform.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/resources.h"

namespace morva {

QFont CreateCellHeightFont(const QString& family, int height, int weight) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);  // the Swiss family, should the face be missing
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(false);
  font.setUnderline(false);
  font.setStrikeOut(false);
  // The search starts at the cell height because a face's ascent plus descent is usually more than
  // its em. If a height of 36 is asked for and the metrics give 41 at 36 pixels, 35 is tried next,
  // and so on until the result fits. The loop ends at 1 without measuring, so a height of 1 or
  // more never yields a size of 0.
  int em = height;
  for (; em > 1; --em) {
    font.setPixelSize(em);
    if (QFontMetrics(font).height() <= height) break;
  }
  font.setPixelSize(em);
  return font;
}

QFont TemplateFont() {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

CListBox::CListBox(QWidget* parent) : QListWidget(parent) {
  setSortingEnabled(false);
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTextElideMode(Qt::ElideNone);
  setWordWrap(false);
  setUniformItemSizes(true);
}

void CListBox::ResetContent() { clear(); }

int CListBox::AddString(const std::string& text) {
  const QString line = QString::fromStdString(text);
  // Constructing the item with the list as parent appends it and gives the list ownership, so the
  // new line's place is count() - 1.
  auto* item = new QListWidgetItem(line, this);
  // A cut line can still be read in full.
  item->setToolTip(line);
  return count() - 1;
}

std::string CListBox::GetText(int place) const {
  const QListWidgetItem* line = item(place);
  return line == nullptr ? std::string() : line->text().toStdString();
}

/// The client area asks its dialog for the colour it is painted with, as a dialog answers
/// the colour request for itself.
class DialogBase::ClientWidget : public QWidget {
 public:
  explicit ClientWidget(DialogBase* dialog) : QWidget(dialog), m_dialog(dialog) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    // Asked on each paint, so a changed answer shows at the next repaint without the widget being
    // told.
    const ColourAnswer answer = m_dialog->OnCtlColorDialog();
    if (!answer.brush) {
      QWidget::paintEvent(event);
      return;
    }
    QPainter(this).fillRect(rect(), *answer.brush);
  }

 private:
  DialogBase* m_dialog;
};

DialogBase::DialogBase(QWidget* parent) : QDialog(parent), m_client(new ClientWidget(this)) {
  setFont(TemplateFont());
}

QWidget* DialogBase::GetDlgItem(int id) const {
  // Uses find rather than operator[], which would add a null entry for an unknown id.
  const auto found = m_controls.find(id);
  return found == m_controls.end() ? nullptr : found->second;
}

void DialogBase::EnableWindow(int id, bool enable) {
  if (QWidget* control = GetDlgItem(id)) control->setEnabled(enable);
}

// The map only refers to the control and does not own it; binding an id again replaces the earlier
// control.
void DialogBase::BindControl(int id, QWidget* control) { m_controls[id] = control; }

void DialogBase::SetUpFrame(QMenuBar* menuBar, QSize clientSize) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (menuBar != nullptr) {
    // The menu belongs to the window, outside the template's client area.
    menuBar->setNativeMenuBar(false);
    layout->setMenuBar(menuBar);
  }
  m_client->setFixedSize(clientSize);
  layout->addWidget(m_client);
  // Ties the window to the layout's size hint, so it fits the menu bar plus the fixed client area
  // and cannot be resized by the user.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void ShowMessageBox(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(kAppName), text, QMessageBox::Ok, owner);
  // Without this Qt guesses the format, and a text that looks like markup would be rendered as
  // such.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

bool AskYesNo(QWidget* owner, const QString& text) {
  QMessageBox box(QMessageBox::Question, ToQString(kAppName), text,
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

QStringList NameFiltersFromFilterString(std::string_view filter) {
  QStringList parts = ToQString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes the pieces two at a time. "Text (*.txt)|*.txt||" splits into the label, the pattern and
  // two empty pieces; the empty pair ends the loop. The bound i + 1 drops an odd piece left at the
  // end.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& label = parts[i];
    const QString& pattern = parts[i + 1];
    if (label.isEmpty() && pattern.isEmpty()) break;  // the closing "||"
    // Qt reads the patterns from the brackets in the filter text, so a label without them gets
    // them added: "Text" with "*.txt" becomes "Text (*.txt)".
    const QString bracketed = QLatin1Char('(') + pattern + QLatin1Char(')');
    filters << (label.endsWith(bracketed) ? label : label + QLatin1Char(' ') + bracketed);
  }
  return filters;
}

bool HasWildcard(const QString& name) {
  return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

namespace {

/// The file dialog that takes no pattern for a name: "*.Sudoku" typed and confirmed would
/// otherwise become a file of that name.
class NameOnlyFileDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  // Checks the names before the base class acts on them; returning without calling the base keeps
  // the dialog open. Only the last part of the path is tested, so a folder with such a character
  // in its name is let through.
  void accept() override {
    for (const QString& chosen : selectedFiles()) {
      if (HasWildcard(QFileInfo(chosen).fileName())) {
        ShowMessageBox(this, ToQString(kWildcardNameMessage));
        return;
      }
    }
    QFileDialog::accept();
  }
};

}  // namespace

std::optional<QString> RunFileDialog(QWidget* owner, const FileDialogRequest& request) {
  NameOnlyFileDialog dialog(owner);
  if (!request.title.empty()) dialog.setWindowTitle(ToQString(request.title));
  // Qt's own dialog behaves the same on every desktop and can be answered by tests.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (request.save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  }
  dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  dialog.setNameFilters(NameFiltersFromFilterString(request.filter));
  const QString initial = ToQString(request.initialFileName);
  if (!initial.isEmpty() && !HasWildcard(initial)) dialog.selectFile(initial);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front();
}

std::vector<std::filesystem::path> DroppedFilePaths(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and decoding the percent
    // signs gives back the raw bytes: "%E9.txt" becomes the single byte E9 followed by ".txt".
    const QByteArray bytes =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    files.emplace_back(bytes.toStdString());
  }
  return files;
}

QStringList DroppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

}  // namespace morva
