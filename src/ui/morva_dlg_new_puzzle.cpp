// Puzzle > New Puzzle and the level label: a generated puzzle is entered as a file's is,
// and every entered puzzle's level is shown beside the grid.

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <random>

#include "rating/generator.h"
#include "ui/colours.h"
#include "ui/morva_dlg.h"
#include "ui/new_puzzle.h"

namespace morva {

void CMORVADlg::AddNewPuzzleParts() {
  QMenu* puzzleMenu = nullptr;
  for (QAction* action : m_menuBar->actions()) {
    if (action->text() == QStringLiteral("Puzzle")) puzzleMenu = action->menu();
  }
  if (puzzleMenu != nullptr) {
    QMenu* levels = puzzleMenu->addMenu(ToQString(kNewPuzzleMenu));
    // By rank: Advanced, between Hard and Expert, only while the advanced stage is on.
    for (const Level level : {Level::kEasy, Level::kMedium, Level::kHard, Level::kAdvanced,
                              Level::kExpert, Level::kBeyond}) {
      const int command = ID_PUZZLE_NEW_FIRST + static_cast<int>(level);
      QAction* action = levels->addAction(ToQString(LevelTitle(level)));
      action->setData(command);
      connect(action, &QAction::triggered, this, [this, command] { OnCommand(command); });
      if (level == Level::kAdvanced) {
        action->setVisible(false);
        m_newAdvancedItem = action;
      }
    }
    m_advancedItem = puzzleMenu->addAction(ToQString(kAdvancedTechniquesItem));
    m_advancedItem->setData(ID_PUZZLE_ADVANCED_TECHNIQUES);
    m_advancedItem->setCheckable(true);
    m_advancedItem->setChecked(false);
    connect(m_advancedItem, &QAction::toggled, this, [this](bool on) { OnAdvancedTechniques(on); });
  }

  m_levelLabel = new QLabel(ClientArea());
  m_levelLabel->setObjectName(QStringLiteral("levelLabel"));
  m_levelLabel->setAlignment(Qt::AlignCenter);
  m_levelLabel->setGeometry(
      DialogUnits::Rect(kLevelLabel.x, kLevelLabel.y, kLevelLabel.width, kLevelLabel.height));
  m_levelLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  m_levelLabel->setWordWrap(true);
  // The label stands on the window's own background, so its ink is the window's own too,
  // whatever the style's colours: a dark style's light text on this tan is unreadable.
  QPalette colours = m_levelLabel->palette();
  colours.setColor(QPalette::WindowText, ToColor(kPlainTextColour));
  colours.setColor(QPalette::Window, ToColor(kBackgroundBrushColour));
  m_levelLabel->setPalette(colours);
  m_levelLabel->setAutoFillBackground(false);
}

void CMORVADlg::ShowLevel() {
  if (m_levelLabel == nullptr) return;
  const Rating rating = m_tutor.RateGivens();
  m_levelLabel->setText(ToQString(kLevelLabelPrefix) + ToQString(RatingTitle(rating)));
}

void CMORVADlg::ClearLevel() {
  if (m_levelLabel != nullptr) m_levelLabel->clear();
}

std::optional<GridDigits> CMORVADlg::MakeNewPuzzle(Level level) {
  GenerateRequest request;
  request.level = level;
  request.advancedStage = m_tutor.AdvancedStage();
  std::random_device device;
  request.seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  request.timeLimit = std::chrono::milliseconds(kNewPuzzleTimeLimitMs);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::optional<GeneratedPuzzle> made = GeneratePuzzle(request);
  QApplication::restoreOverrideCursor();
  if (!made) return std::nullopt;
  return made->givens;
}

void CMORVADlg::OnAdvancedTechniques(bool on) {
  m_tutor.SetAdvancedStage(on);
  if (m_newAdvancedItem != nullptr) m_newAdvancedItem->setVisible(on);
  if (m_advancedItem != nullptr && m_advancedItem->isChecked() != on) {
    m_advancedItem->setChecked(on);
  }
}

void CMORVADlg::OnNewPuzzle(Level level) {
  const std::optional<GridDigits> givens = MakeNewPuzzle(level);
  if (!givens) {
    MessageBox(ToQString(kNoNewPuzzleMessage));
    return;
  }
  EnterPuzzle(*givens, 81);
}

}  // namespace morva
