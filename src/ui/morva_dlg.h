#pragma once

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/board.h"
#include "rating/rating.h"
#include "ui/dialog_platform.h"
#include "file/puzzle_file.h"
#include "ui/sudoku_edit.h"

class QLabel;
class QMenuBar;

namespace morva {

/// The About box: the icon, the version line, a description and OK.
class CAboutDlg : public DialogBase {
 public:
  explicit CAboutDlg(QWidget* parent);
};

/// The main window: the 9 x 9 grid of squares, six command buttons, the list box for texts
/// and the menu. It owns one board at a time, the squares, and the fonts and brushes the
/// squares share, and runs every command synchronously, refreshing the squares from the
/// board afterwards.
class CMORVADlg : public DialogBase {
 public:
  enum InputState { NoPuzzle = 1, TypingIn = 2, PuzzleLoaded = 3 };

  /// Loads the icon; the window itself is made by Create (or DoModal).
  explicit CMORVADlg(QWidget* parent = nullptr);
  ~CMORVADlg() override;

  /// Builds the window from its template, binds the controls and initialises it; once.
  void Create();
  /// Creates the window if needed and runs it until Close, Escape or the close box.
  int DoModal();

  // Commands, by the number that the menus, buttons and squares report.
  bool OnCommand(int command);

  void OnFileOpen();
  void OnFileSaveAs();
  void OnTypeInPuzzle();
  void OnFileClose();
  void OnPuzzleClear();
  void OnPuzzleReset();
  void OnHelpAbout();
  /// File > Export Lesson: the lesson of the puzzle as it was entered, from its givens.
  void OnFileExportLesson();
  /// Reads the first of the dropped files as a puzzle, whatever the input state.
  void OnDropFiles(const QStringList& files);
  /// The same, by the bytes of the name, which need not be UTF-8 (`morva FILE`, a drop).
  void OpenPuzzleFile(const std::filesystem::path& file);
  /// The user's own change of the text of control `id`; only squares (4001-4081) count.
  void OnCellChange(int id);

  void OnSolvePuzzle();
  void OnShowPossibilities();
  void OnShowHistory();
  void OnSingleStep();
  void OnSolveCellStep();
  void OnShowAnswers();

  /// Clears the grid, reads the puzzle file at `path` into it and runs the first pass. A
  /// file that cannot be read gives an empty puzzle, still loaded.
  void ReadPuzzleIntoGrid(const QString& path);

  /// Puzzle > New Puzzle: a new puzzle of `level`, entered as a file's puzzle is. When none
  /// is found in time the user is told and the grid stays as it was.
  void OnNewPuzzle(Level level);

  /// Enters the first `squaresRead` digits as givens read from a file, on a cleared grid,
  /// then runs the first pass and shows the puzzle's level.
  void EnterPuzzle(const PuzzleDigits& digits, int squaresRead);

  /// The square with this index (0..80).
  CSudokuEdit* Cell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }
  QMenuBar* MenuBar() const { return m_menuBar; }
  /// The label beside the grid that names the entered puzzle's level.
  QLabel* LevelLabel() const { return m_levelLabel; }

  // The window's state.
  QIcon m_hIcon;
  std::array<CSudokuEdit*, 81> m_cells{};
  std::unique_ptr<Board> m_board;
  QFont m_digitFont;
  QFont m_answerFont;
  QFont m_possibilitiesFont;
  QBrush m_knownBrush;
  QBrush m_possibilitiesBrush;
  QBrush m_plainBrush;
  QBrush m_rejectedBrush;
  QBrush m_backgroundBrush;
  bool m_showPossibilities = false;
  std::array<int, 81> m_givenDigits{};
  int m_inputState = NoPuzzle;
  /// The puzzle file the grid was read from; empty for a typed-in puzzle or none.
  QString m_puzzlePath;
  /// The same file by the bytes of its name, as the system knows it.
  std::filesystem::path m_puzzleFile;
  /// The note the givens were entered with: read from a file (or made) or typed in.
  std::string m_givenNote = kReadFromFileNote;
  QPushButton* m_possibilitiesButton = nullptr;
  CListBox* m_historyList = nullptr;

 protected:
  /// Asks the user for a puzzle file to open (`save` false) or to save to. The full path,
  /// or nothing when the user cancelled.
  virtual std::optional<QString> AskForPuzzlePath(bool save);
  /// Asks where to write the lesson, offering `suggested`. The full path, or nothing when
  /// the user cancelled.
  virtual std::optional<QString> AskForLessonPath(const QString& suggested);
  /// Tells the user something and waits for OK.
  virtual void MessageBox(const QString& text);
  /// A new puzzle of `level` with a fresh random seed, or nothing when none was found in
  /// time.
  virtual std::optional<PuzzleDigits> MakeNewPuzzle(Level level);

  ColourAnswer OnCtlColorDialog() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  /// A driver operation that fills a list with the indices of the cells it changed.
  using Pass = std::function<void(Board&, std::vector<int>&)>;

  void BuildFromTemplate();
  /// The New Puzzle submenu of the Puzzle menu and the level label.
  void AddNewPuzzleParts();
  /// Rates the givens and names the result in the level label.
  void ShowLevel(const PuzzleDigits& givens);
  void ClearLevel();
  void DoDataExchange();
  bool OnInitDialog();
  void EnableControls(bool enable);
  void SetPossibilitiesShown(bool shown);
  void RefreshAll(bool showPossibilities, bool revealAnswer);
  void ClearHighlights();
  /// Marks the squares whose cells gained an answer in the pass, without revealing them.
  void MarkNewAnswers(const Pass& pass);

  bool m_created = false;
  QMenuBar* m_menuBar = nullptr;
  QLabel* m_levelLabel = nullptr;
};

}  // namespace morva
