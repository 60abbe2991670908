#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QTextEdit>
#include <functional>
#include <optional>

#include "flow/tutor.h"
#include "model/board.h"
#include "ui/dialog_platform.h"

class QKeyEvent;

namespace morva {

/// Whether a key moves the keyboard between squares: an arrow key, Home or End (the ends of
/// the row), Ctrl+Home or Ctrl+End (the first and last squares).
bool IsGridMove(const QKeyEvent* event);
/// The square (0..80) such a key moves to from square `index`; the same square at the edge
/// of the grid, -1 for any other key.
int GridMoveTarget(int index, const QKeyEvent* event);

/// One square of the grid: shows, for its cell of the board, the answer, the digit the user
/// typed, nothing, or the cell's possibilities, each in its own font and colours, and can be
/// marked as changed by the last step. Its context menu shows the cell's history in the
/// window's list box or reveals the cell's answer.
///
/// The square is a multi-line text control with no frame, margin or scroll bar. Text that
/// the program sets never reaches the window's change handler; only the user's own edits
/// do. The user may type one digit; the program may set longer texts, and a text of more
/// than three characters (the nine-character possibilities text) is laid out three
/// characters a line, so that digit d always stands at the same place of a 3 x 3 pad.
class CSudokuEdit : public QTextEdit {
 public:
  enum DisplayState {
    Unset = kSquareUnset,
    Known = kSquareKnown,
    Typed = kSquareTyped,
    Possibilities = kSquarePossibilities,
    Empty = kSquareEmpty,
    Rejected = kSquareRejected,
  };

  explicit CSudokuEdit(QWidget* parent);

  /// Places the square and gives it its control id (4001 to 4081).
  void Create(const QRect& rect, int id);
  int ControlId() const { return m_controlId; }

  /// Where the user's own edits are reported, with this square's control id.
  void SetChangeHandler(std::function<void(int)> handler) { m_onChange = std::move(handler); }
  /// Where the context menu's commands go (the window's tutor); without one the square
  /// handles them itself.
  void SetCommandHandler(std::function<bool(int)> handler) { m_onCommand = std::move(handler); }

  /// Gives the square its shared brushes and fonts, its own highlight brush, the text
  /// colours, the board, its index and the list box; sets the digit font, limits typing to
  /// one character and makes the square `Empty`.
  void SetUp(const QBrush* knownBrush, const QBrush* possibilitiesBrush, const QBrush* plainBrush,
             const QBrush* rejectedBrush, const QFont* digitFont, const QFont* answerFont,
             const QFont* possibilitiesFont, const Board* board, int index, CListBox* historyList);

  /// Brings the square up to date from the board. With `revealAnswer` a cell with a known
  /// answer becomes `Known`; with `showPossibilities` every square that is not `Known`
  /// shows its possibilities, and without it returns to what it showed before.
  void RefreshCell(bool showPossibilities, bool revealAnswer);
  /// Draws what the square's state says: its text, font and colours from its cell.
  void ShowState();
  /// Fills the list box with the cell's history, first note first.
  void ShowCellHistory();
  /// Shows the cell's answer as `Known`; nothing when the cell has no answer yet.
  void ShowCellAnswer();
  /// Commands of the context menu: 199 Show History, 769 Show Answer. True when handled.
  bool OnCommand(int command);
  /// The colour request, answered for the square's state and mark.
  ColourAnswer CtlColor() const;
  /// Marks the square as changed by the last step, or takes the mark away.
  void SetHighlighted(bool highlighted);
  /// Brings the screen up to date with what the square holds: its colours for the state and
  /// the mark, and a repaint of all it shows. Every change of state, mark, text, font,
  /// caret or selection ends here; the square's own operations call it themselves.
  void ShowOnScreen();
  /// What a screen reader says the square shows: "7", "empty", "possible 1, 3, 6", with
  /// ", typed", ", not possible here" or ", marked" where they apply.
  QString SpokenValue() const;
  /// What a screen reader's text interface reads: the digit shown, the possible digits
  /// with a blank between them, or nothing.
  QString ReadableText() const;

  /// The text the square shows, as set by the program or typed by the user.
  QString GetWindowText() const { return m_windowText; }
  /// Sets the text without reporting a change.
  void SetWindowText(const QString& text);
  /// The character Save As writes for this square: the first character of what it shows,
  /// or none. While possibilities are shown, what it showed before them.
  std::optional<char> SavedCharacter() const;
  /// The font the square shows its text in, the shared one last set.
  const QFont* CurrentFont() const { return m_currentFont; }

  const Board* m_board = nullptr;
  int m_index = 0;
  int m_typedDigit = 0;
  /// The digit that made the square `Rejected`, shown again when possibilities are hidden.
  int m_rejectedDigit = 0;
  const QBrush* m_knownBrush = nullptr;
  const QBrush* m_possibilitiesBrush = nullptr;
  const QBrush* m_plainBrush = nullptr;
  const QBrush* m_rejectedBrush = nullptr;
  std::optional<QBrush> m_highlightBrush;
  const QFont* m_digitFont = nullptr;
  const QFont* m_answerFont = nullptr;
  const QFont* m_possibilitiesFont = nullptr;
  const QFont* m_rejectedFont = nullptr;
  QColor m_plainTextColour;
  QColor m_knownTextColour;
  QColor m_possibilitiesTextColour;
  QColor m_rejectedTextColour;
  CListBox* m_historyList = nullptr;
  int m_displayState = Unset;
  int m_savedState = Unset;
  bool m_highlighted = false;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void inputMethodEvent(QInputMethodEvent* event) override;

 private:
  void SetCellFont(const QFont* font);
  void SetDigitText(int digit);
  /// Lays the text out in the document: centred, three characters a line when longer.
  void Render();
  void OnDocumentChanged();
  /// How many more characters the user may type, counting the selection as replaced.
  int RoomToType() const;
  void ApplyColours(const ColourAnswer& answer);

  int m_controlId = 0;
  int m_textLimit = 0;  // 0: no limit
  QString m_windowText;
  const QFont* m_currentFont = nullptr;
  bool m_settingText = false;
  QString m_spokenValue;
  QString m_readableText;
  bool m_coloursApplied = false;
  std::optional<QColor> m_appliedBrush;
  QColor m_appliedTextColour;
  std::function<void(int)> m_onChange;
  std::function<bool(int)> m_onCommand;
};

}  // namespace morva
