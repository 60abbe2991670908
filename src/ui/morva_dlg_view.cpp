// The window as a view of its tutor: drawing what the tutor holds after each command, the
// squares' own menu commands, and Edit > Undo and Edit > Redo.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

// Used alone when the user's typed text must stay, as OnCellChange does; ShowSquare adds the
// drawing.
void CMORVADlg::TakeSquareState(int index) {
  CSudokuEdit* square = Cell(index);
  const SquareView& view = m_tutor.Square(index);
  // The square gets a pointer to the tutor's own board, not a copy, so it must not outlive
  // m_tutor.
  square->m_board = &m_tutor.GetBoard();
  square->m_displayState = view.state;
  square->m_savedState = view.savedState;
  square->m_typedDigit = view.typedDigit;
  square->m_rejectedDigit = view.rejectedDigit;
  square->SetHighlighted(view.marked);
}

void CMORVADlg::ShowSquare(int index) {
  TakeSquareState(index);
  Cell(index)->ShowState();
}

void CMORVADlg::ShowSquares() {
  for (int i = 0; i < 81; ++i) ShowSquare(i);
}

void CMORVADlg::ShowList() {
  // Equal revisions mean the box already shows these lines, so it is not refilled. With no list
  // box the revision stays unrecorded, and a later call can still fill it.
  if (m_historyList == nullptr || m_shownList == m_tutor.ListRevision()) return;
  m_shownList = m_tutor.ListRevision();
  m_historyList->ResetContent();
  for (const std::string& text : m_tutor.ListLines()) m_historyList->AddString(text);
}

void CMORVADlg::ShowUndoState() {
  if (m_undoAction != nullptr) m_undoAction->setEnabled(m_tutor.CanUndo());
  if (m_redoAction != nullptr) m_redoAction->setEnabled(m_tutor.CanRedo());
}

void CMORVADlg::ShowTutor() {
  ShowPossibilitiesCaption();
  ShowSquares();
  ShowList();
  ShowUndoState();
}

bool CMORVADlg::OnSquareCommand(int index, int command) {
  switch (command) {
    case ID_CELL_SHOW_HISTORY:
      m_tutor.ShowCellHistory(index);
      ShowList();
      return true;
    case ID_CELL_SHOW_ANSWER:
      // The command counts as handled even when the tutor returns false and nothing is drawn.
      if (m_tutor.ShowCellAnswer(index)) Cell(index)->ShowCellAnswer();
      return true;
    case ID_CELL_WHY_ANSWER:
      OnWhy(index, 0);
      return true;
    default:
      // The offset from ID_CELL_WHY_NOT is the digit: +4 asks about 4. The base itself is refused,
      // since OnWhy takes 0 as the question about the answer.
      if (command > ID_CELL_WHY_NOT && command <= ID_CELL_WHY_NOT + 9) {
        OnWhy(index, command - ID_CELL_WHY_NOT);
        return true;
      }
      return false;
  }
}

void CMORVADlg::AddEditMenu() {
  // After File, before Puzzle.
  QAction* before = m_menuBar->actions().size() > 1 ? m_menuBar->actions().at(1) : nullptr;
  auto* edit = new QMenu(ToQString(kEditMenu), m_menuBar);
  // With File, Puzzle and Help on the bar, `before` is Puzzle; with fewer than two menus it is
  // null and insertMenu appends.
  m_menuBar->insertMenu(before, edit);
  const auto add = [this, edit](std::string_view text, int command) {
    QAction* action = edit->addAction(ToQString(text));
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
    return action;
  };
  // Both actions are kept so that ShowUndoState can grey them.
  m_undoAction = add(kUndoItem, ID_EDIT_UNDO);
  m_redoAction = add(kRedoItem, ID_EDIT_REDO);
}

void CMORVADlg::OnEditUndo() {
  if (!m_tutor.Undo()) return;
  ShowTutor();
}

void CMORVADlg::OnEditRedo() {
  if (!m_tutor.Redo()) return;
  ShowTutor();
}

}  // namespace morva
