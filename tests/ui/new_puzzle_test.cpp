// Puzzle > New Puzzle and the level label, driven by clicks on the real menus.

#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "rating/rating.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"
#include "ui/morva_dlg.h"
#include "ui/new_puzzle.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::AnswerFileDialog;
using testing::PressOkInMessageBox;
using testing::SeenFileDialog;
using testing::SeenMessage;

// A puzzle rated hard, and one that needs the trial (expert).
constexpr const char* kHard =
    "93.....4..8.6...95.7..4..3..............5...8.4.36.2.........8...69....1.9.53.4..";
constexpr const char* kExpert =
    "...5...18.....9.5...917......7.3..8......64.73.5.2..........6...4......3...297...";

// Writes the grid in the same form as kHard and kExpert, so the result can be compared with them
// directly or handed to BoardFromGivens. For kHard, digits[0] is 9 and gives '9', while digits[2]
// is 0 and keeps the dot the string was filled with.
std::string GridText(const GridDigits& digits) {
  std::string text(81, '.');
  for (std::size_t i = 0; i < 81; ++i) {
    if (digits[i] != 0) text[i] = static_cast<char>('0' + digits[i]);
  }
  return text;
}

/// The window with the generator replaced, when asked, by a search that finds nothing.
class TestWindow : public CMORVADlg {
 public:
  bool findNothing = false;
  std::vector<Level> asked;

 protected:
  std::optional<GridDigits> MakeNewPuzzle(Level level) override {
    // Recorded before the findNothing check, so a request that finds nothing is counted too.
    asked.push_back(level);
    if (findNothing) return std::nullopt;
    return CMORVADlg::MakeNewPuzzle(level);
  }
};

class NewPuzzleTest : public testing::ShownWindowTest<TestWindow> {
 public:
  void Open(const char* puzzle) {
    // The base name is spelled out because this Open hides the inherited one. Each call uses the
    // name p.sudoku.
    ShownWindowTest::Open(testing::WritePuzzle(scratch, "p.sudoku", QByteArray(puzzle)));
  }

  QString Level() const { return window.LevelLabel()->text(); }
};

TEST_F(NewPuzzleTest, TheSubmenuOffersTheFiveLevelsInOrder) {
  QStringList items;
  // If no menu is called Puzzle, the check inside the loop never runs, but items stays empty and
  // the last comparison fails.
  for (QAction* action : window.MenuBar()->actions()) {
    if (testing::PlainText(action->text()) != "Puzzle") continue;
    QStringList puzzleItems;
    for (QAction* item : action->menu()->actions()) {
      puzzleItems << testing::PlainText(item->text());
      // Plain entries have no submenu. Visible entries of every submenu under Puzzle end up in
      // items, so an extra one anywhere would break the final comparison.
      if (item->menu() == nullptr) continue;
      // "Advanced" is hidden while the advanced stage is off.
      for (QAction* level : item->menu()->actions()) {
        if (level->isVisible()) items << testing::PlainText(level->text());
      }
    }
    EXPECT_EQ(puzzleItems,
              (QStringList{"Clear", "Reset", "New Puzzle", "Advanced Techniques", "Hint"}));
  }
  EXPECT_EQ(items, (QStringList{"Easy", "Medium", "Hard", "Expert", "Beyond MORVA"}));
}

TEST_F(NewPuzzleTest, EachLevelEntersAPuzzleOfThatLevelAsOpeningAFileDoes) {
  const char* titles[] = {"Easy", "Medium", "Hard", "Expert", "Beyond MORVA"};
  // The index l serves both as the position in titles and as the Level value, so titles must keep
  // the order of the enum. The window is kept between rounds, so asked grows by one each time: at
  // l = 2 its size must reach 3.
  for (int l = 0; l < kLevelCount; ++l) {
    SCOPED_TRACE(titles[l]);
    ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Puzzle", "New Puzzle", titles[l]}));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.asked.size() == static_cast<std::size_t>(l + 1); }));
    // Inside the fixture, plain Level names the member function that reads the label, so the type
    // needs its namespace.
    EXPECT_EQ(window.asked.back(), static_cast<morva::Level>(l));

    const std::string givens = GridText(window.m_tutor.Givens());
    // The givens are rated afresh here, so the level is checked against the puzzle itself and not
    // just against what the label says.
    const Rating rating = RatePuzzle(window.m_tutor.Givens());
    EXPECT_EQ(rating.kind, PuzzleKind::kProper) << givens;
    EXPECT_EQ(rating.level, static_cast<morva::Level>(l)) << givens;
    EXPECT_EQ(Level(), QString("Level: ") + titles[l]);

    // The same givens read from a file give the same board, marks and first-pass log.
    auto expected = testing::BoardFromGivens(givens, kReadFromFileNote);
    std::vector<int> changed;
    InitialPass(*expected, changed);
    EXPECT_EQ(window.m_tutor.FixtureBoard().Log(), expected->Log());
    std::set<int> marked;
    std::set<int> answered;
    for (int i = 0; i < 81; ++i) {
      if (window.Cell(i)->m_highlighted) marked.insert(i);
      EXPECT_EQ(window.m_tutor.FixtureBoard().FindCell(i).History(),
                expected->FindCell(i).History())
          << i;
      if (givens[static_cast<std::size_t>(i)] != '.') {
        EXPECT_TRUE(window.Cell(i)->isReadOnly()) << i;
        EXPECT_EQ(window.Cell(i)->GetWindowText(), QString(givens[static_cast<std::size_t>(i)]));
      }
    }
    // The first pass can change a square without settling it. Only changed squares that now have
    // an answer are expected to be highlighted.
    for (const int i : changed) {
      if (expected->AnswerAt(i) != 0) answered.insert(i);
    }
    EXPECT_EQ(marked, answered);
    EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
    EXPECT_TRUE(window.GetDlgItem(IDC_SOLVE_PUZZLE)->isEnabled());
    EXPECT_EQ(window.windowTitle(), "MORVA");
    EXPECT_EQ(window.m_historyList->count(), 0);
  }
}

TEST_F(NewPuzzleTest, WhenNoPuzzleIsFoundTheUserIsToldAndTheGridStays) {
  Open(kHard);
  window.findNothing = true;
  SeenMessage seen;
  // Set up before the menu click, since a modal box would otherwise hold the test with nobody to
  // press OK.
  const auto answer = PressOkInMessageBox(seen);
  ASSERT_TRUE(testing::ChooseMenuPath(window.MenuBar(), {"Puzzle", "New Puzzle", "Beyond MORVA"}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer->Answered(); }));
  EXPECT_EQ(seen.text.toStdString(), kNoNewPuzzleMessage);
  EXPECT_EQ(GridText(window.m_tutor.Givens()), kHard);
  EXPECT_EQ(Level(), "Level: Hard");
}

TEST_F(NewPuzzleTest, EveryEntryShowsItsLevelAndClearForgetsIt) {
  EXPECT_EQ(Level(), "");
  Open(kHard);
  EXPECT_EQ(Level(), "Level: Hard");
  Open(kExpert);
  EXPECT_EQ(Level(), "Level: Expert");
  // Reset keeps the puzzle's level on the label; Clear empties it.
  window.OnPuzzleReset();
  EXPECT_EQ(Level(), "Level: Expert");
  window.OnPuzzleClear();
  EXPECT_EQ(Level(), "");

  // Typed givens: two 5s in row 1 clash; nothing is typed at all: many solutions.
  SeenMessage seen;
  {
    const auto answer = PressOkInMessageBox(seen);
    // OnTypeInPuzzle works as a switch: this call starts the typing, and the next one ends it and
    // judges what was entered.
    window.OnTypeInPuzzle();
  }
  // Cells are numbered from 0 along the rows, so 0 and 8 are columns 1 and 9 of row 1, as the
  // message below reports them.
  window.Cell(0)->setFocus();
  QTest::keyClicks(window.Cell(0), "5");
  window.Cell(8)->setFocus();
  QTest::keyClicks(window.Cell(8), "5");
  {
    // The clash is also told in a message box.
    SeenMessage told;
    const auto answer = PressOkInMessageBox(told);
    window.OnTypeInPuzzle();
    EXPECT_EQ(told.text,
              "This puzzle breaks the rules: digit 5 appears twice in row 1, in columns 1 and 9.");
  }
  EXPECT_EQ(Level(), "Level: Clashing givens");
  {
    const auto answer = PressOkInMessageBox(seen);
    // Typing starts over on an empty grid. Had the two 5s stayed, the label would still report a
    // clash.
    window.OnTypeInPuzzle();
  }
  window.OnTypeInPuzzle();
  EXPECT_EQ(Level(), "Level: More than one solution");
}

TEST_F(NewPuzzleTest, TheLevelLabelSitsInFreeSpaceAndMovesNothing) {
  Open(kExpert);
  QLabel* label = window.LevelLabel();
  ASSERT_TRUE(label->isVisible());
  const QRect place = label->geometry();
  EXPECT_TRUE(label->parentWidget()->rect().contains(place));
  // An empty size hint would pass the next check without proving anything.
  EXPECT_GE(label->sizeHint().width(), 1);
  EXPECT_LE(label->sizeHint().width(), place.width()) << "the longest title must fit";
  for (const TemplateControl& control : kMainTemplate) {
    QWidget* widget = window.GetDlgItem(control.id);
    // Positions are worked out again from the template's dialog units, so a control shifted to
    // make room for the label is caught.
    EXPECT_EQ(widget->geometry(),
              DialogUnits::Rect(control.x, control.y, control.width, control.height));
    EXPECT_FALSE(widget->geometry().intersects(place)) << control.id;
  }
  for (int i = 0; i < 81; ++i) {
    EXPECT_FALSE(window.Cell(i)->geometry().intersects(place)) << i;
  }
  // Neither Tab nor a click may move the keyboard focus to the label.
  EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace morva
