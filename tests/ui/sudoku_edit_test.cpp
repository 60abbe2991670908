// One square of the grid: what it shows in each state, in which font and colours, what the
// user may type into it, and its context menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <functional>
#include <vector>

#include "support/board_fixtures.h"
#include "ui/colours.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::ChooseFromMenu;
using testing::ColoursOf;
using testing::SeenMenu;

// Drives one square of a real, shown window and reads back its text, font, painted pixels and
// change reports. Tests reach a state in one of two ways: they set the square's fields or the
// board's answer directly and call `RefreshCell`, or they send real key, paste and menu events. An
// answer put on the board does not show by itself; `RefreshCell` or the Show Answer command brings
// it into the square. Tests that loop over cases reuse the same window, so each pass calls
// `OnPuzzleClear` before it sets anything up. Index 40 is 4 * 9 + 4, counting rows and columns
// from 0.
constexpr int kSquare = 40;  // row 4, column 4

/// A window with an empty puzzle loaded: every square `Empty`, typing goes to the board.
class SquareTest : public testing::ShownWindowTest<> {
 protected:
  // Order matters: the base class brings up the window, then it is activated, then the puzzle is
  // loaded.
  void SetUp() override {
    ShownWindowTest::SetUp();
    // A failed ASSERT in the base `SetUp` leaves only that function, so it has to be checked here
    // before the window is used.
    if (HasFatalFailure()) return;
    // Only the active window's widgets hold the keyboard focus, which some cases check.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The path names no file on purpose: a puzzle that cannot be read still counts as loaded, with
    // 81 empty squares, which is the start these tests want.
    window.ReadPuzzleIntoGrid(QStringLiteral("/nonexistent/empty.sudoku"));
    ASSERT_EQ(window.m_tutor.Input(), InputState::PuzzleLoaded);
  }

  CSudokuEdit* Square(int index = kSquare) { return window.Cell(index); }
  // A reference into the window's own board, so changes made through it are what the next
  // `RefreshCell` of the square works from.
  Cell& BoardCell(int index = kSquare) { return window.m_tutor.FixtureBoard().FindCell(index); }
};

// Names which of the window's three fonts a case expects; the test maps it to `m_digitFont`,
// `m_answerFont` or `m_possibilitiesFont`.
enum class Shown { Digit, Answer, Small };

// The two arguments of one `RefreshCell` call, in the order they are passed.
struct Refresh {
  bool showPossibilities;
  bool revealAnswer;
};

// One scripted run: the state the square is put into, the refreshes applied to it in order, and
// what it must show after the last of them. Nothing is checked between refreshes.
struct TransitionCase {
  const char* name;
  int startState;
  int typedDigit;     // for a Typed start
  int rejectedDigit;  // for a Rejected start
  int answer;         // the cell's answer on the board, 0 for none
  std::vector<Refresh> refreshes;
  int endState;
  const char* text;
  Shown font;
  bool readOnly;
};

// Covers what showing possibilities may hide and must give back. A typed 4 refreshed with {true,
// false} and then {false, false} goes Typed, Possibilities, Typed and reads "4" again. A second
// {true, false} in between must not make Possibilities itself the state to return to.
TEST_F(SquareTest, RefreshCellMovesBetweenStatesAndShowsWhatTheStateSays) {
  const TransitionCase cases[] = {
      {"empty stays empty",
       CSudokuEdit::Empty,
       0,
       0,
       0,
       {{false, false}},
       CSudokuEdit::Empty,
       "",
       Shown::Digit,
       false},
      {"an answer is revealed",
       CSudokuEdit::Empty,
       0,
       0,
       6,
       {{false, true}},
       CSudokuEdit::Known,
       "6",
       Shown::Answer,
       true},
      {"an answer is not revealed unasked",
       CSudokuEdit::Empty,
       0,
       0,
       6,
       {{false, false}},
       CSudokuEdit::Empty,
       "",
       Shown::Digit,
       false},
      {"an unrevealed answer shows an empty small text",
       CSudokuEdit::Empty,
       0,
       0,
       6,
       {{true, false}},
       CSudokuEdit::Possibilities,
       "",
       Shown::Small,
       true},
      {"possibilities of an open cell",
       CSudokuEdit::Empty,
       0,
       0,
       0,
       {{true, false}},
       CSudokuEdit::Possibilities,
       "123456789",
       Shown::Small,
       true},
      {"possibilities never cover a known square",
       CSudokuEdit::Known,
       0,
       0,
       6,
       {{true, false}},
       CSudokuEdit::Known,
       "6",
       Shown::Answer,
       true},
      {"typed comes back",
       CSudokuEdit::Typed,
       4,
       0,
       0,
       {{true, false}, {false, false}},
       CSudokuEdit::Typed,
       "4",
       Shown::Digit,
       false},
      {"empty comes back",
       CSudokuEdit::Empty,
       0,
       0,
       0,
       {{true, false}, {false, false}},
       CSudokuEdit::Empty,
       "",
       Shown::Digit,
       false},
      {"rejected comes back with its digit",
       CSudokuEdit::Rejected,
       0,
       7,
       0,
       {{true, false}, {false, false}},
       CSudokuEdit::Rejected,
       "7",
       Shown::Digit,
       false},
      {"revealing over possibilities",
       CSudokuEdit::Typed,
       4,
       0,
       6,
       {{true, false}, {true, true}},
       CSudokuEdit::Known,
       "6",
       Shown::Answer,
       true},
      {"showing twice keeps what to return to",
       CSudokuEdit::Typed,
       4,
       0,
       0,
       {{true, false}, {true, false}, {false, false}},
       CSudokuEdit::Typed,
       "4",
       Shown::Digit,
       false},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this an answer set for one case would carry over: the open cell that must list
    // "123456789" comes right after a case that put 6 on the board.
    window.OnPuzzleClear();
    if (c.answer != 0) {
      ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, c.answer, "fixture"));
    }
    CSudokuEdit* square = Square();
    // The fields are written directly, bypassing the keyboard, so a case can start in any state.
    // For a Typed start the text is left alone, and the expected "4" has to be produced by
    // `RefreshCell` from `m_typedDigit`.
    square->m_displayState = c.startState;
    square->m_typedDigit = c.typedDigit;
    square->m_rejectedDigit = c.rejectedDigit;
    // A rejected start also gets its digit as text, so that square begins as the user would see
    // it, with the field and the text agreeing.
    if (c.startState == CSudokuEdit::Rejected) {
      square->SetWindowText(QString::number(c.rejectedDigit));
    }
    for (const Refresh& r : c.refreshes) square->RefreshCell(r.showPossibilities, r.revealAnswer);

    EXPECT_EQ(square->m_displayState, c.endState);
    EXPECT_EQ(square->GetWindowText(), c.text);
    EXPECT_EQ(square->isReadOnly(), c.readOnly);
    const QFont* expected = c.font == Shown::Answer  ? &window.m_answerFont
                            : c.font == Shown::Small ? &window.m_possibilitiesFont
                                                     : &window.m_digitFont;
    // Compares addresses: the square must point at the window's own font object. The next check
    // compares by value, because a Qt widget keeps its own copy of the font.
    EXPECT_EQ(square->CurrentFont(), expected);
    EXPECT_EQ(square->font(), *expected);
  }
}

TEST_F(SquareTest, FontsAreArialOfTheirCellHeights) {
  EXPECT_TRUE(window.m_answerFont.bold());
  EXPECT_FALSE(window.m_digitFont.bold());
  EXPECT_FALSE(window.m_possibilitiesFont.bold());
  // Answers and typed digits differ in weight, not in size, so a revealed answer is as tall as a
  // typed one.
  EXPECT_EQ(window.m_digitFont.pixelSize(), window.m_answerFont.pixelSize());
  EXPECT_EQ(window.m_digitFont.pixelSize(), 32);
  EXPECT_EQ(window.m_possibilitiesFont.pixelSize(), 12);
}

TEST_F(SquareTest, PossibilitiesTextIsNineCharactersLaidOutAsAPadOfThreeLines) {
  // Each of the nine positions belongs to one digit, and a missing candidate leaves a space: "1
  // 3", "  6" and " 89" joined give "1 3  6 89".
  testing::SetCandidates(BoardCell(), {1, 3, 6, 8, 9});
  CSudokuEdit* square = Square();
  square->RefreshCell(true, false);
  EXPECT_EQ(square->GetWindowText(), "1 3  6 89");

  // The document holds the same nine positions split into three blocks, with figure spaces where
  // `GetWindowText` gives ordinary ones.
  const QTextDocument* document = square->document();
  ASSERT_EQ(document->blockCount(), 3);
  const QChar blank(0x2007);  // as wide as a digit, so the columns line up
  const QString lines[] = {QString("1") + blank + "3", QString(blank) + blank + "6",
                           QString(blank) + "89"};
  for (int line = 0; line < 3; ++line) {
    EXPECT_EQ(document->findBlockByNumber(line).text(), lines[line]) << line;
  }
  // The three lines fill the square, no more.
  EXPECT_LE(document->size().height(), square->height());
}

TEST_F(SquareTest, ADigitSitsWholeAndCentredInItsSquare) {
  // Each `show` must end with "8" in the square, whichever way it gets there. An ASSERT inside a
  // lambda leaves only the lambda, so the text is checked again after the call.
  struct Case {
    const char* name;
    std::function<void(CSudokuEdit*)> show;
  };
  const Case cases[] = {
      {"an answer shown by the program",
       [this](CSudokuEdit* square) {
         ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, 8, "fixture"));
         square->RefreshCell(false, true);
       }},
      {"a digit typed by the user", [](CSudokuEdit* square) { QTest::keyClicks(square, "8"); }},
      {"a digit typed over the selection",
       [](CSudokuEdit* square) {
         QTest::keyClicks(square, "4");
         square->selectAll();
         QTest::keyClicks(square, "8");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window.OnPuzzleClear();
    CSudokuEdit* square = Square();
    square->setFocus();
    c.show(square);
    ASSERT_EQ(square->GetWindowText(), "8");
    Square(0)->setFocus();  // no caret in the picture
    const QImage image = testing::OnScreen(square);
    // The corner pixel stands for the background; any pixel of another shade, however faint,
    // counts as part of the digit.
    const QColor background = image.pixelColor(0, 0);
    // The bounds start inside out so that the first differing pixel sets all four. If none
    // differs, `right` stays at -1 and the assertion after the loop reports it.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, y) == background) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    ASSERT_GE(right, 0) << "nothing drawn";
    // Whole: clear of every edge. Centred: equal margins within two or three pixels.
    EXPECT_GT(left, 0);
    EXPECT_GT(top, 0);
    EXPECT_LT(right, image.width() - 1);
    EXPECT_LT(bottom, image.height() - 1);
    // In an image 40 pixels wide, a digit from column 12 to column 27 has margins of 12 and 40 - 1
    // - 27 = 12.
    EXPECT_NEAR(left, image.width() - 1 - right, 2);
    EXPECT_NEAR(top, image.height() - 1 - bottom, 3);
  }
}

struct ColourCase {
  const char* name;
  int state;
  bool highlighted;
  Rgb background;
  std::optional<Rgb> ink;  // none: nothing drawn
};

// The mark wins over the state: a marked known square and a marked typed one are painted alike.
TEST_F(SquareTest, EachStateAndTheMarkPaintTheirOwnColours) {
  const ColourCase cases[] = {
      {"known", CSudokuEdit::Known, false, kKnownBrushColour, kKnownTextColour},
      {"typed", CSudokuEdit::Typed, false, kPlainBrushColour, kPlainTextColour},
      {"possibilities", CSudokuEdit::Possibilities, false, kPossibilitiesBrushColour,
       kPossibilitiesTextColour},
      {"empty", CSudokuEdit::Empty, false, kPlainBrushColour, std::nullopt},
      {"rejected", CSudokuEdit::Rejected, false, kRejectedBrushColour, kRejectedTextColour},
      {"marked empty", CSudokuEdit::Empty, true, kHighlightBrushColour, std::nullopt},
      {"marked known", CSudokuEdit::Known, true, kHighlightBrushColour, kHighlightTextColour},
      {"marked typed", CSudokuEdit::Typed, true, kHighlightBrushColour, kHighlightTextColour},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    window.OnPuzzleClear();
    // A known square takes its digit from the board, so it needs an answer there; the other states
    // must not have one.
    if (c.state == CSudokuEdit::Known) {
      ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, 5, "fixture"));
    }
    CSudokuEdit* square = Square();
    square->m_displayState = c.state;
    // Both digit fields are filled in every case, so only the state decides whether a digit is
    // drawn: an empty square must stay blank although they hold 5.
    square->m_typedDigit = 5;
    square->m_rejectedDigit = 5;
    square->m_highlighted = c.highlighted;
    square->RefreshCell(c.state == CSudokuEdit::Possibilities, false);
    // The rejected digit is set as text after the refresh, so there is ink to measure when the
    // square is painted.
    if (c.state == CSudokuEdit::Rejected) square->SetWindowText("5");

    // The background must match exactly, while the ink only has to be near its colour.
    const testing::PaintedColours painted = ColoursOf(square);
    EXPECT_EQ(painted.background, ToColor(c.background));
    if (c.ink) {
      EXPECT_TRUE(testing::IsNear(painted.ink, ToColor(*c.ink)))
          << painted.ink.name().toStdString();
    } else {
      EXPECT_EQ(painted.inkPixels, 0);
    }
  }
}

TEST_F(SquareTest, ASquareNotSetUpLeavesItsColoursToThePlatform) {
  // Built without a parent and never attached to the window's grid, so it stays `Unset` and offers
  // no brush of its own.
  CSudokuEdit loose(nullptr);
  EXPECT_EQ(loose.m_displayState, CSudokuEdit::Unset);
  EXPECT_EQ(loose.m_savedState, CSudokuEdit::Unset);
  EXPECT_FALSE(loose.CtlColor().brush.has_value());
}

TEST_F(SquareTest, TheUserTypesOneDigitAndNothingElse) {
  CSudokuEdit* square = Square();
  square->setFocus();
  // The letter is dropped and the digit after it is still taken, so a refused key does not block
  // the next one.
  QTest::keyClicks(square, "a5");
  EXPECT_EQ(square->GetWindowText(), "5");
  QTest::keyClicks(square, "6");  // one character only
  EXPECT_EQ(square->GetWindowText(), "5");
  QTest::keyClick(square, Qt::Key_Backspace);
  EXPECT_EQ(square->GetWindowText(), "");
  QTest::keyClicks(square, "7");
  QTest::keyClick(square, Qt::Key_A, Qt::ControlModifier);  // the selection is replaced
  QTest::keyClicks(square, "3");
  EXPECT_EQ(square->GetWindowText(), "3");
  EXPECT_EQ(square->m_typedDigit, 3);
}

TEST_F(SquareTest, PastingObeysTheSameLimits) {
  CSudokuEdit* square = Square();
  square->setFocus();
  struct Case {
    const char* clipboard;
    const char* before;
    const char* after;
  };
  // A paste is taken whole or not at all: "45" into an empty square leaves it empty instead of
  // keeping the 4, and a full square keeps its 2.
  const Case cases[] = {{"4", "", "4"}, {"45", "", ""}, {"x", "", ""}, {"4", "2", "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    window.OnPuzzleClear();
    if (*c.before != '\0') QTest::keyClicks(square, c.before);
    QApplication::clipboard()->setText(c.clipboard);
    square->paste();
    EXPECT_EQ(square->GetWindowText(), c.after);
  }
}

TEST_F(SquareTest, OnlyTheUsersOwnEditsAreReported) {
  CSudokuEdit* square = Square();
  std::vector<int> reported;
  square->SetChangeHandler([&reported](int id) { reported.push_back(id); });
  // Three changes made by the program, including a trip through the possibilities and back, must
  // not call the handler.
  square->SetWindowText("9");
  square->RefreshCell(true, false);
  square->RefreshCell(false, false);
  EXPECT_TRUE(reported.empty());
  QTest::keyClicks(square, "2");
  QTest::keyClick(square, Qt::Key_Backspace);
  // One report for each edit, deleting included, carrying the control's id and not the bare index:
  // `IDC_FIRST_CELL` + 40.
  EXPECT_EQ(reported, (std::vector<int>{IDC_FIRST_CELL + kSquare, IDC_FIRST_CELL + kSquare}));
}

TEST_F(SquareTest, ReadOnlySquaresTakeNoTyping) {
  ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, 6, "fixture"));
  CSudokuEdit* square = Square();
  // Revealing the answer makes the square `Known` and read-only, so both the Backspace and the
  // digit that follow must bounce off.
  square->RefreshCell(false, true);
  QTest::keyClick(square, Qt::Key_Backspace);
  QTest::keyClicks(square, "1");
  EXPECT_EQ(square->GetWindowText(), "6");
  EXPECT_EQ(square->m_displayState, CSudokuEdit::Known);
}

/// Opens the square's context menu with a real right-click request and answers it.
SeenMenu OpenContextMenu(CSudokuEdit* square, const QString& choose) {
  SeenMenu seen;
  // The answer has to be arranged before the event is sent, because `sendEvent` returns only once
  // the square has finished handling it.
  const auto answer = ChooseFromMenu(choose, seen);
  const QPoint local(10, 10);
  // Sent to the viewport, since that is the child widget of a Qt text edit that receives mouse and
  // context menu events. The event carries the same point in local and in screen coordinates.
  QContextMenuEvent event(QContextMenuEvent::Mouse, local, square->viewport()->mapToGlobal(local));
  QApplication::sendEvent(square->viewport(), &event);
  EXPECT_TRUE(answer->Answered());
  return seen;
}

TEST_F(SquareTest, ContextMenuOffersHistoryAndAnAnswerOnlyWhenThereIsOne) {
  struct Case {
    const char* name;
    int answer;
    bool answerEnabled;
  };
  for (const Case c : {Case{"no answer", 0, false}, Case{"answer found", 3, true}}) {
    SCOPED_TRACE(c.name);
    window.OnPuzzleClear();
    if (c.answer != 0) {
      ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, c.answer, "fixture"));
    }
    // An empty choice picks no command, so the menu is only looked at.
    const SeenMenu seen = OpenContextMenu(Square(), QString());
    EXPECT_EQ(seen.items, (QStringList{"&Show &History", "", "Show &Answer", "", "Why &Not…",
                                       "Why This &Answer"}));
    // Separators count as items and read as "", so index 2 is "Show &Answer".
    EXPECT_EQ(seen.enabled.value(2), c.answerEnabled);
    // The square the menu was asked for holds the window's focus. (Whether the window is
    // active again at once is the platform's affair: off screen, a menu closed quickly may
    // leave no window active.)
    EXPECT_EQ(window.focusWidget(), Square());
  }
}

TEST_F(SquareTest, ShowAnswerRevealsAFoundAnswerThatTheSquareDidNotShow) {
  ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, 3, "fixture"));
  CSudokuEdit* square = Square();
  // Setting an answer on the board does not touch the square, so the change seen below comes from
  // the menu command.
  ASSERT_EQ(square->GetWindowText(), "");
  OpenContextMenu(square, "Show &Answer");
  EXPECT_EQ(square->m_displayState, CSudokuEdit::Known);
  EXPECT_EQ(square->GetWindowText(), "3");
  EXPECT_TRUE(square->font().bold());
  EXPECT_EQ(ColoursOf(square).background, ToColor(kKnownBrushColour));
}

TEST_F(SquareTest, ShowHistoryListsTheCellsNotesFirstToLast) {
  CListBox* list = window.m_historyList;
  // A stale line proves that the command replaces the list's content and does not add to it.
  list->AddString("left over from before");

  OpenContextMenu(Square(), "&Show &History");
  EXPECT_EQ(list->GetCount(), 0) << "a cell without notes empties the list";

  ASSERT_TRUE(window.m_tutor.FixtureBoard().SetAnswerAt(kSquare, 3, "first"));
  const std::vector<std::string> history = BoardCell().History();
  // Checked first because `history[0]` is read below.
  ASSERT_EQ(history.size(), 1u);
  OpenContextMenu(Square(), "&Show &History");
  ASSERT_EQ(list->GetCount(), 1);
  EXPECT_EQ(list->GetText(0), history[0]);
  // The note begins with the text given to `SetAnswerAt` and counts from 1, so row 4, column 4
  // reads as (5,5).
  EXPECT_EQ(list->GetText(0), "first - Cell (5,5) - Possible digits: 3");
}

TEST_F(SquareTest, OtherCommandsAreNotTheSquares) {
  // The result says whether the square took the command; for an id that is not its own, such as
  // File Open or 0, it must be false.
  EXPECT_TRUE(Square()->OnCommand(ID_CELL_SHOW_HISTORY));
  EXPECT_FALSE(Square()->OnCommand(ID_FILE_OPEN));
  EXPECT_FALSE(Square()->OnCommand(0));
}

}  // namespace
}  // namespace morva
