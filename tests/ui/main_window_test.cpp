// The main window driven as a user drives it: menus, buttons, typing, dropped files and
// modal questions answered, then read back as the user would see it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file/puzzle_file.h"
#include "solver/solve.h"
#include "support/board_fixtures.h"
#include "support/file_size_limit.h"
#include "ui/colours.h"
#include "ui/morva_app.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::AnswerFileDialog;
using testing::AnswerQuestion;
using testing::ChooseMenuCommand;
using testing::ColoursOf;
using testing::IsNear;
using testing::PressOkInMessageBox;
using testing::SeenFileDialog;
using testing::SeenMessage;
using testing::WhenShown;

// Puzzles made with qqwing (tests/fixtures/window). 30 givens (a simple puzzle with four
// more of its answers):
const std::string kSimpleSquares = testing::FixturePuzzle("window/simple.sudoku");
// Points into kSimpleSquares, so the string must be defined above it: globals in one source file
// are initialised in order of definition. The pointer lets tests index squares directly and
// compare with std::string by content.
const char* const kSimple = kSimpleSquares.c_str();
// The answers of kSimple, 81 digits row by row. Index 3 is 7 and index 4 is 9, which the tests
// typing into those two squares build on.
constexpr const char* kSimpleSolution =
    "542796138983412765671538942126854397495327681738961254259183476864279513317645829";
// 26 givens; its first step narrows two cells of row 1 without answering them.
const std::string kIntermediateSquares = testing::FixturePuzzle("window/narrowing.sudoku");
const char* const kIntermediate = kIntermediateSquares.c_str();

// Reads exactly 81 characters, so a shorter string must not be passed. Only '.' counts as empty; a
// '0' would be counted as a given.
int Givens(const char* puzzle) {
  return static_cast<int>(std::count_if(puzzle, puzzle + 81, [](char c) { return c != '.'; }));
}

/// The board the window should hold after reading `puzzle`: the givens and the first pass.
std::unique_ptr<Board> Expected(const char* puzzle, std::vector<int>* changed = nullptr) {
  // The note ends up in the history of the cells, so it has to be the one used for files and not
  // the one for typed-in puzzles.
  auto board = testing::BoardFromGivens(puzzle, kReadFromFileNote);
  std::vector<int> list;
  // The first pass belongs to loading. Without it the expected log and candidates would lag one
  // pass behind those of the window.
  InitialPass(*board, list);
  if (changed != nullptr) *changed = list;
  return board;
}

// Fixture of the tests on the shown window. Its helpers act through dialogs, menus, clicks and
// keys, and its readers look at the squares themselves, so a test can compare the window with a
// separate Board computed by Expected. The helpers are public because the set-up functions in
// SaveCase call them from outside the class.
class MainWindowTest : public testing::ShownWindowTest<> {
 public:
  // Loads that keep the default name share one file in the scratch folder. The save tests rely on
  // that when they expect the folder to hold only puzzle.sudoku.
  QString PuzzleFile(const char* puzzle, const QString& name = "puzzle.sudoku") {
    return testing::WritePuzzle(scratch, name, QByteArray(puzzle));
  }

  // Goes through the File > Open dialog and drops what the dialog showed; a test that checks the
  // dialog calls Open itself.
  void Load(const char* puzzle) { Open(PuzzleFile(puzzle)); }

  /// Clicks a button; `message` receives a message box it brings up, answered with OK.
  void Click(int id, SeenMessage* message = nullptr) {
    // Declared outside the if so that it lives through the click. A modal box keeps mouseClick
    // from returning, so whatever answers the box must be waiting before the button is pressed.
    std::unique_ptr<WhenShown> answer;
    if (message != nullptr) answer = PressOkInMessageBox(*message);
    auto* button = qobject_cast<QPushButton*>(window.GetDlgItem(id));
    // A failed ASSERT leaves only Click; the calling test goes on with its next statement.
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    if (answer) {
      EXPECT_TRUE(answer->Answered()) << "no message box from " << id;
    }
  }

  void Menu(const char* menu, const char* item) {
    EXPECT_TRUE(ChooseMenuCommand(window.MenuBar(), menu, item)) << menu << " > " << item;
  }

  // Index is 9 * row + column, counted from 0. The digits are sent as key presses rather than set
  // as text, so the window handles them as it handles a user's edits.
  void Type(int index, const QString& keys) {
    CSudokuEdit* square = window.Cell(index);
    square->setFocus();
    QTest::keyClicks(square, keys);
  }

  // Backspace removes what stands before the cursor, so this is meant to follow Type on the same
  // square, which leaves the cursor behind the digit.
  void Delete(int index) { QTest::keyClick(window.Cell(index), Qt::Key_Backspace); }

  // Indices of the squares carrying the highlight mark. The mark is separate from the display
  // state: a square can be marked while empty, and can be marked and Known at once.
  std::set<int> Marked() const {
    std::set<int> marked;
    for (int i = 0; i < 81; ++i) {
      if (window.Cell(i)->m_highlighted) marked.insert(i);
    }
    return marked;
  }

  /// What every square shows, '.' for nothing; for possibilities their whole text.
  std::vector<QString> Shown() const {
    // Position in the vector is the square's index. The texts are taken as they are, so an empty
    // square gives an empty string and a square showing possibilities gives more than one digit
    // can tell.
    std::vector<QString> shown;
    for (int i = 0; i < 81; ++i) shown.push_back(window.Cell(i)->GetWindowText());
    return shown;
  }

  // One character for each square with '.' for an empty one, the form of the puzzle strings, so
  // the two can be compared directly.
  std::string Digits() const { return testing::ShownDigits(window); }

  // True only if all puzzle controls agree with the argument. ControlsEnabled(false) is therefore
  // not the opposite of ControlsEnabled(true): with some on and some off, both are false.
  bool ControlsEnabled(bool enabled) const {
    for (const int id : kPuzzleControls) {
      if (window.GetDlgItem(id)->isEnabled() != enabled) return false;
    }
    return true;
  }
};

TEST_F(MainWindowTest, StartsEmptyEditableWithEveryCommandButTheMenusDisabled) {
  EXPECT_EQ(window.windowTitle(), "MORVA");
  EXPECT_EQ(window.m_tutor.Input(), InputState::NoPuzzle);
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(window.Cell(i)->GetWindowText(), "") << i;
    EXPECT_FALSE(window.Cell(i)->isReadOnly()) << i;
    EXPECT_EQ(window.Cell(i)->m_displayState, CSudokuEdit::Empty) << i;
  }
  EXPECT_TRUE(ControlsEnabled(false));
  EXPECT_EQ(window.m_possibilitiesButton->text(), "SHOW POSSIBILITIES");
  EXPECT_EQ(window.m_tutor.Givens(), (std::array<int, 81>{}));

  // The menus are flattened into one list, items indented by two spaces under their title, so a
  // single comparison checks names, order and which menu an item belongs to.
  QStringList menus;
  for (QAction* title : window.MenuBar()->actions()) {
    menus << testing::PlainText(title->text());
    EXPECT_TRUE(title->isEnabled());
    for (QAction* item : title->menu()->actions()) {
      menus << "  " + testing::PlainText(item->text());
      // Nothing is done yet, so there is nothing to undo or redo.
      const bool undoRedo = title->menu() == window.MenuBar()->actions().at(1)->menu();
      // The menu at position 1 is Edit, whose items must be disabled; items of the other menus
      // must be enabled although there is no puzzle yet.
      EXPECT_EQ(item->isEnabled(), !undoRedo) << item->text().toStdString();
    }
  }
  EXPECT_EQ(menus,
            (QStringList{"File", "  Open", "  Save As", "  Type in Puzzle", "  Export Lesson\u2026",
                         "  Close", "Edit", "  Undo", "  Redo", "Puzzle", "  Clear", "  Reset",
                         "  New Puzzle", "  Advanced Techniques", "  Hint", "Help", "  About MORVA",
                         "  Techniques"}));
  EXPECT_EQ(window.ClientArea()->size(), QSize(561, 544));
  EXPECT_EQ(ColoursOf(window.ClientArea()).background, ToColor(kBackgroundBrushColour));
}

TEST_F(MainWindowTest, SquaresStandInBlocksOfThreeWithWiderGapsBetweenBlocks) {
  struct Case {
    int row, column;
    QRect place;
  };
  // A square is 36 pixels wide and the next starts 38 further on, with 4 more for each block
  // passed: x = 10 + 38 * column + 4 * (column / 3). Column 3 gives 10 + 114 + 4 = 128 and column
  // 8 gives 10 + 304 + 8 = 322. Rows follow the same rule, so row 4 starts at 10 + 152 + 4 = 166.
  const Case cases[] = {
      {0, 0, QRect(10, 10, 36, 36)},   {0, 1, QRect(48, 10, 36, 36)},
      {0, 3, QRect(128, 10, 36, 36)},  {4, 2, QRect(86, 166, 36, 36)},
      {8, 8, QRect(322, 322, 36, 36)},
  };
  for (const Case& c : cases) {
    const int index = 9 * c.row + c.column;
    EXPECT_EQ(window.Cell(index)->geometry(), c.place) << c.row << "," << c.column;
    // The control ids of the squares run on from IDC_FIRST_CELL in index order, and looking one up
    // by id must give the very same widget as Cell.
    EXPECT_EQ(window.GetDlgItem(IDC_FIRST_CELL + index), window.Cell(index));
  }
  const QRect last = window.GetDlgItem(IDC_LAST_CELL)->geometry();
  // Position plus size is used because QRect::right() is one less than that sum: 322 + 36 = 358,
  // where right() would give 357.
  EXPECT_EQ(last.x() + last.width(), 358);
  EXPECT_EQ(last.y() + last.height(), 358);
  // 2 pixels inside a block, 6 between blocks.
  EXPECT_EQ(window.Cell(1)->x() - (window.Cell(0)->x() + 36), 2);
  EXPECT_EQ(window.Cell(3)->x() - (window.Cell(2)->x() + 36), 6);
  // Squares 18 and 27 are the first of rows 2 and 3, so this is the gap between two blocks
  // measured downwards: 128 - (86 + 36) = 6.
  EXPECT_EQ(window.Cell(27)->y() - (window.Cell(18)->y() + 36), 6);
  EXPECT_EQ(ColoursOf(window.ClientArea()).background, ToColor(kBackgroundBrushColour));
}

TEST_F(MainWindowTest, TabGoesThroughTheTemplateControlsThenTheSquaresInIndexOrder) {
  Load(kSimple);  // enabled, so that Tab stops at the buttons and the list box
  std::vector<int> expected;
  // The order of kMainTemplate is the tab order, so moving an entry in that table moves a tab
  // stop.
  for (const TemplateControl& control : kMainTemplate) expected.push_back(control.id);
  // Squares showing a given are read-only but still tab stops.
  for (int id = IDC_FIRST_CELL; id < IDC_FIRST_CELL + 5; ++id) expected.push_back(id);
  window.GetDlgItem(expected.front())->setFocus();
  // Each Tab goes to whatever has the focus at that moment, as the keyboard would. After one wrong
  // stop the later comparisons will usually fail too, so the first failure is the one to read.
  for (std::size_t i = 1; i < expected.size(); ++i) {
    // The focused widget is used on the next line, so the test has to stop here if there is none.
    ASSERT_NE(window.focusWidget(), nullptr);
    QTest::keyClick(window.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(window.focusWidget(), window.GetDlgItem(expected[i])) << "after " << expected[i - 1];
  }
}

TEST_F(MainWindowTest, TypingBeforeAPuzzleExistsBringsUpTheHintAndEmptiesTheSquare) {
  SeenMessage seen;
  // Set up before the key is typed, because the hint is modal and Type does not return until the
  // box has been answered.
  const auto answer = PressOkInMessageBox(seen);
  Type(10, "5");
  ASSERT_TRUE(answer->Answered());
  EXPECT_EQ(seen.caption, "MORVA");
  EXPECT_EQ(seen.text,
            "Please enter a puzzle in one of three ways:\n\r1.  By selecting File->Type In "
            "Puzzle\n\r2.  By selecting File->Open\n\r3.  By dragging and dropping a sudoku file");
  EXPECT_EQ(seen.buttons, QStringList{"OK"});
  // The digit is taken out again and the state stays NoPuzzle, so typing alone does not start a
  // puzzle.
  EXPECT_EQ(window.Cell(10)->GetWindowText(), "");
  EXPECT_EQ(window.m_tutor.Input(), InputState::NoPuzzle);
}

TEST_F(MainWindowTest, OpenShowsTheGivensBoldAndMarksTheFirstPassesAnswersUnrevealed) {
  ASSERT_EQ(Givens(kSimple), 30);
  // Open is called instead of Load to keep what the dialog showed.
  const SeenFileDialog dialog = Open(PuzzleFile(kSimple));
  EXPECT_FALSE(dialog.save);
  EXPECT_EQ(dialog.nameFilters, (QStringList{"Sudoku Files (*.sudoku)", "All Files (*.*)"}));
  EXPECT_EQ(dialog.defaultSuffix, "Sudoku");
  // "*.Sudoku" is the filter's pattern, not a name to offer.
  EXPECT_EQ(dialog.typedOver, "");

  std::vector<int> changed;
  const auto expected = Expected(kSimple, &changed);
  std::set<int> answered;
  // The pass reports every cell it changed, including those it only narrowed. Only cells that now
  // have an answer are to be marked, so the others are filtered out.
  for (const int index : changed) {
    if (expected->AnswerAt(index) != 0) answered.insert(index);
  }
  ASSERT_FALSE(answered.empty()) << "the fixture should let the first pass find answers";
  EXPECT_EQ(Marked(), answered);

  for (int i = 0; i < 81; ++i) {
    SCOPED_TRACE(i);
    CSudokuEdit* square = window.Cell(i);
    if (kSimple[i] != '.') {
      EXPECT_EQ(square->GetWindowText(), QString(kSimple[i]));
      EXPECT_TRUE(square->font().bold());
      EXPECT_TRUE(square->isReadOnly());
      // rfind with position 0 can match only at the very start, which makes this a test for a
      // prefix. The first history entry must tell where the given came from.
      EXPECT_EQ(window.m_tutor.FixtureBoard().FindCell(i).History().front().rfind(
                    "Read from File - Cell (", 0),
                0u);
    } else {
      // This also covers squares the first pass has answered: they are marked but show nothing and
      // can still be typed into.
      EXPECT_EQ(square->GetWindowText(), "");
      EXPECT_FALSE(square->isReadOnly());
    }
    const QColor background = ColoursOf(square).background;
    // The mark is looked at first because its colour wins over the colour of what the square
    // holds.
    if (answered.count(i) != 0) {
      EXPECT_EQ(background, ToColor(kHighlightBrushColour));
    } else if (kSimple[i] != '.') {
      EXPECT_EQ(background, ToColor(kKnownBrushColour));
    } else {
      EXPECT_EQ(background, ToColor(kPlainBrushColour));
    }
  }
  // kSimple begins with a 5 and has an empty square at index 3, which the givens hold as 0.
  EXPECT_EQ(window.m_tutor.Givens()[0], 5);
  EXPECT_EQ(window.m_tutor.Givens()[3], 0);
  EXPECT_TRUE(ControlsEnabled(true));
  EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
}

TEST_F(MainWindowTest, OpenCancelledLeavesTheGridEmptyAndTheControlsAsTheyWere) {
  struct Case {
    const char* name;
    bool loadFirst;
    InputState inputState;
  };
  // Both cases use the same window, so the one without a puzzle must come first; after Load the
  // state can no longer be NoPuzzle.
  for (const Case c : {Case{"at start", false, InputState::NoPuzzle},
                       Case{"with a puzzle", true, InputState::PuzzleLoaded}}) {
    SCOPED_TRACE(c.name);
    if (c.loadFirst) Load(kSimple);
    // A null path stands for Cancel. The grid is emptied all the same, while the input state and
    // the controls keep their values, so a cancelled Open over a loaded puzzle leaves PuzzleLoaded
    // with an empty grid.
    Open(QString());
    EXPECT_EQ(Digits(), std::string(81, '.'));
    EXPECT_TRUE(ControlsEnabled(c.loadFirst));
    EXPECT_EQ(window.m_tutor.Input(), c.inputState);
  }
}

TEST_F(MainWindowTest, AFileThatCannotBeReadGivesAnEmptyPuzzleStillLoaded) {
  Open(PuzzleFile(kSimple));
  // Called directly with a path that does not exist. A puzzle is loaded beforehand so that the
  // test can see the old digits go.
  window.ReadPuzzleIntoGrid(scratch.filePath("missing.sudoku"));
  EXPECT_EQ(Digits(), std::string(81, '.'));
  EXPECT_TRUE(ControlsEnabled(true));
  EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
}

TEST_F(MainWindowTest, DroppingThreeFilesReadsOnlyTheFirst) {
  {
    SeenMessage seen;
    const auto answer = PressOkInMessageBox(seen);
    Menu("File", "Type in Puzzle");  // a drop is read whatever the input state
  }
  ASSERT_EQ(window.m_tutor.Input(), InputState::TypingIn);
  QMimeData data;
  // The first file holds another puzzle than the other two, so the digits shown tell which one was
  // read.
  data.setUrls({QUrl::fromLocalFile(PuzzleFile(kIntermediate, "first.sudoku")),
                QUrl::fromLocalFile(PuzzleFile(kSimple, "second.sudoku")),
                QUrl::fromLocalFile(PuzzleFile(kSimple, "third.sudoku"))});
  // The events go to the window itself, so a point in the client area has to be converted to the
  // window's coordinates, which also take in the menu bar.
  const QPoint at = window.ClientArea()->mapTo(&window, QPoint(200, 200));
  // A drop follows a drag that was accepted on entering, so both events are sent in that order.
  // sendEvent delivers each before it returns, which lets the result be checked on the next line.
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  EXPECT_TRUE(drop.isAccepted());

  // Equal to the bare givens because the answers found by the first pass are marked but not
  // revealed.
  EXPECT_EQ(Digits(), kIntermediate);
  EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
  EXPECT_TRUE(ControlsEnabled(true));
}

TEST_F(MainWindowTest, TypeInPuzzleTwiceMakesTheTypedDigitsTheGivens) {
  SeenMessage seen;
  {
    const auto answer = PressOkInMessageBox(seen);
    Menu("File", "Type in Puzzle");
    ASSERT_TRUE(answer->Answered());
  }
  EXPECT_EQ(seen.text,
            "Enter digits into cells.  Select this menu item again to indicate you have "
            "completed your input.");
  EXPECT_EQ(window.m_tutor.Input(), InputState::TypingIn);
  EXPECT_TRUE(ControlsEnabled(false));

  // A corner, the centre and the opposite corner. The last digit is deleted again, to show that an
  // erased digit does not become a given.
  Type(0, "5");
  Type(40, "7");
  Type(80, "3");
  Delete(80);
  // The givens follow each edit while typing in, before the menu item is chosen the second time.
  EXPECT_EQ(window.m_tutor.Givens()[0], 5);
  EXPECT_EQ(window.m_tutor.Givens()[80], 0);
  EXPECT_EQ(window.Cell(40)->m_displayState, CSudokuEdit::Typed);
  // The second choice ends the input. Nothing waits for a message box here, since none is
  // expected.
  Menu("File", "Type in Puzzle");

  EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
  EXPECT_TRUE(ControlsEnabled(true));
  std::array<int, 81> givens{};
  givens[0] = 5;
  givens[40] = 7;
  EXPECT_EQ(window.m_tutor.Givens(), givens);
  const struct {
    int index;
    // Notes count rows and columns from 1: index 40 is 9 * 4 + 4, so it is named Cell (5,5).
    const char* firstNote;
  } known[] = {{0, "Puzzle Input By User - Cell (1,1) - Possible digits: 5"},
               {40, "Puzzle Input By User - Cell (5,5) - Possible digits: 7"}};
  for (const auto& k : known) {
    CSudokuEdit* square = window.Cell(k.index);
    EXPECT_EQ(square->m_displayState, CSudokuEdit::Known);
    EXPECT_TRUE(square->font().bold());
    EXPECT_TRUE(square->isReadOnly());
    EXPECT_EQ(window.m_tutor.FixtureBoard().FindCell(k.index).History().front(), k.firstNote);
  }
  EXPECT_EQ(window.Cell(80)->GetWindowText(), "");
  EXPECT_EQ(window.Cell(80)->m_displayState, CSudokuEdit::Empty);
  EXPECT_EQ(window.m_tutor.FixtureBoard().AnswerAt(80), 0);
}

TEST_F(MainWindowTest, TypeInPuzzleForgetsWhatWasTypedIntoTheEarlierPuzzle) {
  Load(kSimple);
  // Square 3 is empty in kSimple and can hold a 7, so the digit is accepted as Typed. It is the
  // digit that must not survive into the next puzzle.
  Type(3, "7");
  ASSERT_EQ(window.Cell(3)->m_displayState, CSudokuEdit::Typed);
  SeenMessage seen;
  {
    const auto answer = PressOkInMessageBox(seen);
    Menu("File", "Type in Puzzle");
  }
  EXPECT_EQ(Digits(), std::string(81, '.'));
  Type(9, "4");
  Menu("File", "Type in Puzzle");
  std::array<int, 81> givens{};
  givens[9] = 4;
  // If the 7 had been kept, entry 3 would hold it and the arrays would differ.
  EXPECT_EQ(window.m_tutor.Givens(), givens);
  // A single given settles no other cell, so the one known cell must be the typed one.
  EXPECT_EQ(window.m_tutor.FixtureBoard().CountKnown(), 1);
}

// One row of the typing test. It names the kind of square and digit instead of fixed values; the
// test looks up a fitting pair on the board, so the rows do not depend on the digits of the
// fixture. The remaining members are what the square must look like after typing.
struct TypingCase {
  const char* name;
  bool markedSquare;  // a square SOLVE CELL STEP marked, else one still without an answer
  enum { Answer, OtherDigit, Candidate, NonCandidate } digit;
  int state;
  bool bold;
  bool readOnly;
  Rgb background;
  Rgb ink;
};

TEST_F(MainWindowTest, TypingAfterSolveCellStepJudgesTheDigit) {
  const TypingCase cases[] = {
      {"the right digit", true, TypingCase::Answer, CSudokuEdit::Known, true, true,
       kKnownBrushColour, kKnownTextColour},
      {"another digit where the answer is known", true, TypingCase::OtherDigit,
       CSudokuEdit::Rejected, false, false, kRejectedBrushColour, kRejectedTextColour},
      {"a digit still possible", false, TypingCase::Candidate, CSudokuEdit::Typed, false, false,
       kPlainBrushColour, kPlainTextColour},
      {"a digit the cell cannot hold", false, TypingCase::NonCandidate, CSudokuEdit::Rejected,
       false, false, kRejectedBrushColour, kRejectedTextColour},
  };
  for (const TypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case loads the puzzle anew, since the digit typed in the case before changed a square
    // and removed its mark.
    Load(kIntermediate);
    Click(IDC_SOLVE_CELL_STEP);
    const std::set<int> marked = Marked();
    ASSERT_FALSE(marked.empty());
    int index = -1;
    // Takes the first square that fits: a marked one, which has an answer that is not shown, or
    // else the first one without an answer.
    for (int i = 0; i < 81 && index < 0; ++i) {
      const bool answered = window.m_tutor.FixtureBoard().AnswerAt(i) != 0;
      if (c.markedSquare ? marked.count(i) != 0 : !answered) index = i;
    }
    ASSERT_GE(index, 0);
    CSudokuEdit* square = window.Cell(index);
    ASSERT_EQ(square->GetWindowText(), "") << "a marked answer is not revealed";

    const Cell& cell = window.m_tutor.FixtureBoard().FindCell(index);
    int digit = 0;
    for (int d = 1; d <= 9 && digit == 0; ++d) {
      // Candidates are indexed by the digit itself, 1 to 9, so no offset is needed.
      const bool candidate = cell.candidates.test(static_cast<std::size_t>(d));
      switch (c.digit) {
        case TypingCase::Answer:
          if (d == cell.answer) digit = d;
          break;
        case TypingCase::OtherDigit:
          // Finds the smallest digit that is wrong: 2 if the answer is 1, otherwise 1.
          if (d != cell.answer) digit = d;
          break;
        case TypingCase::Candidate:
          if (candidate) digit = d;
          break;
        case TypingCase::NonCandidate:
          if (!candidate) digit = d;
          break;
      }
    }
    // 0 means that no digit fits the case. An open cell that still has all nine candidates, for
    // example, offers no NonCandidate.
    ASSERT_NE(digit, 0);
    Type(index, QString::number(digit));

    EXPECT_EQ(square->m_displayState, c.state);
    EXPECT_EQ(square->GetWindowText(), QString::number(digit));
    EXPECT_EQ(square->font().bold(), c.bold);
    EXPECT_EQ(square->isReadOnly(), c.readOnly);
    EXPECT_FALSE(square->m_highlighted) << "editing removes the mark";
    const testing::PaintedColours painted = ColoursOf(square);
    EXPECT_EQ(painted.background, ToColor(c.background));
    EXPECT_TRUE(IsNear(painted.ink, ToColor(c.ink))) << painted.ink.name().toStdString();
    EXPECT_EQ(window.m_tutor.FixtureBoard().AnswerAt(index), cell.answer)
        << "typing never enters the board";

    // The right digit turns the square into a read-only Known one, so only the other cases can be
    // erased. Erasing must also bring a rejected square back to the plain colour.
    if (!c.readOnly) {
      Delete(index);
      EXPECT_EQ(square->m_displayState, CSudokuEdit::Empty);
      EXPECT_EQ(ColoursOf(square).background, ToColor(kPlainBrushColour));
    }
  }
}

TEST_F(MainWindowTest, SolveCellStepMarksOnlyNewAnswersAndSingleStepEveryChangedCell) {
  Load(kIntermediate);
  // This board is taken through the same steps as the window, in the same order: first pass,
  // single step, solve cell step. A click added to the test needs its counterpart here, or all
  // later comparisons are off by a step.
  auto expected = Expected(kIntermediate);
  std::vector<int> changed;
  // The last argument is false for the single step and true for the solve cell step further down.
  SolveStep(*expected, changed, false);
  Click(IDC_SINGLE_STEP);
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(Marked(), std::set<int>(changed.begin(), changed.end()));
  // Makes sure that the step narrowed at least one cell without answering it. Otherwise marking
  // every changed cell and marking only answers would look the same, and the test could not tell
  // the two buttons apart.
  bool markedWithoutAnswer = false;
  for (const int index : changed) markedWithoutAnswer |= expected->AnswerAt(index) == 0;
  EXPECT_TRUE(markedWithoutAnswer) << "the fixture's step should narrow an open cell";
  // A single step reveals all answers on the board, including those the first pass had only
  // marked.
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(window.Cell(i)->m_displayState == CSudokuEdit::Known, expected->AnswerAt(i) != 0)
        << i << ": every known answer is revealed";
  }
  ASSERT_EQ(window.m_historyList->GetCount(), static_cast<int>(expected->Log().size()));
  for (int line = 0; line < window.m_historyList->GetCount(); ++line) {
    EXPECT_EQ(window.m_historyList->GetText(line), expected->Log()[static_cast<std::size_t>(line)]);
  }

  // Emptied so that the cells of the single step are not taken for changes of the next one.
  changed.clear();
  SolveStep(*expected, changed, true);
  Click(IDC_SOLVE_CELL_STEP);
  std::set<int> answered;
  for (const int index : changed) {
    if (expected->AnswerAt(index) != 0) answered.insert(index);
  }
  ASSERT_FALSE(answered.empty());
  EXPECT_EQ(Marked(), answered);
  for (const int index : answered) {
    // Unlike the single step, this one leaves its new answers hidden and shows only the mark.
    EXPECT_EQ(window.Cell(index)->GetWindowText(), "") << index << " is not revealed";
    EXPECT_EQ(ColoursOf(window.Cell(index)).background, ToColor(kHighlightBrushColour));
  }
}

TEST_F(MainWindowTest, SingleStepWithPossibilitiesShownUpdatesThemAndKeepsTheCaption) {
  Load(kIntermediate);
  // The possibilities are switched on before the step, so the step has to refresh squares that
  // already show them.
  Click(IDC_SHOW_POSSIBILITIES);
  Click(IDC_SINGLE_STEP);
  auto expected = Expected(kIntermediate);
  std::vector<int> changed;
  SolveStep(*expected, changed, false);
  EXPECT_EQ(window.m_possibilitiesButton->text(), "HIDE POSSIBILITIES");
  for (int i = 0; i < 81; ++i) {
    SCOPED_TRACE(i);
    std::string text;
    // Returns the cell's answer, or 0 for an open cell, whose possibilities are then in text. The
    // two branches below follow that split.
    const int answer = expected->PossibilitiesText(i, text);
    CSudokuEdit* square = window.Cell(i);
    if (answer != 0) {
      EXPECT_EQ(square->GetWindowText(), QString::number(answer));
      EXPECT_TRUE(square->font().bold());
    } else {
      EXPECT_EQ(square->GetWindowText().toStdString(), text);
      EXPECT_EQ(square->m_displayState, CSudokuEdit::Possibilities);
    }
  }
}

TEST_F(MainWindowTest, ShowPossibilitiesTwiceReturnsEverySquareToWhatItShowed) {
  Load(kSimple);
  // Both squares are empty in kSimple. A 7 is still possible in the first and is accepted; the 5
  // typed into the second clashes with the given at index 0 and is rejected.
  const int typed = 3, rejected = 4;  // two empty squares of row 0
  Type(typed, "7");
  Type(rejected, "5");  // 5 is a given of row 0
  ASSERT_EQ(window.Cell(typed)->m_displayState, CSudokuEdit::Typed);
  ASSERT_EQ(window.Cell(rejected)->m_displayState, CSudokuEdit::Rejected);
  const std::vector<QString> before = Shown();
  // The font is recorded along with the text because showing possibilities changes both, and both
  // have to come back.
  std::vector<bool> boldBefore;
  for (int i = 0; i < 81; ++i) boldBefore.push_back(window.Cell(i)->font().bold());

  Click(IDC_SHOW_POSSIBILITIES);
  EXPECT_EQ(window.m_possibilitiesButton->text(), "HIDE POSSIBILITIES");
  for (int i = 0; i < 81; ++i) {
    SCOPED_TRACE(i);
    CSudokuEdit* square = window.Cell(i);
    if (kSimple[i] != '.') {
      EXPECT_EQ(square->GetWindowText(), before[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(square->font().bold());
    } else {
      // Every square that is not a given changes over, the typed and the rejected one included,
      // and is locked while it shows possibilities.
      EXPECT_EQ(square->m_displayState, CSudokuEdit::Possibilities);
      EXPECT_TRUE(square->isReadOnly());
      EXPECT_EQ(square->font(), window.m_possibilitiesFont);
    }
  }
  EXPECT_EQ(ColoursOf(window.Cell(typed)).background, ToColor(kPossibilitiesBrushColour));

  Click(IDC_SHOW_POSSIBILITIES);
  EXPECT_EQ(window.m_possibilitiesButton->text(), "SHOW POSSIBILITIES");
  EXPECT_EQ(Shown(), before);
  for (int i = 0; i < 81; ++i) {
    EXPECT_EQ(window.Cell(i)->font().bold(), boldBefore[static_cast<std::size_t>(i)]) << i;
  }
  // The text alone would not show this: the state must come back too, or a rejected digit would
  // return looking like an accepted one.
  EXPECT_EQ(window.Cell(typed)->m_displayState, CSudokuEdit::Typed);
  EXPECT_EQ(window.Cell(rejected)->m_displayState, CSudokuEdit::Rejected);
  EXPECT_EQ(ColoursOf(window.Cell(rejected)).background, ToColor(kRejectedBrushColour));
  EXPECT_FALSE(window.Cell(typed)->isReadOnly());
}

TEST_F(MainWindowTest, SolvePuzzleReportsTheOutcomeAndShowsEveryAnswer) {
  struct Case {
    const char* name;
    const char* puzzle;
    const char* message;
  };
  const Case cases[] = {
      {"solvable", kSimple, "Puzzle Solved"},
      {"empty grid",
       ".................................................................................",
       "Unable to solve puzzle!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.puzzle);
    // Turned on so that solving has to switch the possibilities off again, which the caption check
    // below confirms.
    Click(IDC_SHOW_POSSIBILITIES);
    // Taken before solving, because the marks of the first pass must stay as they are and not
    // spread to the newly found answers.
    const std::set<int> marked = Marked();
    SeenMessage seen;
    Click(IDC_SOLVE_PUZZLE, &seen);
    EXPECT_EQ(seen.text, c.message);
    EXPECT_EQ(seen.caption, "MORVA");
    EXPECT_EQ(window.m_possibilitiesButton->text(), "SHOW POSSIBILITIES");
    EXPECT_EQ(Marked(), marked);
    EXPECT_EQ(window.m_historyList->GetCount(), 0) << "the list box is not updated";
    for (int i = 0; i < 81; ++i) {
      SCOPED_TRACE(i);
      CSudokuEdit* square = window.Cell(i);
      // In the empty grid no cell gets an answer, so its squares must not turn Known; the checks
      // below apply to solved cells only.
      if (window.m_tutor.FixtureBoard().AnswerAt(i) == 0) {
        EXPECT_NE(square->m_displayState, CSudokuEdit::Known);
        continue;
      }
      EXPECT_EQ(square->m_displayState, CSudokuEdit::Known);
      EXPECT_TRUE(square->font().bold());
      EXPECT_TRUE(square->isReadOnly());
      EXPECT_EQ(ColoursOf(square).background,
                marked.count(i) != 0 ? ToColor(kHighlightBrushColour) : ToColor(kKnownBrushColour));
    }
  }
  // The window still holds the last case here, so the empty grid has to remain at the end of the
  // table.
  EXPECT_EQ(Digits(), std::string(81, '.')) << "an empty grid stays empty";
}

// The marks and texts of the board before the Reset would explain answers no longer shown.
TEST_F(MainWindowTest, ResetAfterSolvingShowsOnlyTheGivensWithoutMarksOrTexts) {
  Load(kSimple);
  // Fills the list box and sets marks. Solving afterwards reveals all answers, so Reset has
  // digits, marks and texts to remove.
  Click(IDC_SINGLE_STEP);
  SeenMessage seen;
  Click(IDC_SOLVE_PUZZLE, &seen);
  ASSERT_EQ(Digits(), kSimpleSolution);
  ASSERT_FALSE(Marked().empty());
  ASSERT_GT(window.m_historyList->GetCount(), 0);
  Menu("Puzzle", "Reset");

  EXPECT_EQ(Digits(), kSimple);
  EXPECT_EQ(Marked(), std::set<int>());
  EXPECT_EQ(window.m_historyList->GetCount(), 0);
  // Squares that the solver had answered were bold and read-only; after Reset only the givens are.
  for (int i = 0; i < 81; ++i) {
    const bool given = kSimple[i] != '.';
    EXPECT_EQ(window.Cell(i)->isReadOnly(), given) << i;
    EXPECT_EQ(window.Cell(i)->font().bold(), given) << i;
  }
  // The first note now names the Reset instead of the file, so the cells were set up afresh and
  // did not keep their old history.
  EXPECT_EQ(window.m_tutor.FixtureBoard().FindCell(0).History().front(),
            "User Reset - Cell (1,1) - Possible digits: 5");
  EXPECT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
  EXPECT_TRUE(ControlsEnabled(true));
  // An empty list box could merely be one not refreshed, so the log is asked for again: it must
  // have no lines either.
  Click(IDC_SHOW_HISTORY);
  EXPECT_EQ(window.m_historyList->GetCount(), 0) << "Reset runs no pass";
}

TEST_F(MainWindowTest, ShowHistoryAfterLoadingListsTheFirstPass) {
  Load(kIntermediate);
  const auto expected = Expected(kIntermediate);
  ASSERT_FALSE(expected->Log().empty());
  // Loading does not fill the list box by itself; the lines appear when this button is pressed.
  Click(IDC_SHOW_HISTORY);
  ASSERT_EQ(window.m_historyList->GetCount(), static_cast<int>(expected->Log().size()));
  for (int line = 0; line < window.m_historyList->GetCount(); ++line) {
    EXPECT_EQ(window.m_historyList->GetText(line), expected->Log()[static_cast<std::size_t>(line)]);
  }
}

TEST_F(MainWindowTest, ClearEmptiesTheGridMarksAndTextsButKeepsStateAndControls) {
  Load(kIntermediate);
  Click(IDC_SINGLE_STEP);
  // Gives Clear a changed caption to restore, besides the marks and the texts left by the single
  // step.
  Click(IDC_SHOW_POSSIBILITIES);
  ASSERT_FALSE(Marked().empty());
  ASSERT_GT(window.m_historyList->GetCount(), 0);
  Menu("Puzzle", "Clear");
  EXPECT_EQ(Digits(), std::string(81, '.'));
  EXPECT_EQ(window.m_tutor.Givens(), (std::array<int, 81>{}));
  EXPECT_EQ(window.m_possibilitiesButton->text(), "SHOW POSSIBILITIES");
  EXPECT_EQ(Marked(), std::set<int>());
  EXPECT_EQ(window.m_historyList->GetCount(), 0);
  // Clear empties the puzzle but does not go back to the state at start, where these controls are
  // disabled.
  EXPECT_TRUE(ControlsEnabled(true));
  EXPECT_EQ(window.m_tutor.FixtureBoard().CountKnown(), 0);
}

// A way to bring the window into some state and the file that Save As must then write: 81
// characters, with '0' for an empty square where the puzzle strings have '.'.
struct SaveCase {
  const char* name;
  std::function<void(MainWindowTest&)> before;
  std::string written;
};

// Adds saving to the main fixture. It derives from MainWindowTest so that a SaveCase can be given
// this very test and use its helpers.
class SaveAsTest : public MainWindowTest {
 public:
  /// Save As through the File menu to `name` in the scratch folder, typed without an
  /// extension; the content of the file written.
  std::string SaveAs(const QString& name, SeenFileDialog& seen) {
    {
      const auto answer = AnswerFileDialog(scratch.filePath(name), seen);
      Menu("File", "Save As");
      EXPECT_TRUE(answer->Answered());
    }
    // The name was typed without an extension, so the file is looked for under the dialog's
    // default suffix, with the capital S kept.
    return testing::ReadAll(scratch.filePath(name + ".Sudoku")).toStdString();
  }
};

TEST_F(SaveAsTest, WritesTheGridAsShownAndReadsBackSquareForSquare) {
  // Starts from the givens, is converted to the '0' form of the file, and then gets the two digits
  // typed into row 0.
  std::string typedOver = kSimple;
  for (char& c : typedOver) c = c == '.' ? '0' : c;
  typedOver[3] = '7';  // typed
  typedOver[4] = '5';  // rejected: 5 is a given of row 0

  const SaveCase cases[] = {
      {"right after start", [](MainWindowTest&) {}, std::string(81, '0')},
      {"solved",
       [](MainWindowTest& t) {
         t.Load(kSimple);
         SeenMessage seen;
         t.Click(IDC_SOLVE_PUZZLE, &seen);
       },
       kSimpleSolution},
      {"possibilities shown over typed and rejected digits",
       [](MainWindowTest& t) {
         t.Load(kSimple);
         t.Type(3, "7");
         t.Type(4, "5");
         t.Click(IDC_SHOW_POSSIBILITIES);
       },
       typedOver},
  };
  int run = 0;
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases run one after another in the same window, so the one right after start must come
    // first, before anything is loaded.
    c.before(*this);
    // Each run has its own name, so the dialog has no existing file to ask about.
    const QString name = QStringLiteral("saved%1").arg(++run);
    SeenFileDialog seen;
    EXPECT_EQ(SaveAs(name, seen), c.written);
    EXPECT_TRUE(seen.save);
    EXPECT_EQ(seen.defaultSuffix, "Sudoku");
    EXPECT_EQ(seen.nameFilters, (QStringList{"Sudoku Files (*.sudoku)", "All Files (*.*)"}));

    // Read back through the window: every square as it was written. The rejected digit
    // is saved as shown, so that file has 5 twice in row 1, which the window then tells.
    SeenMessage told;
    {
      // Waits in every case, although only one file brings up a message. In the others the text
      // stays null, which equals the expected QString().
      const auto ok = PressOkInMessageBox(told);
      window.ReadPuzzleIntoGrid(scratch.filePath(name + ".Sudoku"));
    }
    // The rejected 5 at index 4 meets the given 5 at index 0. The message counts from 1, hence row
    // 1, columns 1 and 5.
    EXPECT_EQ(told.text, c.written == typedOver ? QString("This puzzle breaks the rules: digit "
                                                          "5 appears twice in row 1, in columns "
                                                          "1 and 5.")
                                                : QString());
    std::string shown = Digits();
    for (char& ch : shown) ch = ch == '.' ? '0' : ch;
    // For the last case this shows that the digits beneath the possibilities were saved, not the
    // list of candidates in the squares.
    EXPECT_EQ(shown, c.written);
  }
}

// The file system takes only 40 bytes, as a full disk would: the save fails part-way, the
// user is told, and no file is left behind.
TEST_F(SaveAsTest, AFailedSaveSaysSo) {
  Load(kSimple);
  SeenMessage message;
  {
    // Two answers wait at once: one for the file dialog, and this one for the message that follows
    // when the write fails. Both must be ready before the menu command runs.
    const auto ok = PressOkInMessageBox(message);
    SeenFileDialog seen;
    const auto answer = AnswerFileDialog(scratch.filePath("new"), seen);
    {
      // The puzzle takes 81 characters, so writing stops at about half. The limit is held only
      // around the menu command, so that nothing else the test does is cut short.
      const testing::FileSizeLimit limit(40);
      ASSERT_TRUE(limit.active());
      Menu("File", "Save As");
    }
    EXPECT_TRUE(answer->Answered());
    EXPECT_TRUE(ok->Answered());
  }

  EXPECT_EQ(message.caption, "MORVA");
  EXPECT_EQ(message.text,
            "Unable to save puzzle!\n" + QDir::toNativeSeparators(scratch.filePath("new.Sudoku")));
  // Hidden files are listed too, so a temporary file left by the failed save would also be
  // noticed.
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
            QStringList{"puzzle.sudoku"});
}

// The name field starts empty ("*.Sudoku" is the filter's pattern); a name with a wildcard
// is refused and the dialog stays open, so no "*.Sudoku" is written.
TEST_F(SaveAsTest, OffersNoPatternForANameAndRefusesOne) {
  SeenFileDialog first;
  {
    // A null path cancels the dialog; this first round only looks at what is offered.
    const auto answer = AnswerFileDialog(QString(), first);
    Menu("File", "Save As");
    EXPECT_TRUE(answer->Answered());
  }
  EXPECT_EQ(first.typedOver, "");
  EXPECT_EQ(first.title, "Save As");

  Load(kSimple);
  // The filter's own pattern, a question mark inside a name, and a star alone: each wildcard has
  // to be refused wherever it stands.
  for (const QString& name :
       {QStringLiteral("*.Sudoku"), QStringLiteral("pick?.sudoku"), QStringLiteral("*")}) {
    SCOPED_TRACE(name.toStdString());
    SeenMessage refused;
    bool stayedOpen = false;
    QString offered;
    {
      // The first function finds the dialog and gives null until it is there; the second then
      // works on it. AnswerFileDialog is not used because the dialog must be watched after its
      // name has been refused.
      const WhenShown answer(
          [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); },
          [&](QWidget* shown) {
            // This is the object name of the name field in Qt's own file dialog, so the test needs
            // that dialog and not the one of the platform.
            auto* nameField = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameField, nullptr);
            offered = nameField->text();
            nameField->setFocus();
            nameField->selectAll();
            nameField->insert(name);
            {
              // The refusal appears on top of the open file dialog, so a second answer has to be
              // waiting before Return is pressed.
              const auto ok = PressOkInMessageBox(refused);
              QTest::keyClick(nameField, Qt::Key_Return);
              EXPECT_TRUE(ok->Answered());
            }
            // Read before Escape, which closes the dialog and lets the menu command return.
            stayedOpen = shown->isVisible();
            QTest::keyClick(shown, Qt::Key_Escape);
          });
      Menu("File", "Save As");
      EXPECT_TRUE(answer.Answered());
    }
    EXPECT_EQ(offered, "");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(refused.caption, "MORVA");
    EXPECT_EQ(refused.text, "A file name cannot contain * or ?. Please choose another name.");
    EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"puzzle.sudoku"});
  }
}

TEST_F(SaveAsTest, CancelledSaveWritesNothing) {
  Load(kSimple);
  SeenFileDialog seen;
  const auto answer = AnswerFileDialog(QString(), seen);
  Menu("File", "Save As");
  EXPECT_TRUE(answer->Answered());
  EXPECT_EQ(QDir(scratch.path()).entryList(QDir::Files), QStringList{"puzzle.sudoku"});
}

TEST_F(MainWindowTest, CellChangesOfIdsThatAreNotSquaresAreIgnored) {
  Load(kSimple);
  // Texts and marks are both recorded, since an edit of a real square changes its state and
  // removes its mark.
  const std::vector<QString> before = Shown();
  const std::set<int> marked = Marked();
  // Both ends of the cell change range, the id just past the last square, and ids of no square at
  // all. The id after IDC_LAST_CELL would give index 81, one beyond the grid.
  for (const int id :
       {IDC_CELL_CHANGE_FIRST, IDC_LAST_CELL + 1, IDC_CELL_CHANGE_LAST, 0, -1, IDC_SOLVE_PUZZLE}) {
    window.OnCellChange(id);
  }
  EXPECT_EQ(Shown(), before);
  EXPECT_EQ(Marked(), marked);
}

// Close ends the window at once; Escape and Enter off the buttons do too while there is no
// puzzle, and with a puzzle loaded or being typed in only after the user says Yes: No, the
// default, leaves everything as it was.
TEST_F(MainWindowTest, CloseEndsTheWindowAndAStrayKeyAsksFirstWhileThereIsAPuzzle) {
  enum class Puzzle { kNone, kLoaded, kTypingIn };
  enum class Answer { kNotAsked, kNo, kYes };
  struct Case {
    const char* name;
    Puzzle puzzle;
    int key;    // 0: File > Close
    int focus;  // a square's index, or -1 for the list box
    Answer answer;
    int result;  // -1: the window stays
  };
  const Case cases[] = {
      {"File > Close, no puzzle", Puzzle::kNone, 0, 20, Answer::kNotAsked, QDialog::Accepted},
      {"File > Close, a puzzle", Puzzle::kLoaded, 0, 20, Answer::kNotAsked, QDialog::Accepted},
      {"Escape, no puzzle", Puzzle::kNone, Qt::Key_Escape, 20, Answer::kNotAsked,
       QDialog::Rejected},
      {"Enter on a square, no puzzle", Puzzle::kNone, Qt::Key_Return, 20, Answer::kNotAsked,
       QDialog::Accepted},
      {"Escape, a puzzle, No", Puzzle::kLoaded, Qt::Key_Escape, 20, Answer::kNo, -1},
      {"Escape, a puzzle, Yes", Puzzle::kLoaded, Qt::Key_Escape, 20, Answer::kYes,
       QDialog::Rejected},
      {"Enter on a square, a puzzle, No", Puzzle::kLoaded, Qt::Key_Return, 20, Answer::kNo, -1},
      {"Enter on the list box, a puzzle, Yes", Puzzle::kLoaded, Qt::Key_Enter, -1, Answer::kYes,
       QDialog::Accepted},
      {"Enter on a square, typing in, No", Puzzle::kTypingIn, Qt::Key_Return, 20, Answer::kNo, -1},
      {"Escape, typing in, Yes", Puzzle::kTypingIn, Qt::Key_Escape, 20, Answer::kYes,
       QDialog::Rejected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A window of its own for each case, because several cases end it and the fixture's window is
    // needed only once.
    CMORVADlg other;
    other.Create();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    if (c.puzzle == Puzzle::kLoaded) {
      other.ReadPuzzleIntoGrid(testing::WritePuzzle(scratch, "given.sudoku", kSimple));
    } else if (c.puzzle == Puzzle::kTypingIn) {
      SeenMessage hint;
      const auto ok = PressOkInMessageBox(hint);
      other.OnTypeInPuzzle();
      other.Cell(3)->setFocus();
      QTest::keyClicks(other.Cell(3), "7");
    }
    // Digits and state are recorded after the set-up, to show below that neither the question nor
    // its answer changed them.
    const std::string before = testing::ShownDigits(other);
    const InputState state = other.m_tutor.Input();
    // A new QDialog has the result 0, which is also Rejected. With -1 set beforehand, a window
    // that stays can be told from one that was rejected.
    other.setResult(-1);
    SeenMessage asked;
    {
      // Waits even where no question is expected. An unexpected one would then be answered with No
      // and reported below, instead of blocking the test.
      const auto answer = AnswerQuestion(c.answer == Answer::kYes, asked);
      if (c.key == 0) {
        ASSERT_TRUE(ChooseMenuCommand(other.MenuBar(), "File", "Close"));
      } else {
        QWidget* focus = c.focus < 0 ? other.GetDlgItem(IDC_HISTORY_LIST) : other.Cell(c.focus);
        focus->setFocus();
        QTest::keyClick(focus, static_cast<Qt::Key>(c.key));
      }
      EXPECT_EQ(answer->Answered(), c.answer != Answer::kNotAsked);
    }
    // Without a question there is nothing in asked to compare.
    if (c.answer != Answer::kNotAsked) {
      EXPECT_EQ(asked.caption, "MORVA");
      EXPECT_EQ(asked.text, "Close MORVA? The puzzle and the steps taken on it will be lost.");
      EXPECT_EQ(asked.buttons, (QStringList{"&Yes", "&No"}));
      EXPECT_EQ(asked.defaultButton, "&No");
    }
    // A result of -1 in the table means that the window was not ended, so it must still be
    // visible.
    EXPECT_EQ(other.isVisible(), c.result == -1);
    EXPECT_EQ(other.result(), c.result);
    // Checked for closed windows as well: closing only hides the dialog, and its squares can be
    // read until the object goes at the end of the round.
    EXPECT_EQ(testing::ShownDigits(other), before);
    EXPECT_EQ(other.m_tutor.Input(), state);
  }
}

TEST_F(MainWindowTest, EnterOnAFocusedButtonPressesItAndTheWindowStays) {
  Load(kSimple);
  QWidget* button = window.GetDlgItem(IDC_SHOW_POSSIBILITIES);
  button->setFocus();
  // The counterpart to Enter on a square: a focused button takes the key, so no question comes up
  // and nothing has to wait for one.
  QTest::keyClick(button, Qt::Key_Return);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.m_possibilitiesButton->text(), "HIDE POSSIBILITIES");
}

TEST_F(MainWindowTest, HelpAboutShowsTheAboutBox) {
  QString caption;
  QStringList labels;
  {
    // The box is modal, so all checks on it run in this function while the menu command is still
    // waiting. The texts are copied out because the box is gone afterwards.
    const auto answer = std::make_unique<WhenShown>(
        [] { return dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget()); },
        [&](QWidget* box) {
          caption = box->windowTitle();
          for (const QLabel* label : box->findChildren<QLabel*>()) {
            // Labels without text are skipped, so the first entry is the first line of text.
            if (!label->text().isEmpty()) labels << label->text();
          }
          auto* ok = qobject_cast<QPushButton*>(static_cast<CAboutDlg*>(box)->GetDlgItem(IDOK));
          ASSERT_NE(ok, nullptr);
          EXPECT_EQ(ok->text(), "OK");
          EXPECT_TRUE(ok->isDefault());
          // Closes the box through its own button; until then the menu command below does not
          // return.
          QTest::mouseClick(ok, Qt::LeftButton);
        });
    Menu("Help", "About MORVA");
    ASSERT_TRUE(answer->Answered());
  }
  EXPECT_EQ(caption, "About MORVA");
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels.front(), "MORVA Version 1.01");
}

TEST_F(MainWindowTest, TheWindowIconHasItsThreeSizes) {
  const QList<QSize> sizes = window.windowIcon().availableSizes();
  for (const QSize size : {QSize(16, 16), QSize(32, 32), QSize(48, 48)}) {
    EXPECT_TRUE(sizes.contains(size)) << size.width();
  }
}

// Uses no fixture because the application makes its own window, which the test finds as the active
// modal widget.
TEST(ApplicationTest, AFileNamedOnTheCommandLineIsOpenedAsIfDropped) {
  QTemporaryDir scratch;
  const QString path = testing::WritePuzzle(scratch, "given.sudoku", kIntermediate);
  std::string seen;
  InputState state = InputState::NoPuzzle;
  // Has to exist before InitInstance is called, since that call returns only when the window has
  // been closed.
  WhenShown look(
      [] {
        auto* window = dynamic_cast<CMORVADlg*>(QApplication::activeModalWidget());
        // Gives null until the puzzle is loaded. Taking the window as soon as it is shown could
        // read the grid before the file has been opened.
        return window != nullptr && window->m_tutor.Input() == InputState::PuzzleLoaded ? window
                                                                                        : nullptr;
      },
      [&](QWidget* shown) {
        auto* window = static_cast<CMORVADlg*>(shown);
        state = window->m_tutor.Input();
        for (int i = 0; i < 81; ++i) {
          const QString text = window->Cell(i)->GetWindowText();
          // Builds the same form as the puzzle strings, '.' for an empty square. No possibilities
          // are shown, so the first character is the whole text.
          seen += text.isEmpty() ? '.' : text.front().toLatin1();
        }
        // Ends the window after everything has been read; File > Close asks no question even with
        // a puzzle loaded.
        window->OnFileClose();
      });
  // The first argument is the program's name and the second the file to open.
  EXPECT_FALSE(theApp.InitInstance({"morva", path}));
  ASSERT_TRUE(look.Answered());
  EXPECT_EQ(state, InputState::PuzzleLoaded);
  EXPECT_EQ(seen, kIntermediate);
}

}  // namespace
}  // namespace morva
