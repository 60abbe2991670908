// The window on a real X server (Xvfb, Qt's xcb platform), driven by real clicks and key
// presses. After every command that changes marks or colours, each square on the screen must
// be what a fresh paint of it draws (nothing stale: colours, mark, text, caret, selection),
// and the marks must be the cells that `morva-cli step --json` names for the same puzzle,
// including puzzles qqwing makes afresh for each run.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QTextDocument>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "support/run_cli.h"
#include "ui/colours.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"
#include "x_input.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::AnswerFileDialog;
using testing::CliRunOptions;
using testing::ColoursOf;
using testing::IsNear;
using testing::OnScreen;
using testing::RealClick;
using testing::RealKeys;
using testing::RunCli;
using testing::SeenFileDialog;
using testing::SeenMessage;
using testing::WhenShown;

using testing::WindowFixture;

std::string Digits(const std::string& puzzle) {
  std::string digits;
  for (const char c : puzzle) {
    if (c >= '1' && c <= '9') digits += c;
    if (c == '.' || c == '0') digits += '.';
  }
  return digits;
}

/// What `morva-cli step FILE --json` with `options` reports.
json CliStep(const fs::path& file, const std::vector<std::string>& options) {
  std::vector<std::string> arguments{"step", file.string(), "--json"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  const testing::CliRun run = RunCli(arguments);
  // 1: the steps stopped before the puzzle was solved.
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.status << ": " << run.err;
  return json::parse(run.out);
}

/// The cells of `changed` that hold an answer in `answers` ('0' for none).
std::set<int> Answered(const json& changed, const std::string& answers) {
  std::set<int> answered;
  for (const int index : changed) {
    if (answers.at(static_cast<std::size_t>(index)) != '0') answered.insert(index);
  }
  return answered;
}

std::set<int> AsSet(const json& changed) { return changed.get<std::set<int>>(); }

std::string Listed(const std::set<int>& cells) {
  std::ostringstream out;
  for (const int cell : cells) out << cell << ' ';
  return out.str();
}

/// Presses OK in the next message box with the real keyboard, once the box has the focus.
std::unique_ptr<WhenShown> PressOkForReal(SeenMessage& seen) {
  return std::make_unique<WhenShown>(
      [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
      [&seen](QWidget* shown) {
        seen.caption = shown->windowTitle();
        seen.text = static_cast<QMessageBox*>(shown)->text();
        if (!QTest::qWaitFor([shown] { return shown->isActiveWindow(); })) {
          ADD_FAILURE() << "the message box never had the focus";
        }
        RealKeys({"Return"});
      });
}

class RealScreenTest : public testing::RealScreenWindowTest {
 protected:
  /// Opens a menu of the menu bar with a real click on its title and clicks its item.
  bool MenuCommand(const QString& menu, const QString& item) {
    return testing::ChooseMenuPath(window.MenuBar(), {menu, item}, testing::RealClickAt);
  }

  void Click(int id) { ASSERT_TRUE(RealClick(window.GetDlgItem(id))); }

  void ClickAndPressOk(int id, SeenMessage& seen) {
    const auto answer = PressOkForReal(seen);
    Click(id);
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); }));
    QTest::qWait(50);
  }

  /// Clicks a square and types into it with the real keyboard.
  void TypeInto(int index, const QStringList& chords) {
    ASSERT_TRUE(RealClick(window.Cell(index)));
    ASSERT_TRUE(window.Cell(index)->hasFocus()) << index;
    ASSERT_TRUE(RealKeys(chords));
  }

  /// The squares whose picture on the screen is not what a fresh paint of them draws. The
  /// screen is read first: painting afresh may itself ask for the repaint that was missing.
  std::vector<int> StaleSquares() {
    const QImage screen = OnScreen(window.ClientArea());
    std::vector<int> stale;
    for (int i = 0; i < 81; ++i) {
      CSudokuEdit* square = window.Cell(i);
      const QImage shown = screen.copy(square->geometry());
      const QImage fresh = square->grab().toImage().convertToFormat(QImage::Format_RGB32);
      if (shown != fresh) stale.push_back(i);
    }
    QTest::qWait(20);
    return stale;
  }

  /// The squares drawn marked on the screen.
  std::set<int> MarkedOnScreen() {
    const QImage screen = OnScreen(window.ClientArea());
    std::set<int> marked;
    for (int i = 0; i < 81; ++i) {
      const QPoint corner = window.Cell(i)->geometry().topLeft() + QPoint(1, 1);
      if (screen.pixelColor(corner) == ToColor(kHighlightBrushColour)) marked.insert(i);
    }
    return marked;
  }

  std::set<int> MarkedInTheWindow() const {
    std::set<int> marked;
    for (int i = 0; i < 81; ++i) {
      if (window.Cell(i)->m_highlighted) marked.insert(i);
    }
    return marked;
  }

  /// Every square as a fresh paint draws it, and the marks drawn those the window holds.
  void ExpectTheScreenShowsTheWindow(const char* after) {
    SCOPED_TRACE(after);
    const std::set<int> onScreen = MarkedOnScreen();
    EXPECT_EQ(Listed(onScreen), Listed(MarkedInTheWindow())) << "marks drawn after " << after;
    const std::vector<int> stale = StaleSquares();
    EXPECT_TRUE(stale.empty()) << "stale squares after " << after << ": "
                               << Listed(std::set<int>(stale.begin(), stale.end()));
  }
};

// The checks a person makes with the mouse, on puzzles qqwing makes for this run and on the
// sample: marks after entry, SHOW POSSIBILITIES, SINGLE STEP, SOLVE CELL STEP, SOLVE PUZZLE
// and SOLVE CELL STEP on the finished board, each against morva-cli.
TEST_F(RealScreenTest, MarksAfterEveryCommandAgreeWithTheCommandLine) {
  CliRunOptions generate;
  generate.program = MORVA_QQWING;
  const testing::CliRun made = RunCli({"--generate", "2", "--one-line"}, generate);
  ASSERT_EQ(made.status, 0) << made.err;
  std::vector<fs::path> puzzles{fs::path(MORVA_SAMPLE_PUZZLE)};
  int number = 0;
  for (const std::string& line : testing::SplitLines(made.out)) {
    if (line.size() < 81) continue;
    const QString name = QStringLiteral("generated%1.sudoku").arg(++number);
    puzzles.push_back(
        testing::WritePuzzle(scratch, name, QByteArray::fromStdString(line)).toStdString());
  }
  ASSERT_EQ(puzzles.size(), 3u) << made.out;

  for (const fs::path& puzzle : puzzles) {
    SCOPED_TRACE(testing::ReadAll(QString::fromStdString(puzzle.string())).toStdString());
    const json entry = CliStep(puzzle, {"--steps", "0"});
    const json single = CliStep(puzzle, {"--steps", "1"});
    const json cellStep = CliStep(puzzle, {"--steps", "1", "--until-answer"});
    const std::set<int> entryMarks =
        Answered(entry["initial"]["changed"], entry["answers"].get<std::string>());

    Open(puzzle);
    EXPECT_EQ(Listed(MarkedOnScreen()), Listed(entryMarks)) << "after Open";
    ExpectTheScreenShowsTheWindow("Open");

    Click(IDC_SHOW_POSSIBILITIES);
    EXPECT_EQ(Listed(MarkedOnScreen()), Listed(entryMarks)) << "with possibilities shown";
    ExpectTheScreenShowsTheWindow("SHOW POSSIBILITIES");
    Click(IDC_SHOW_POSSIBILITIES);
    ExpectTheScreenShowsTheWindow("HIDE POSSIBILITIES");

    if (!single["steps"].empty()) {
      Click(IDC_SINGLE_STEP);
      EXPECT_EQ(Listed(MarkedOnScreen()), Listed(AsSet(single["steps"][0]["changed"])))
          << "after SINGLE STEP";
      ExpectTheScreenShowsTheWindow("SINGLE STEP");
    }

    Open(puzzle);
    ExpectTheScreenShowsTheWindow("Open again");
    if (!cellStep["steps"].empty()) {
      Click(IDC_SOLVE_CELL_STEP);
      EXPECT_EQ(Listed(MarkedOnScreen()), Listed(Answered(cellStep["steps"][0]["changed"],
                                                          cellStep["answers"].get<std::string>())))
          << "after SOLVE CELL STEP";
      ExpectTheScreenShowsTheWindow("SOLVE CELL STEP");
    }

    const std::set<int> marksBefore = MarkedOnScreen();
    SeenMessage seen;
    ClickAndPressOk(IDC_SOLVE_PUZZLE, seen);
    const testing::CliRun solve = RunCli({"solve", puzzle.string(), "--json"});
    EXPECT_EQ(seen.text, json::parse(solve.out)["solved"].get<bool>() ? "Puzzle Solved"
                                                                      : "Unable to solve puzzle!");
    EXPECT_EQ(Listed(MarkedOnScreen()), Listed(marksBefore)) << "SOLVE PUZZLE keeps the marks";
    ExpectTheScreenShowsTheWindow("SOLVE PUZZLE");

    Click(IDC_SOLVE_CELL_STEP);
    EXPECT_EQ(Listed(MarkedOnScreen()), "") << "nothing is new on a finished board";
    ExpectTheScreenShowsTheWindow("SOLVE CELL STEP on the finished board");
  }
}

TEST_F(RealScreenTest, TypeInPuzzleMarksWhatTheCommandLineFindsForTheSameGivens) {
  const std::string givens =
      testing::ReadAll(QString::fromStdString(WindowFixture("simple.sudoku").string()))
          .toStdString();
  SeenMessage seen;
  {
    const auto answer = PressOkForReal(seen);
    ASSERT_TRUE(MenuCommand("File", "Type in Puzzle"));
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); }));
  }
  ASSERT_EQ(window.m_tutor.Input(), InputState::TypingIn);
  for (int i = 0; i < 81; ++i) {
    if (givens[static_cast<std::size_t>(i)] == '.') continue;
    TypeInto(i, {QString(QChar(givens[static_cast<std::size_t>(i)]))});
  }
  ExpectTheScreenShowsTheWindow("typing the givens");
  ASSERT_TRUE(MenuCommand("File", "Type in Puzzle"));
  QTest::qWait(50);
  ASSERT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
  EXPECT_EQ(testing::ShownDigits(window), Digits(givens));

  const json entry = CliStep(WindowFixture("simple.sudoku"), {"--steps", "0"});
  EXPECT_EQ(Listed(MarkedOnScreen()),
            Listed(Answered(entry["initial"]["changed"], entry["answers"].get<std::string>())));
  ExpectTheScreenShowsTheWindow("the end of Type in Puzzle");
}

TEST_F(RealScreenTest, ClearResetAndANewPuzzleLeaveNothingOfTheOldOnTheScreen) {
  Open(WindowFixture("narrowing.sudoku"));
  Click(IDC_SINGLE_STEP);
  ExpectTheScreenShowsTheWindow("SINGLE STEP");
  ASSERT_TRUE(MenuCommand("Puzzle", "Clear"));
  ExpectTheScreenShowsTheWindow("Clear");
  Open(WindowFixture("simple.sudoku"));
  ExpectTheScreenShowsTheWindow("Open of another puzzle");
  SeenMessage seen;
  ClickAndPressOk(IDC_SOLVE_PUZZLE, seen);
  ASSERT_TRUE(MenuCommand("Puzzle", "Reset"));
  ExpectTheScreenShowsTheWindow("Reset");
  Open(WindowFixture("narrowing.sudoku"));
  Click(IDC_SOLVE_CELL_STEP);
  ExpectTheScreenShowsTheWindow("SOLVE CELL STEP");
}

TEST_F(RealScreenTest, TypedDigitsShowTheirVerdictAtOnce) {
  Open(WindowFixture("narrowing.sudoku"));
  Click(IDC_SOLVE_CELL_STEP);
  const std::set<int> marked = MarkedInTheWindow();
  ASSERT_FALSE(marked.empty());
  const int right = *marked.begin();
  int open = -1;  // a square still without an answer, and a digit it cannot hold
  int impossible = 0;
  for (int i = 0; i < 81 && open < 0; ++i) {
    if (window.m_tutor.FixtureBoard().AnswerAt(i) != 0) continue;
    for (int d = 1; d <= 9 && impossible == 0; ++d) {
      if (!window.m_tutor.FixtureBoard().IsPossible(i, d)) impossible = d;
    }
    if (impossible != 0) open = i;
  }
  ASSERT_GE(open, 0);

  TypeInto(right, {QString::number(window.m_tutor.FixtureBoard().AnswerAt(right))});
  EXPECT_EQ(window.Cell(right)->m_displayState, CSudokuEdit::Known);
  EXPECT_EQ(ColoursOf(window.Cell(right)).background, ToColor(kKnownBrushColour));
  ExpectTheScreenShowsTheWindow("the right digit");

  TypeInto(open, {QString::number(impossible)});
  EXPECT_EQ(window.Cell(open)->m_displayState, CSudokuEdit::Rejected);
  EXPECT_EQ(ColoursOf(window.Cell(open)).background, ToColor(kRejectedBrushColour));
  ExpectTheScreenShowsTheWindow("a digit the square cannot hold");

  ASSERT_TRUE(RealKeys({"BackSpace"}));
  EXPECT_EQ(window.Cell(open)->m_displayState, CSudokuEdit::Empty);
  EXPECT_EQ(ColoursOf(window.Cell(open)).background, ToColor(kPlainBrushColour));
  ExpectTheScreenShowsTheWindow("deleting it");
}

TEST_F(RealScreenTest, TheHintBoxLeavesNoCaretBehind) {
  SeenMessage seen;
  {
    const auto answer = PressOkForReal(seen);
    TypeInto(10, {"5"});
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); }));
  }
  QTest::qWait(50);
  EXPECT_EQ(seen.caption, "MORVA");
  EXPECT_EQ(window.Cell(10)->GetWindowText(), "");
  ExpectTheScreenShowsTheWindow("the hint box");
  ASSERT_TRUE(RealClick(window.Cell(20)));
  EXPECT_TRUE(window.Cell(20)->hasFocus());
  EXPECT_EQ(ColoursOf(window.Cell(10)).inkPixels, 0) << "nothing drawn in the emptied square";
  ExpectTheScreenShowsTheWindow("moving on");
}

TEST_F(RealScreenTest, ADoubleClickedGivenLeavesNoSelectionBehind) {
  Open(WindowFixture("simple.sudoku"));
  ASSERT_TRUE(RealClick(window.Cell(0), QPoint(-1, -1), 2));
  ASSERT_TRUE(window.Cell(0)->hasFocus());
  ASSERT_TRUE(RealClick(window.Cell(40)));
  const testing::PaintedColours given = ColoursOf(window.Cell(0));
  EXPECT_EQ(given.background, ToColor(kKnownBrushColour));
  EXPECT_TRUE(IsNear(given.ink, ToColor(kKnownTextColour))) << given.ink.name().toStdString();
  ExpectTheScreenShowsTheWindow("a double-click on a given");
}

// A square takes digits and nothing else, whatever the way in: keys of the real keyboard
// with and without Alt, AltGr, Ctrl or Meta, paste, text dropped on it, input methods.
// Nothing else reaches its text, and nothing else reaches a saved file.
TEST_F(RealScreenTest, ASquareTakesOnlyDigitsWhateverTheWayIn) {
  window.ReadPuzzleIntoGrid(QStringLiteral("/nonexistent/empty.sudoku"));
  constexpr int kIndex = 40;
  CSudokuEdit* square = window.Cell(kIndex);
  const auto keys = [](QStringList chords) { return [chords] { EXPECT_TRUE(RealKeys(chords)); }; };
  const auto paste = [](const QString& text) {
    return [text] {
      QApplication::clipboard()->setText(text);
      EXPECT_TRUE(RealKeys({"ctrl+v"}));
      EXPECT_EQ(QApplication::clipboard()->text(), text);
    };
  };
  const auto drop = [square](const QString& text) {
    return [square, text] {
      QMimeData data;
      data.setText(text);
      const QPoint at = square->viewport()->rect().center();
      QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(square->viewport(), &enter);
      QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(square->viewport(), &dropped);
    };
  };
  const auto inputMethod = [square](const QString& composing, const QString& committed) {
    return [square, composing, committed] {
      QInputMethodEvent compose(composing, {});
      QApplication::sendEvent(square, &compose);
      EXPECT_EQ(square->document()->toPlainText(), QString()) << "while composing";
      QInputMethodEvent commit;
      commit.setCommitString(committed);
      QApplication::sendEvent(square, &commit);
    };
  };
  struct Case {
    const char* name;
    std::function<void()> enter;
    QString shown;
  };
  const Case cases[] = {
      {"a digit", keys({"5"}), "5"},
      {"a digit of the keypad", keys({"KP_7"}), "7"},
      {"a letter", keys({"f"}), ""},
      {"a shifted digit", keys({"shift+3"}), ""},
      {"Alt with a menu's letter", keys({"alt+f"}), ""},
      {"Alt with another letter", keys({"alt+q"}), ""},
      {"Alt with a digit", keys({"alt+5"}), ""},
      {"AltGr with a digit", keys({"ISO_Level3_Shift+2"}), ""},
      {"Ctrl with a letter", keys({"ctrl+f"}), ""},
      {"Ctrl with a digit", keys({"ctrl+5"}), ""},
      {"Meta with a digit", keys({"super+5"}), ""},
      {"paste of a digit", paste("6"), "6"},
      {"paste of a letter", paste("x"), ""},
      {"paste of two digits", paste("12"), ""},
      {"paste of a full-width digit", paste(QString(QChar(0xFF17))), ""},
      {"text dropped on the square", drop("8"), ""},
      {"letters dropped on the square", drop("x"), ""},
      {"an input method's digit", inputMethod("3", "3"), "3"},
      {"an input method's letter", inputMethod("k", "k"), ""},
      {"an input method's other digits",
       inputMethod(QString(QChar(0x0663)), QString(QChar(0x0663))), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.ReadPuzzleIntoGrid(QStringLiteral("/nonexistent/empty.sudoku"));
    ASSERT_TRUE(RealClick(square));
    ASSERT_TRUE(square->hasFocus());
    c.enter();
    QTest::qWait(30);
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // Alt+F's menu
    EXPECT_EQ(square->GetWindowText(), c.shown);
    EXPECT_EQ(square->document()->toPlainText(), c.shown);
    const std::optional<char> saved = square->SavedCharacter();
    EXPECT_EQ(saved.has_value(), !c.shown.isEmpty());
    ExpectTheScreenShowsTheWindow(c.name);
  }

  // Whatever was tried last, the file holds digits only.
  ASSERT_TRUE(RealClick(square));
  ASSERT_TRUE(RealKeys({"alt+f"}));  // opens the File menu, types nothing
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  SeenFileDialog seen;
  {
    const auto answer = AnswerFileDialog(scratch.filePath("typed"), seen);
    ASSERT_TRUE(MenuCommand("File", "Save As"));
    ASSERT_TRUE(QTest::qWaitFor([&answer] { return answer->Answered(); }));
  }
  const QByteArray written = testing::ReadAll(scratch.filePath("typed.Sudoku"));
  EXPECT_EQ(written.size(), 81);
  for (const char c : written) EXPECT_TRUE(c >= '0' && c <= '9') << c;
}

}  // namespace
}  // namespace morva
