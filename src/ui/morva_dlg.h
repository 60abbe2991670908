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

#include "file/puzzle_file.h"
#include "flow/hints.h"
#include "flow/tutor.h"
#include "model/board.h"
#include "rating/rating.h"
#include "ui/dialog_platform.h"
#include "ui/sudoku_edit.h"

class QAction;
class QLabel;
class QMenuBar;

namespace morva {

/// The About box: the icon, the version line, a description and OK.
class CAboutDlg : public DialogBase {
 public:
  explicit CAboutDlg(QWidget* parent);
  /// Whether the box was closed by its link to the techniques guide.
  bool TechniquesAsked() const { return m_techniquesAsked; }

 private:
  bool m_techniquesAsked = false;
};

/// The main window: the 9 x 9 grid of squares, six command buttons, the list box for texts
/// and the menu. It is a view of one tutor (flow/tutor.h), which owns the board, the givens,
/// every square's state and mark, the list box's lines and Undo and Redo: each command runs
/// on the tutor synchronously, then the window draws what the tutor holds. The window owns
/// the squares and the fonts and brushes they share.
class CMORVADlg : public DialogBase {
 public:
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
  /// Edit > Undo and Edit > Redo.
  void OnEditUndo();
  void OnEditRedo();
  /// Puzzle > Hint: where to look, then the squares the next step changes, then the step.
  void OnPuzzleHint();
  /// Help > Techniques (and the About box's link): the techniques guide in a window of its
  /// own, which stays open beside the grid.
  void OnHelpTechniques();
  /// A square's Why Not… digit (1..9) or Why This Answer (0): the note of its history that
  /// ruled the digit out or left the answer, in the list box.
  void OnWhy(int index, int digit);
  /// The techniques guide's window, once opened.
  QWidget* TechniquesWindow() const { return m_techniques; }

  /// Clears the grid, reads the puzzle file at `path` into it and runs the first pass. A
  /// file that cannot be read gives an empty puzzle, still loaded.
  void ReadPuzzleIntoGrid(const QString& path);

  /// Puzzle > New Puzzle: a new puzzle of `level`, entered as a file's puzzle is. When none
  /// is found in time the user is told and the grid stays as it was.
  void OnNewPuzzle(Level level);
  /// Puzzle > Advanced Techniques turned on or off.
  void OnAdvancedTechniques(bool on);

  /// Enters the first `squaresRead` digits as givens read from a file, on a cleared grid,
  /// then runs the first pass and shows the puzzle's level.
  void EnterPuzzle(const GridDigits& digits, int squaresRead);

  /// The square with this index (0..80).
  CSudokuEdit* Cell(int index) const { return m_cells[static_cast<std::size_t>(index)]; }
  QMenuBar* MenuBar() const { return m_menuBar; }
  /// The label beside the grid that names the entered puzzle's level.
  QLabel* LevelLabel() const { return m_levelLabel; }

  // The window's state.
  QIcon m_hIcon;
  std::array<CSudokuEdit*, 81> m_cells{};
  /// The learner's session: the board, the givens, the squares, the list box, the history.
  Tutor m_tutor;
  QFont m_digitFont;
  QFont m_answerFont;
  QFont m_possibilitiesFont;
  QBrush m_knownBrush;
  QBrush m_possibilitiesBrush;
  QBrush m_plainBrush;
  QBrush m_rejectedBrush;
  QBrush m_backgroundBrush;
  /// The puzzle file the grid was read from; empty for a typed-in puzzle or none.
  QString m_puzzlePath;
  /// The same file by the bytes of its name, as the system knows it.
  std::filesystem::path m_puzzleFile;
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
  /// Asks the user a question; true for Yes. No is the default.
  virtual bool AskYesNo(const QString& text);
  /// A new puzzle of `level` with a fresh random seed, or nothing when none was found in
  /// time.
  virtual std::optional<GridDigits> MakeNewPuzzle(Level level);

  ColourAnswer OnCtlColorDialog() const override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildFromTemplate();
  /// The New Puzzle submenu of the Puzzle menu and the level label.
  void AddNewPuzzleParts();
  /// The Edit menu after File: Undo and Redo.
  void AddEditMenu();
  /// Puzzle > Hint and Help > Techniques.
  void AddTutorParts();
  /// Rates the givens as entered and names the result in the level label.
  void ShowLevel();
  void ClearLevel();
  void DoDataExchange();
  bool OnInitDialog();
  void EnableControls(bool enable);
  /// The possibilities button's caption, as the tutor shows them or not.
  void ShowPossibilitiesCaption();
  /// Draws square `index` as the tutor holds it.
  void ShowSquare(int index);
  /// Takes the tutor's state and mark of square `index` without drawing its text anew.
  void TakeSquareState(int index);
  void ShowSquares();
  /// Fills the list box anew when the tutor filled its lines anew.
  void ShowList();
  /// Greys Edit > Undo and Edit > Redo when there is nothing to undo or redo.
  void ShowUndoState();
  /// All of the above: the screen as the tutor holds it.
  void ShowTutor();
  /// Commands of a square's context menu, run through the tutor.
  bool OnSquareCommand(int index, int command);
  /// What entering a puzzle ends with: the controls, the screen, the level and the clash.
  void FinishEntry(const Tutor::Entered& entered);
  /// Whether a key that ends the window (Escape, Enter off the buttons) may end it now: at
  /// once while there is no puzzle, else only when the user says so.
  bool MayEndOnKey();

  bool m_created = false;
  QMenuBar* m_menuBar = nullptr;
  QLabel* m_levelLabel = nullptr;
  QAction* m_advancedItem = nullptr;
  QAction* m_newAdvancedItem = nullptr;
  QAction* m_undoAction = nullptr;
  QAction* m_redoAction = nullptr;
  HintLevels m_hintLevels;
  QWidget* m_techniques = nullptr;
  /// The tutor's list revision the list box shows.
  std::uint64_t m_shownList = 0;
};

}  // namespace morva
