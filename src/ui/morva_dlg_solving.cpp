// The solving commands of the main window and what they choose to show.

#include <optional>
#include <vector>

#include "model/rule_check.h"
#include "solver/solve.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

namespace {

void RunStepUntilAnswer(Board& board, std::vector<int>& changed) {
  SolveStep(board, changed, true);
}

}  // namespace

void CMORVADlg::OnShowAnswers() {
  SetPossibilitiesShown(false);
  RefreshAll(false, true);
}

void CMORVADlg::OnSolvePuzzle() {
  // A new board (a new puzzle, Clear) starts without the stage: it follows the menu item.
  m_board->advancedStage = m_advancedStage;
  const bool solved = SolveAll(*m_board);
  // A grid with a digit twice in a unit is never reported solved, nor merely unsolved. The
  // givens' own clash is the one the learner was told of; answers found from such givens
  // may clash earlier in the grid, but they are not where the fault lies.
  std::optional<RuleClash> clash;
  if (!solved) {
    clash = FindFirstClash(m_givenDigits);
    if (!clash) clash = FindFirstClash(*m_board);
  }
  if (clash) {
    MessageBox(QString::fromStdString(BrokenRulesMessage(DescribeClash(*clash))));
  } else {
    MessageBox(ToQString(solved ? kPuzzleSolvedMessage : kUnableToSolveMessage));
  }
  OnShowAnswers();
}

void CMORVADlg::OnShowPossibilities() {
  SetPossibilitiesShown(!m_showPossibilities);
  RefreshAll(m_showPossibilities, false);
}

void CMORVADlg::OnSingleStep() {
  ClearHighlights();
  std::vector<int> changed;
  m_board->advancedStage = m_advancedStage;
  SolveStep(*m_board, changed, false);
  // Every changed cell is marked, whether or not it has reached an answer.
  for (const int index : changed) {
    if (Board::IsCellIndex(index)) Cell(index)->SetHighlighted(true);
  }
  RefreshAll(m_showPossibilities, true);
  OnShowHistory();
}

void CMORVADlg::OnSolveCellStep() {
  m_board->advancedStage = m_advancedStage;
  MarkNewAnswers(RunStepUntilAnswer);
}

void CMORVADlg::OnShowHistory() {
  if (m_historyList == nullptr) return;
  m_historyList->ResetContent();
  for (const std::string& text : m_board->Log()) m_historyList->AddString(text);
}

}  // namespace morva
