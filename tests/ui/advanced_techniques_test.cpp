// Puzzle > Advanced Techniques: off at start; while it is on, the solving commands try the
// advanced stage and New Puzzle offers "Advanced". Driven by clicks on the real menus.

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <string>

#include "ui/dialog_platform.h"
#include "ui/morva_dlg.h"
#include "ui/new_puzzle.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

// The tests work the real window: they flip one check item in the Puzzle menu, then compare the
// levels offered under New Puzzle and the texts that single steps write to the list box with the
// item off and on. Menus and items are looked up by their text without the mnemonic mark, so a
// reworded item breaks the lookup. Puzzles come from fixture files cut to their first 81 bytes; a
// file that cannot be opened gives an empty array, which shows up later as a failed expectation
// rather than here.
QByteArray Fixture(const char* name) {
  QFile file(QString(MORVA_FIXTURES_DIR) + "/advanced/" + name + ".txt");
  return file.open(QIODevice::ReadOnly) ? file.readAll().left(81) : QByteArray();
}

class AdvancedTechniquesTest : public testing::ShownWindowTest<> {
 public:
  QMenu* PuzzleMenu() const {
    for (QAction* action : window.MenuBar()->actions()) {
      if (testing::PlainText(action->text()) == "Puzzle") return action->menu();
    }
    return nullptr;
  }

  // The menu is dereferenced without a check, so PuzzleMenu() must have found its title first; a
  // missing item gives null.
  QAction* Item(QMenu* menu, const QString& text) const {
    for (QAction* action : menu->actions()) {
      if (testing::PlainText(action->text()) == text) return action;
    }
    return nullptr;
  }

  // The visible items of Puzzle > New Puzzle.
  QStringList Levels() const {
    QStringList shown;
    QAction* newPuzzle = Item(PuzzleMenu(), "New Puzzle");
    // QMenu::actions() returns hidden actions too, so visibility decides whether a level counts as
    // offered.
    for (QAction* level : newPuzzle->menu()->actions()) {
      if (level->isVisible()) shown << testing::PlainText(level->text());
    }
    return shown;
  }

  // Every text the list box shows after each SINGLE STEP, until a step changes nothing.
  std::vector<std::string> StepThrough() {
    std::vector<std::string> shown;
    // The cap keeps a command that goes on reporting changes from hanging the test; the normal end
    // is a step that leaves the list box empty.
    for (int step = 0; step < 300; ++step) {
      window.OnCommand(IDC_SINGLE_STEP);
      CListBox* list = window.m_historyList;
      if (list->GetCount() == 0) break;
      for (int i = 0; i < list->GetCount(); ++i) shown.push_back(list->GetText(i));
    }
    return shown;
  }

  static bool AnyStartsWith(const std::vector<std::string>& texts, const std::string& start) {
    for (const std::string& text : texts) {
      // With a start position of 0, rfind can match at the very beginning only, which makes this a
      // prefix test.
      if (text.rfind(start, 0) == 0) return true;
    }
    return false;
  }
};

TEST_F(AdvancedTechniquesTest, IsACheckItemOffAtStartThatOffersTheAdvancedLevel) {
  QAction* item = Item(PuzzleMenu(), "Advanced Techniques");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "&Advanced Techniques");
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(Levels(), (QStringList{"Easy", "Medium", "Hard", "Expert", "Beyond MORVA"}));

  ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Puzzle", "Advanced Techniques"}));
  EXPECT_TRUE(item->isChecked());
  EXPECT_EQ(Levels(),
            (QStringList{"Easy", "Medium", "Hard", "Advanced", "Expert", "Beyond MORVA"}));

  // Choosing the item again toggles it back, and the level between Hard and Expert must go with
  // it.
  ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Puzzle", "Advanced Techniques"}));
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(Levels(), (QStringList{"Easy", "Medium", "Hard", "Expert", "Beyond MORVA"}));
}

TEST_F(AdvancedTechniquesTest, StepsExplainTheAdvancedTechniquesOnlyWhileItIsOn) {
  const QString path = testing::WritePuzzle(scratch, "x-wing.sudoku", Fixture("x-wing"));
  Open(path);
  const std::vector<std::string> without = StepThrough();
  EXPECT_FALSE(AnyStartsWith(without, "X-Wing for digit "));
  EXPECT_LT(window.m_tutor.GetBoard().CountKnown(), 81);  // SINGLE STEP never tries the trial

  ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Puzzle", "Advanced Techniques"}));
  // The file is opened again so that the second run starts from the puzzle, not from the board the
  // first run left behind.
  Open(path);
  const std::vector<std::string> with = StepThrough();
  // The expected prefix stops at the opening bracket, so any cell may be the first one named.
  EXPECT_TRUE(AnyStartsWith(
      with, "X-Wing for digit 7: rows 2, 4 - digit limited to columns 1, 8 - Cell ("));
  EXPECT_EQ(window.m_tutor.GetBoard().CountKnown(), 81);
  // And in the history of a square it changed.
  bool inHistory = false;
  for (const Cell* cell : window.m_tutor.GetBoard().Cells()) {
    for (std::size_t i = 0; i < cell->HistorySize(); ++i) {
      inHistory = inHistory || cell->HistoryLine(i).rfind("X-Wing for digit 7", 0) == 0;
    }
  }
  EXPECT_TRUE(inHistory);
}

}  // namespace
}  // namespace morva
