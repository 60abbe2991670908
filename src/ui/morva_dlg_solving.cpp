// The solving commands of the main window and what they choose to show.

#include <optional>
#include <vector>

#include "model/rule_check.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

void CMORVADlg::OnShowAnswers() {
  m_tutor.ShowAnswers();
  ShowPossibilitiesCaption();
  ShowSquares();
}

void CMORVADlg::OnSolvePuzzle() {
  const Tutor::Solved solved = m_tutor.SolvePuzzle();
  // The squares show the answers after the message, as they always have.
  if (solved.clash) {
    MessageBox(QString::fromStdString(BrokenRulesSentence(DescribeClash(*solved.clash))));
  } else {
    MessageBox(ToQString(solved.solved ? kPuzzleSolved : kUnableToSolve));
  }
  ShowTutor();
}

void CMORVADlg::OnShowPossibilities() {
  m_tutor.ShowPossibilities(!m_tutor.PossibilitiesShown());
  ShowPossibilitiesCaption();
  ShowSquares();
}

void CMORVADlg::OnSingleStep() {
  m_tutor.SingleStep();
  ShowTutor();
}

void CMORVADlg::OnSolveCellStep() {
  m_tutor.SolveCellStep();
  ShowTutor();
}

void CMORVADlg::OnShowHistory() {
  m_tutor.ShowHistory();
  ShowList();
}

}  // namespace morva
