// Puzzle entry and the file commands of the main window: Open, Save As, Type in Puzzle,
// dropped files, the user's typing, Clear and Reset.

#include <QDir>
#include <QFile>
#include <array>
#include <filesystem>
#include <optional>

#include "model/rule_check.h"
#include "solver/solve.h"
#include "ui/morva_dlg.h"
#include "file/puzzle_file.h"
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

void RunInitialPass(Board& board, std::vector<int>& changed) { InitialPass(board, changed); }

// The first clash among the givens a board holds before its first pass, as the message
// that tells the user; nothing when the givens keep the rules.
std::optional<QString> ClashAmongGivens(const Board& board) {
  const std::optional<RuleClash> clash = FindFirstClash(board);
  if (!clash) return std::nullopt;
  return QString::fromStdString(BrokenRulesMessage(DescribeClash(*clash)));
}

}  // namespace

void CMORVADlg::OnPuzzleClear() {
  m_givenDigits.fill(0);
  m_puzzlePath.clear();
  m_puzzleFile.clear();
  m_givenNote = kReadFromFileNote;
  ClearLevel();
  m_board = std::make_unique<Board>();
  SetPossibilitiesShown(false);
  for (CSudokuEdit* square : m_cells) {
    square->SetWindowText(QString());
    square->m_board = m_board.get();
    square->m_typedDigit = 0;
    square->m_rejectedDigit = 0;
    square->m_displayState = CSudokuEdit::Empty;
    square->RefreshCell(false, false);
  }
}

std::optional<QString> CMORVADlg::AskForPuzzlePath(bool save) {
  FileDialogRequest request;
  request.save = save;
  request.defaultExtension = kPuzzleDefaultExtension;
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
  PuzzleDigits digits{};
  PuzzleFileReport report;
  if (!ReadPuzzleFile(file, digits, &report)) report.squaresRead = 0;
  EnterPuzzle(digits, report.squaresRead);
  m_puzzlePath = QFile::decodeName(QByteArray::fromStdString(file.string()));
  m_puzzleFile = file;
}

void CMORVADlg::EnterPuzzle(const PuzzleDigits& digits, int squaresRead) {
  OnPuzzleClear();
  for (int j = 0; j < squaresRead && j < 81; ++j) {
    const int digit = digits[static_cast<std::size_t>(j)];
    m_givenDigits[static_cast<std::size_t>(j)] = digit;
    if (digit != 0) {
      m_board->SetAnswerAt(j, digit, kReadFromFileNote);
      Cell(j)->m_displayState = CSudokuEdit::Known;
    }
    Cell(j)->RefreshCell(false, true);
  }
  EnableControls(true);
  m_inputState = PuzzleLoaded;
  // Told once, after the grid shows the puzzle; everything else goes on as for any puzzle.
  const std::optional<QString> clash = ClashAmongGivens(*m_board);
  MarkNewAnswers(RunInitialPass);
  ShowLevel(m_givenDigits);
  if (clash) MessageBox(*clash);
}

void CMORVADlg::MarkNewAnswers(const Pass& pass) {
  ClearHighlights();
  std::vector<int> changed;
  pass(*m_board, changed);
  for (const int index : changed) {
    if (Board::IsCellIndex(index) && m_board->AnswerAt(index) != 0) {
      Cell(index)->SetHighlighted(true);
    }
  }
  RefreshAll(m_showPossibilities, false);
}

void CMORVADlg::OnTypeInPuzzle() {
  if (m_inputState != TypingIn) {
    MessageBox(ToQString(kTypeInPuzzleMessage));
    OnPuzzleClear();
    m_givenNote = kPuzzleInputByUserNote;
    m_inputState = TypingIn;
    EnableControls(false);
    return;
  }
  m_inputState = PuzzleLoaded;
  for (int i = 0; i < 81; ++i) {
    CSudokuEdit* square = Cell(i);
    if (square->m_typedDigit != 0) {
      m_board->SetAnswerAt(i, square->m_typedDigit, kPuzzleInputByUserNote);
      square->m_displayState = CSudokuEdit::Known;
    } else {
      square->m_displayState = CSudokuEdit::Empty;
    }
  }
  EnableControls(true);
  const std::optional<QString> clash = ClashAmongGivens(*m_board);
  MarkNewAnswers(RunInitialPass);
  ShowLevel(m_givenDigits);
  if (clash) MessageBox(*clash);
}

void CMORVADlg::OnCellChange(int id) {
  // Only the squares' ids lead to a cell; any other id in the listened range is ignored.
  if (id < IDC_FIRST_CELL || id > IDC_LAST_CELL) return;
  const int index = id - IDC_FIRST_CELL;
  CSudokuEdit* square = Cell(index);

  if (m_inputState == NoPuzzle) {
    MessageBox(ToQString(kNoPuzzleMessage));
    square->SetWindowText(QString());
    return;
  }

  square->SetHighlighted(false);
  if (square->m_displayState == CSudokuEdit::Possibilities) return;

  const int value = LeadingNumber(square->GetWindowText());
  if (m_inputState == TypingIn) m_givenDigits[static_cast<std::size_t>(index)] = value;
  if (value == 0) {
    // The text stays as the user left it.
    square->m_displayState = CSudokuEdit::Empty;
    square->m_typedDigit = 0;
    return;
  }

  if (!m_board->IsPossible(index, value)) {
    square->m_displayState = CSudokuEdit::Rejected;
    square->m_rejectedDigit = value;
  } else if (m_inputState == TypingIn) {
    square->m_displayState = CSudokuEdit::Typed;
    square->m_typedDigit = value;
  } else if (m_board->AnswerAt(index) != 0 && m_board->AnswerAt(index) == value) {
    square->m_displayState = CSudokuEdit::Known;
  } else {
    square->m_displayState = CSudokuEdit::Typed;
    square->m_typedDigit = value;
  }
  square->RefreshCell(false, false);
}

void CMORVADlg::OnPuzzleReset() {
  m_board = std::make_unique<Board>();
  SetPossibilitiesShown(false);
  for (int i = 0; i < 81; ++i) {
    CSudokuEdit* square = Cell(i);
    // A given digit of 0 changes nothing: 0 is never a candidate.
    m_board->SetAnswerAt(i, m_givenDigits[static_cast<std::size_t>(i)], kUserResetNote);
    square->m_board = m_board.get();
    square->m_displayState = CSudokuEdit::Empty;
    square->RefreshCell(false, true);
  }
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
