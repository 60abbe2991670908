// Puzzle entry and the file commands of the main window: Open, Save As, Type in Puzzle,
// dropped files, the user's typing, Clear and Reset.

#include <QDir>
#include <QFile>
#include <array>
#include <filesystem>
#include <optional>

#include "file/puzzle_file.h"
#include "model/rule_check.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

namespace {

std::filesystem::path ToPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

/// The number the leading decimal digits of a text make; 0 when there are none. Stops
/// growing past any digit a square could hold.
int LeadingNumber(const QString& text) {
  int value = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9') break;
    if (value < 100) value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

}  // namespace

void CMORVADlg::OnPuzzleClear() {
  m_puzzlePath.clear();
  m_puzzleFile.clear();
  ClearLevel();
  m_tutor.Clear();
  ShowTutor();
}

std::optional<QString> CMORVADlg::AskForPuzzlePath(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.defaultExtension = kPuzzleDefaultExtension;
  // "*.Sudoku" is the filter's pattern: the name field starts empty.
  request.initialFileName = kPuzzleInitialFileName;
  request.filter = kPuzzleFileFilter;
  return RunFileDialog(this, request);
}

void CMORVADlg::OnFileOpen() {
  // The grid is cleared before the question, so a cancelled Open leaves it empty.
  OnPuzzleClear();
  if (const std::optional<QString> path = AskForPuzzlePath(false)) ReadPuzzleIntoGrid(*path);
}

void CMORVADlg::OnDropFiles(const QStringList& files) {
  if (files.isEmpty()) return;
  ReadPuzzleIntoGrid(files.front());
}

void CMORVADlg::ReadPuzzleIntoGrid(const QString& path) { OpenPuzzleFile(ToPath(path)); }

void CMORVADlg::OpenPuzzleFile(const std::filesystem::path& file) {
  GridDigits digits{};
  PuzzleFileReport report;
  if (!ReadPuzzleFile(file, digits, &report)) report.squaresRead = 0;
  EnterPuzzle(digits, report.squaresRead);
  m_puzzlePath = QFile::decodeName(QByteArray::fromStdString(file.string()));
  m_puzzleFile = file;
}

void CMORVADlg::EnterPuzzle(const GridDigits& digits, int squaresRead) {
  m_puzzlePath.clear();
  m_puzzleFile.clear();
  ClearLevel();
  FinishEntry(m_tutor.Enter(digits, squaresRead, kReadFromFileNote));
}

void CMORVADlg::FinishEntry(const Tutor::Entered& entered) {
  EnableControls(true);
  ShowTutor();
  ShowLevel();
  // Told once, after the grid shows the puzzle; everything else goes on as for any puzzle.
  if (entered.clash)
    MessageBox(QString::fromStdString(BrokenRulesSentence(DescribeClash(*entered.clash))));
}

void CMORVADlg::OnTypeInPuzzle() {
  if (m_tutor.Input() != InputState::TypingIn) {
    MessageBox(ToQString(kTypeInPuzzleMessage));
    m_puzzlePath.clear();
    ClearLevel();
    m_tutor.BeginTyping();
    ShowTutor();
    EnableControls(false);
    return;
  }
  FinishEntry(m_tutor.FinishTyping());
}

void CMORVADlg::OnCellChange(int id) {
  // Only the squares' ids lead to a cell; any other id in the listened range is ignored.
  if (id < IDC_FIRST_CELL || id > IDC_LAST_CELL) return;
  const int index = id - IDC_FIRST_CELL;
  CSudokuEdit* square = Cell(index);

  switch (m_tutor.TypeDigit(index, LeadingNumber(square->GetWindowText()))) {
    case Tutor::Typed::NoPuzzle:
      MessageBox(ToQString(kNoPuzzleMessage));
      square->SetWindowText(QString());
      return;
    case Tutor::Typed::Ignored:
    case Tutor::Typed::TextKept:
      // The text stays as the user left it.
      TakeSquareState(index);
      break;
    case Tutor::Typed::Shown:
      ShowSquare(index);
      break;
  }
  ShowUndoState();
}

void CMORVADlg::OnPuzzleReset() {
  m_tutor.Reset();
  ShowTutor();
}

void CMORVADlg::OnFileSaveAs() {
  const std::optional<QString> path = AskForPuzzlePath(true);
  if (!path) return;
  std::array<std::optional<char>, 81> squares;
  for (int i = 0; i < 81; ++i) squares[static_cast<std::size_t>(i)] = Cell(i)->SavedCharacter();
  // A failed save leaves the previous file as it was; the user is told, so that no one
  // closes the program believing the grid is kept.
  if (!WritePuzzleFile(ToPath(*path), FormatPuzzleText(squares))) {
    MessageBox(ToQString(kUnableToSaveMessage) + u'\n' + QDir::toNativeSeparators(*path));
  }
}

}  // namespace morva
