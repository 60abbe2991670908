#include "ui/sudoku_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <limits>

#include "model/texts.h"
#include "ui/colours.h"
#include "ui/resources.h"
#include "ui/square_accessible.h"

namespace morva {

namespace {

bool AllDigits(const QString& text) {
  return !text.isEmpty() &&
         std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// A blank of the possibilities text is as wide as a digit, so the digits of a column of
// the pad stand one under the other.
constexpr char16_t kFigureSpace = u'\u2007';

constexpr int kPadColumns = 3;

/// The keys of a text edit that select, copy, cut, paste or delete: never text themselves,
/// even where a platform gives them a character.
bool IsEditingKey(const QKeyEvent* event) {
  for (const QKeySequence::StandardKey key :
       {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
        QKeySequence::Delete, QKeySequence::Backspace, QKeySequence::DeleteStartOfWord,
        QKeySequence::DeleteEndOfWord, QKeySequence::DeleteCompleteLine}) {
    if (event->matches(key)) return true;
  }
  return false;
}

}  // namespace

bool IsGridMove(const QKeyEvent* event) {
  const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
      return held == Qt::NoModifier;
    case Qt::Key_Home:
    case Qt::Key_End:
      return held == Qt::NoModifier || held == Qt::ControlModifier;
    default:
      return false;
  }
}

int GridMoveTarget(int index, const QKeyEvent* event) {
  if (!IsGridMove(event) || index < 0 || index > 80) return -1;
  const int row = index / 9;
  const int column = index % 9;
  const bool wholeGrid = (event->modifiers() & Qt::ControlModifier) != 0;
  switch (event->key()) {
    case Qt::Key_Left:
      return 9 * row + std::max(0, column - 1);
    case Qt::Key_Right:
      return 9 * row + std::min(8, column + 1);
    case Qt::Key_Up:
      return 9 * std::max(0, row - 1) + column;
    case Qt::Key_Down:
      return 9 * std::min(8, row + 1) + column;
    case Qt::Key_Home:
      return wholeGrid ? 0 : 9 * row;
    case Qt::Key_End:
      return wholeGrid ? 80 : 9 * row + 8;
    default:
      return -1;
  }
}

CSudokuEdit::CSudokuEdit(QWidget* parent) : QTextEdit(parent) {
  InstallSquareAccessibility();
  setFrameStyle(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setAcceptRichText(false);
  setUndoRedoEnabled(false);
  setTabChangesFocus(true);
  setContextMenuPolicy(Qt::DefaultContextMenu);
  // Files dropped on a square are meant for the window.
  setAcceptDrops(false);
  viewport()->setAcceptDrops(false);
  setViewportMargins(0, 0, 0, 0);
  document()->setDocumentMargin(0);
  connect(this, &QTextEdit::textChanged, this, [this] { OnDocumentChanged(); });
  Render();
}

void CSudokuEdit::Create(const QRect& rect, int id) {
  m_controlId = id;
  setObjectName(QStringLiteral("cell%1").arg(id));
  setGeometry(rect);
  setFocusPolicy(Qt::StrongFocus);
  show();
}

void CSudokuEdit::SetUp(const QBrush* knownBrush, const QBrush* possibilitiesBrush,
                        const QBrush* plainBrush, const QBrush* rejectedBrush,
                        const QFont* digitFont, const QFont* answerFont,
                        const QFont* possibilitiesFont, const Board* board, int index,
                        CListBox* historyList) {
  m_knownBrush = knownBrush;
  m_possibilitiesBrush = possibilitiesBrush;
  m_plainBrush = plainBrush;
  m_rejectedBrush = rejectedBrush;
  m_highlightBrush = QBrush(ToColor(kHighlightBrushColour));
  m_digitFont = digitFont;
  m_answerFont = answerFont;
  m_possibilitiesFont = possibilitiesFont;
  m_rejectedFont = digitFont;
  m_plainTextColour = ToColor(kPlainTextColour);
  m_knownTextColour = ToColor(kKnownTextColour);
  m_possibilitiesTextColour = ToColor(kPossibilitiesTextColour);
  m_rejectedTextColour = ToColor(kRejectedTextColour);
  SetCellFont(m_digitFont);
  m_textLimit = 1;
  m_board = board;
  m_index = index;
  m_displayState = Empty;
  m_historyList = historyList;
  ShowOnScreen();
}

void CSudokuEdit::RefreshCell(bool showPossibilities, bool revealAnswer) {
  SquareView view;
  view.state = m_displayState;
  view.savedState = m_savedState;
  RefreshSquareState(view, m_board == nullptr ? 0 : m_board->AnswerAt(m_index), showPossibilities,
                     revealAnswer);
  m_displayState = view.state;
  m_savedState = view.savedState;
  ShowState();
}

void CSudokuEdit::ShowState() {
  std::string possibilities;
  const int answer = m_board == nullptr ? 0 : m_board->PossibilitiesText(m_index, possibilities);
  setReadOnly(false);
  switch (m_displayState) {
    case Known:
      setReadOnly(true);
      SetCellFont(m_answerFont);
      SetDigitText(answer);
      break;
    case Typed:
      SetCellFont(m_digitFont);
      SetDigitText(m_typedDigit);
      break;
    case Possibilities:
      setReadOnly(true);
      SetCellFont(m_possibilitiesFont);
      SetWindowText(QString::fromStdString(possibilities));
      break;
    case Empty:
      SetCellFont(m_digitFont);
      SetWindowText(QString());
      break;
    case Rejected:
      SetCellFont(m_rejectedFont);
      // The digit the user typed stays; after the possibilities were shown over it, it
      // comes back.
      SetDigitText(m_rejectedDigit);
      break;
    default:
      break;
  }
  ShowOnScreen();
}

void CSudokuEdit::ShowCellHistory() {
  if (m_historyList == nullptr || m_board == nullptr) return;
  m_historyList->ResetContent();
  for (const std::string& note : m_board->FindCell(m_index).History()) {
    m_historyList->AddString(note);
  }
}

void CSudokuEdit::ShowCellAnswer() {
  const int answer = m_board == nullptr ? 0 : m_board->AnswerAt(m_index);
  if (answer == 0) return;
  m_displayState = Known;
  SetCellFont(m_answerFont);
  SetDigitText(answer);
  ShowOnScreen();
}

bool CSudokuEdit::OnCommand(int command) {
  if (m_onCommand) return m_onCommand(command);
  switch (command) {
    case ID_CELL_SHOW_HISTORY:
      ShowCellHistory();
      return true;
    case ID_CELL_SHOW_ANSWER:
      ShowCellAnswer();
      return true;
    default:
      return false;
  }
}

ColourAnswer CSudokuEdit::CtlColor() const {
  ColourAnswer answer;
  if (m_displayState == Unset) return answer;
  answer.transparent = true;
  const QBrush* brush = nullptr;
  QColor text;
  switch (m_displayState) {
    case Known:
      text = m_knownTextColour;
      brush = m_knownBrush;
      break;
    case Typed:
    case Empty:
      text = m_plainTextColour;
      brush = m_plainBrush;
      break;
    case Possibilities:
      text = m_possibilitiesTextColour;
      brush = m_possibilitiesBrush;
      break;
    case Rejected:
      text = m_rejectedTextColour;
      brush = m_rejectedBrush;
      break;
    default:
      break;
  }
  if (m_highlighted) {
    text = ToColor(kHighlightTextColour);
    brush = m_highlightBrush ? &*m_highlightBrush : nullptr;
  }
  answer.textColour = text;
  answer.backgroundColour = text;
  if (brush != nullptr) answer.brush = brush->color();
  return answer;
}

void CSudokuEdit::SetHighlighted(bool highlighted) {
  m_highlighted = highlighted;
  ShowOnScreen();
}

void CSudokuEdit::ShowOnScreen() {
  ApplyColours(CtlColor());
  // The caret belongs to the square with the keyboard focus only. A key whose handling took
  // the focus away (the hint box for typing before a puzzle exists) would otherwise leave
  // the text control believing its caret is on, drawn for good in a square nobody types in.
  const int caretWidth = hasFocus() ? 1 : 0;
  if (cursorWidth() != caretWidth) setCursorWidth(caretWidth);
  // A text edit is a scroll area: its own update() repaints only its frame. The viewport
  // shows the background, the text, the caret and the selection, so it is repainted whole:
  // a change of colours alone must reach the screen, and a caret or selection drawn before
  // a change of text must not stay behind.
  viewport()->update();
  // Screen readers are told what changed; with none listening there is nobody to tell.
  if (m_displayState == Unset || !QAccessible::isActive()) return;
  const QString readable = ReadableText();
  if (readable != m_readableText) {
    QAccessibleTextUpdateEvent changed(this, 0, m_readableText, readable);
    m_readableText = readable;
    QAccessible::updateAccessibility(&changed);
  }
  const QString spoken = SpokenValue();
  if (spoken != m_spokenValue) {
    m_spokenValue = spoken;
    QAccessibleValueChangeEvent changed(this, spoken);
    QAccessible::updateAccessibility(&changed);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
  }
}

QString CSudokuEdit::ReadableText() const {
  if (m_displayState != Possibilities) return m_windowText;
  QStringList digits;
  for (const QChar c : m_windowText) {
    if (c.isDigit()) digits << QString(c);
  }
  return digits.join(u' ');
}

QString CSudokuEdit::SpokenValue() const {
  QString spoken;
  switch (m_displayState) {
    case Possibilities: {
      QStringList digits;
      for (const QChar c : m_windowText) {
        if (c.isDigit()) digits << QString(c);
      }
      spoken = digits.isEmpty() ? QStringLiteral("empty")
                                : QStringLiteral("possible ") + digits.join(QStringLiteral(", "));
      break;
    }
    default:
      spoken = m_windowText.isEmpty() ? QStringLiteral("empty") : m_windowText;
      if (!m_windowText.isEmpty() && m_displayState == Typed) spoken += QStringLiteral(", typed");
      if (m_displayState == Rejected) spoken += QStringLiteral(", not possible here");
      break;
  }
  if (m_highlighted) spoken += QStringLiteral(", marked");
  return spoken;
}

void CSudokuEdit::SetWindowText(const QString& text) {
  // The document always shows m_windowText, so setting the same text changes nothing.
  if (text == m_windowText) return;
  m_windowText = text;
  Render();
}

std::optional<char> CSudokuEdit::SavedCharacter() const {
  if (m_displayState == Possibilities) {
    switch (m_savedState) {
      case Known:
        if (m_board != nullptr && m_board->AnswerAt(m_index) != 0)
          return DigitChar(m_board->AnswerAt(m_index));
        return std::nullopt;
      case Typed:
        if (m_typedDigit != 0) return DigitChar(m_typedDigit);
        return std::nullopt;
      case Rejected:
        if (m_rejectedDigit != 0) return DigitChar(m_rejectedDigit);
        return std::nullopt;
      default:
        return std::nullopt;
    }
  }
  if (m_windowText.isEmpty()) return std::nullopt;
  return m_windowText.front().toLatin1();
}

bool CSudokuEdit::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A square keeps no undo of its own: Undo and Redo are the window's (Edit menu), even
    // while a square has the keyboard.
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->ignore();
      return true;
    }
  }
  return QTextEdit::event(event);
}

void CSudokuEdit::keyPressEvent(QKeyEvent* event) {
  // Shift+F10 opens the context menu, as the Menu key does: the desktop's convention for
  // keyboards without that key.
  if (event->key() == Qt::Key_F10 &&
      (event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
    const QPoint centre = rect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, mapToGlobal(centre),
                              event->modifiers());
    contextMenuEvent(&request);
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is no text for a square: the window takes it.
      event->ignore();
      return;
    default:
      break;
  }
  if (IsGridMove(event)) {
    // The arrow keys, Home and End move between squares: the window moves the focus.
    event->ignore();
    return;
  }
  const QString typed = event->text();
  const bool isText = !typed.isEmpty() &&
                      std::any_of(typed.begin(), typed.end(), [](QChar c) { return c.isPrint(); });
  if (isText) {
    // Alt, AltGr, Ctrl or Meta with a key is a command (a menu's letter, a shortcut), never
    // text for the square, whatever character the keyboard makes of it.
    const Qt::KeyboardModifiers held =
        event->modifiers() &
        (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier);
    if (held != Qt::NoModifier) {
      if (IsEditingKey(event)) {
        // Pasted text is judged where every insertion is (insertFromMimeData).
        QTextEdit::keyPressEvent(event);
      } else {
        event->ignore();
      }
      return;
    }
    if (isReadOnly()) {
      event->accept();
      return;
    }
    if (!AllDigits(typed) || typed.size() > RoomToType()) {
      QApplication::beep();
      event->accept();
      return;
    }
  }
  QTextEdit::keyPressEvent(event);
}

void CSudokuEdit::focusInEvent(QFocusEvent* event) {
  QTextEdit::focusInEvent(event);
  // Tabbing into a square selects its digit, so that typing replaces it.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    selectAll();
  }
  ShowOnScreen();
}

void CSudokuEdit::focusOutEvent(QFocusEvent* event) {
  QTextEdit::focusOutEvent(event);
  // A square the user has left keeps no selection: it would be drawn over the square's
  // own colours, long after it meant anything. The context menu keeps it while it is open.
  if (event->reason() != Qt::PopupFocusReason) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
      cursor.clearSelection();
      setTextCursor(cursor);
    }
  }
  ShowOnScreen();
}

void CSudokuEdit::contextMenuEvent(QContextMenuEvent* event) {
  setFocus(Qt::PopupFocusReason);
  QMenu menu(this);
  // Items by position: 0 Show History, 1 a separator, 2 Show Answer, 3 a separator, 4 Why
  // Not…, 5 Why This Answer.
  QAction* history = menu.addAction(
      QString::fromUtf8(kShowHistoryItem.data(), static_cast<int>(kShowHistoryItem.size())));
  history->setData(ID_CELL_SHOW_HISTORY);
  menu.addSeparator();
  QAction* answer = menu.addAction(
      QString::fromUtf8(kShowAnswerItem.data(), static_cast<int>(kShowAnswerItem.size())));
  answer->setData(ID_CELL_SHOW_ANSWER);
  answer->setEnabled(m_board != nullptr && m_board->AnswerAt(m_index) != 0);
  // Why a digit went, one item for each the square can no longer hold, and why its answer.
  menu.addSeparator();
  QMenu* whyNot =
      menu.addMenu(QString::fromUtf8(kWhyNotMenu.data(), static_cast<int>(kWhyNotMenu.size())));
  for (int digit = 1; digit <= 9; ++digit) {
    if (m_board == nullptr || m_board->IsPossible(m_index, digit)) continue;
    QAction* item = whyNot->addAction(QString::number(digit));
    item->setData(ID_CELL_WHY_NOT + digit);
  }
  whyNot->setEnabled(!whyNot->isEmpty());
  QAction* whyAnswer = menu.addAction(
      QString::fromUtf8(kWhyAnswerItem.data(), static_cast<int>(kWhyAnswerItem.size())));
  whyAnswer->setData(ID_CELL_WHY_ANSWER);
  whyAnswer->setEnabled(answer->isEnabled());
  const QAction* chosen = menu.exec(event->globalPos());
  event->accept();
  if (chosen != nullptr) OnCommand(chosen->data().toInt());
}

void CSudokuEdit::paintEvent(QPaintEvent* event) {
  const ColourAnswer answer = CtlColor();
  ApplyColours(answer);
  if (answer.brush) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), *answer.brush);
  }
  QTextEdit::paintEvent(event);
}

bool CSudokuEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && source->hasText() && AllDigits(source->text());
}

void CSudokuEdit::insertFromMimeData(const QMimeData* source) {
  if (isReadOnly() || !canInsertFromMimeData(source) || source->text().size() > RoomToType()) {
    QApplication::beep();
    return;
  }
  QTextEdit::insertFromMimeData(source);
}

void CSudokuEdit::inputMethodEvent(QInputMethodEvent* event) {
  // An input method may show text it is composing before it commits it: only digits may
  // appear in a square, even for a moment.
  const QString committed = event->commitString();
  const QString composing = event->preeditString();
  const bool digitsOnly = (committed.isEmpty() || AllDigits(committed)) &&
                          (composing.isEmpty() || AllDigits(composing));
  if (isReadOnly() || !digitsOnly || committed.size() > RoomToType()) {
    event->ignore();
    return;
  }
  QTextEdit::inputMethodEvent(event);
}

void CSudokuEdit::SetCellFont(const QFont* font) {
  m_currentFont = font;
  if (font != nullptr && this->font() != *font) setFont(*font);
}

void CSudokuEdit::SetDigitText(int digit) {
  SetWindowText(digit == 0 ? QString() : QString(QChar(DigitChar(digit))));
}

void CSudokuEdit::Render() {
  m_settingText = true;
  QTextCursor cursor(document());
  cursor.beginEditBlock();
  cursor.select(QTextCursor::Document);
  cursor.removeSelectedText();
  QTextBlockFormat block;
  block.setAlignment(Qt::AlignHCenter);
  const bool pad = m_windowText.size() > kPadColumns;
  if (pad) {
    // Three lines of equal height fill the square exactly.
    block.setLineHeight(height() / 3.0, QTextBlockFormat::FixedHeight);
  }
  cursor.setBlockFormat(block);
  cursor.setCharFormat(QTextCharFormat());
  if (pad) {
    QString shown = m_windowText;
    shown.replace(u' ', QChar(kFigureSpace));
    for (qsizetype start = 0; start < shown.size(); start += kPadColumns) {
      if (start > 0) cursor.insertBlock(block);
      cursor.insertText(shown.mid(start, kPadColumns));
    }
  } else {
    cursor.insertText(m_windowText);
  }
  cursor.endEditBlock();
  cursor.movePosition(QTextCursor::End);
  setTextCursor(cursor);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  m_settingText = false;
  ShowOnScreen();
}

void CSudokuEdit::OnDocumentChanged() {
  if (m_settingText) return;
  m_windowText = toPlainText();
  if (m_onChange) m_onChange(m_controlId);
  // The window may have changed the state or the mark without a refresh.
  ShowOnScreen();
}

int CSudokuEdit::RoomToType() const {
  if (m_textLimit == 0) return std::numeric_limits<int>::max();
  const QTextCursor cursor = textCursor();
  const int selected = cursor.selectionEnd() - cursor.selectionStart();
  const int length = static_cast<int>(toPlainText().size());
  return std::max(0, m_textLimit - (length - selected));
}

void CSudokuEdit::ApplyColours(const ColourAnswer& answer) {
  // Most changes keep the square's colours: build a palette only when they differ.
  if (m_coloursApplied && answer.brush == m_appliedBrush &&
      answer.textColour == m_appliedTextColour)
    return;
  m_coloursApplied = true;
  m_appliedBrush = answer.brush;
  m_appliedTextColour = answer.textColour;
  QPalette colours = QApplication::palette(this);
  if (answer.brush) {
    colours.setColor(QPalette::Base, *answer.brush);
    colours.setColor(QPalette::Text, answer.textColour);
    // A selection (the digit selected so that typing replaces it) is drawn in the square's
    // own colours: the focus frame shows where the keyboard is, and the state colours and
    // the mark stay visible.
    colours.setColor(QPalette::Highlight, *answer.brush);
    colours.setColor(QPalette::HighlightedText, answer.textColour);
  }
  if (palette() != colours) setPalette(colours);
}

}  // namespace morva
