// The tutor's help in the window: Puzzle > Hint in three levels, a square's Why Not… and
// Why This Answer, and Help > Techniques, the guide every lesson also ends with.

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "lesson/techniques_guide_html.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"

namespace morva {

namespace {

QMenu* MenuNamed(QMenuBar* bar, const QString& name) {
  for (QAction* action : bar->actions()) {
    if (action->text() == name) return action->menu();
  }
  return nullptr;
}

}  // namespace

void CMORVADlg::AddTutorParts() {
  const auto add = [this](QMenu* menu, std::string_view text, int command) {
    if (menu == nullptr) return;
    QAction* action = menu->addAction(ToQString(text));
    action->setData(command);
    connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
  };
  add(MenuNamed(m_menuBar, QStringLiteral("Puzzle")), kHintItem, ID_PUZZLE_HINT);
  add(MenuNamed(m_menuBar, QStringLiteral("Help")), kTechniquesItem, ID_HELP_TECHNIQUES);
}

void CMORVADlg::OnPuzzleHint() {
  if (m_hintLevels.Press(m_tutor) == 0) return;
  ShowTutor();
}

void CMORVADlg::OnWhy(int index, int digit) {
  const WhyAnswer why = Why(m_tutor.GetBoard(), index, digit);
  std::vector<std::string> lines = {why.sentence};
  if (!why.note.empty()) lines.push_back(why.note);
  m_tutor.ShowTexts(lines);
  ShowList();
}

void CMORVADlg::OnHelpTechniques() {
  if (m_techniques == nullptr) {
    // A window of its own, not modal: the learner reads it beside the grid.
    auto* window = new QDialog(this);
    window->setObjectName(QStringLiteral("techniquesWindow"));
    window->setWindowTitle(ToQString(kTechniquesCaption));
    window->setModal(false);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("techniquesBrowser"));
    browser->setOpenLinks(true);
    browser->setHtml(QString::fromStdString(lesson::GuideHtml()));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(browser);
    window->resize(640, 600);
    m_techniques = window;
  }
  m_techniques->show();
  m_techniques->raise();
  m_techniques->activateWindow();
}

}  // namespace morva
