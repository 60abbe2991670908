// Puzzle > Hint, a square's Why Not… and Why This Answer, and Help > Techniques on a real X
// server with a window manager, by the real keyboard and mouse: what the learner sees at
// each hint level, that the third level is SINGLE STEP pixel for pixel, and that the
// square's menu shows the note `morva-cli why` prints.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "flow/hints.h"
#include "model/texts.h"
#include "support/run_cli.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"
#include "x_input.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::OnScreen;
using testing::RealClick;
using testing::RealKeys;

using testing::WindowFixture;

/// What `morva-cli why --json` says of square `index` (0..80) after the first pass and
/// `steps` steps: about `digit`, or about its answer for 0.
nlohmann::json CliWhy(const fs::path& file, int index, int digit, int steps) {
  std::vector<std::string> arguments{
      "why",
      "--cell",
      std::to_string(index / 9 + 1) + "," + std::to_string(index % 9 + 1),
      "--steps",
      std::to_string(steps),
      "--json",
      file.string()};
  if (digit != 0) {
    arguments.push_back("--digit");
    arguments.push_back(std::to_string(digit));
  }
  const testing::CliRun run = testing::RunCli(arguments);
  EXPECT_EQ(run.status, 0) << run.err;
  return nlohmann::json::parse(run.out, nullptr, false);
}

class RealScreenHintTest : public testing::RealScreenWindowTest {
 protected:
  // The squares and the list box as the screen shows them.
  QImage Grid() {
    QTest::qWait(50);
    QRect grid;
    for (int i = 0; i < 81; ++i) grid |= window.Cell(i)->geometry();
    return OnScreen(window.ClientArea()).copy(grid);
  }
  QImage List() {
    QTest::qWait(50);
    return OnScreen(window.ClientArea()).copy(window.m_historyList->geometry());
  }
  std::vector<std::string> ListLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < window.m_historyList->count(); ++i)
      lines.push_back(window.m_historyList->item(i)->text().toStdString());
    return lines;
  }
  std::vector<int> Marked() const {
    std::vector<int> marked;
    for (int i = 0; i < 81; ++i) {
      if (window.Cell(i)->m_highlighted) marked.push_back(i);
    }
    return marked;
  }
  std::vector<QString> Texts() const {
    std::vector<QString> texts;
    for (int i = 0; i < 81; ++i) texts.push_back(window.Cell(i)->GetWindowText());
    return texts;
  }
};

TEST_F(RealScreenHintTest, ThreeLevelsThenTheStepExactlyAsSingleStep) {
  Open(WindowFixture("narrowing.sudoku"));
  // The keyboard on a button, where a learner's Ctrl+H comes from after a click.
  window.GetDlgItem(IDC_SINGLE_STEP)->setFocus(Qt::TabFocusReason);
  QTest::qWait(20);
  const Hint expected = NextHint(window.m_tutor.GetBoard(), false);
  ASSERT_TRUE(expected.HasStep());
  const QImage gridBefore = Grid();
  const std::vector<QString> textsBefore = Texts();
  // The first pass marked its new answers.
  const std::vector<int> marksBefore = Marked();

  // Level 1: the sentence in the list box, nothing on the grid.
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  EXPECT_EQ(ListLines(), std::vector<std::string>{expected.sentence});
  EXPECT_EQ(Grid(), gridBefore) << "the first level changed the grid";
  EXPECT_EQ(Marked(), marksBefore);

  // Level 2: the squares the step changes are marked, and no digit is shown.
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  EXPECT_EQ(Marked(), expected.step.changed);
  EXPECT_EQ(Texts(), textsBefore) << "the second level revealed a digit";
  EXPECT_EQ(ListLines().size(), 2u);
  const QImage marked = Grid();
  EXPECT_NE(marked, gridBefore) << "the marks are not on the screen";

  // Level 3: the step. Its screen is the one SINGLE STEP makes without any hint.
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  EXPECT_EQ(Marked(), expected.step.changed);
  const QImage stepGrid = Grid();
  const QImage stepList = List();
  std::vector<std::string> log;
  for (const Record& record : expected.step.records) log.push_back(RecordText(record));
  EXPECT_EQ(ListLines(), log);

  // Back to before the hint (the step, then the marks), and SINGLE STEP by a real click.
  ASSERT_TRUE(RealKeys({"ctrl+z"}));
  ASSERT_TRUE(RealKeys({"ctrl+z"}));
  EXPECT_EQ(Marked(), marksBefore);
  ASSERT_TRUE(RealClick(window.GetDlgItem(IDC_SINGLE_STEP)));
  EXPECT_EQ(Grid(), stepGrid) << "SINGLE STEP after a hint differs from SINGLE STEP";
  EXPECT_EQ(List(), stepList);

  // Another command in between starts the hint again at its first level.
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  ASSERT_TRUE(RealClick(window.GetDlgItem(IDC_SHOW_HISTORY)));
  ASSERT_TRUE(RealKeys({"ctrl+h"}));
  EXPECT_EQ(ListLines().size(), 1u) << "not the first level again";
}

// Why Not… and a digit, then Why This Answer, from a square's context menu by real clicks
// after a step: the list box shows the tutor's sentence and the note of the square's history
// that `morva-cli why` prints for the same board.
TEST_F(RealScreenHintTest, WhyNotAndWhyThisAnswerFromASquaresMenu) {
  const fs::path file = WindowFixture("narrowing.sudoku");
  Open(file);
  ASSERT_TRUE(RealClick(window.GetDlgItem(IDC_SINGLE_STEP)));
  const Board& board = window.m_tutor.GetBoard();
  // A square answered by solving (not a given), and an open one with digits ruled out.
  int answered = -1;
  int open = -1;
  QStringList ruledOut;
  for (int i = 0; i < 81; ++i) {
    if (answered < 0 && Why(board, i, 0).status == WhyStatus::kAnswer) answered = i;
    if (open >= 0 || board.AnswerAt(i) != 0) continue;
    QStringList gone;
    for (int digit = 1; digit <= 9; ++digit) {
      if (!board.IsPossible(i, digit)) gone << QString::number(digit);
    }
    if (!gone.isEmpty()) {
      open = i;
      ruledOut = gone;
    }
  }
  ASSERT_GE(answered, 0) << "no square was answered by solving";
  ASSERT_GE(open, 0) << "no open square has a digit ruled out";

  // A right click opens the menu, and a loop of the menu's own runs until it closes: the
  // clicks on its items come from inside that loop, each wait bounded.
  const auto choose = [this](int index, const QStringList& path, testing::SeenMenu& seen) {
    bool chosen = false;
    const auto answer = testing::ChooseFromMenuPath(path, testing::RealClickAt, seen, chosen);
    EXPECT_TRUE(testing::RealRightClick(window.Cell(index)));
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); })) << "no menu came";
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    return chosen;
  };
  const auto expectShown = [this, &file](int index, int digit, const char* status) {
    const nlohmann::json cli = CliWhy(file, index, digit, 1);
    ASSERT_TRUE(cli.is_object());
    EXPECT_EQ(cli.value("status", ""), status);
    const WhyAnswer why = Why(window.m_tutor.GetBoard(), index, digit);
    EXPECT_EQ(why.note, cli.value("note", ""));
    EXPECT_EQ(why.line, cli.value("line", 0u));
    EXPECT_EQ(ListLines(), (std::vector<std::string>{why.sentence, cli.value("note", "")}));
  };

  testing::SeenMenu whyNot;
  const int digit = ruledOut.front().toInt();
  QImage shown = List();
  ASSERT_TRUE(choose(open, {"Why Not…", ruledOut.front()}, whyNot));
  EXPECT_EQ(whyNot.items, ruledOut) << "one entry for each digit the square cannot hold";
  expectShown(open, digit, "ruled out");
  EXPECT_NE(List(), shown) << "the note never reached the screen";

  testing::SeenMenu menu;
  shown = List();
  ASSERT_TRUE(choose(answered, {"Why This Answer"}, menu));
  expectShown(answered, 0, "answer");
  EXPECT_NE(List(), shown) << "the note never reached the screen";
}

TEST_F(RealScreenHintTest, HelpTechniquesShowsTheGuide) {
  ASSERT_TRUE(
      testing::ChooseMenuPath(window.MenuBar(), {"Help", "Techniques"}, testing::RealClickAt));
  ASSERT_TRUE(QTest::qWaitFor([this] {
    return window.TechniquesWindow() != nullptr && window.TechniquesWindow()->isVisible();
  }));
  auto* browser = window.TechniquesWindow()->findChild<QTextBrowser*>();
  ASSERT_NE(browser, nullptr);
  const QString text = browser->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Islands in row 4: this is the only cell with 1")));
  EXPECT_TRUE(text.contains(QStringLiteral("The trial of a two-digit square")));
  // The texts' own double blanks survive.
  EXPECT_TRUE(text.contains(QStringLiteral("in that row  in blocks 2, 3")));
  window.TechniquesWindow()->close();
}

}  // namespace
}  // namespace morva
