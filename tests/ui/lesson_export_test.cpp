// File > Export Lesson driven as a user drives it: the page written is the lesson of the
// puzzle as it was entered, whatever the user did since, byte for byte what the shared
// renderer (and so morva-cli lesson) makes of it.
#include <gtest/gtest.h>

#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "file/puzzle_file.h"
#include "lesson/lesson_page.h"
#include "support/board_fixtures.h"
#include "ui/morva_dlg.h"
#include "ui/resources.h"
#include "window_test_support.h"

namespace morva {
namespace {

using testing::AnswerFileDialog;
using testing::ChooseMenuCommand;
using testing::PressOkInMessageBox;
using testing::SeenFileDialog;
using testing::SeenMessage;

// Made with qqwing: the techniques solve it.
const std::string kPuzzleSquares = testing::FixturePuzzle("window/simple.sudoku");
const char* const kPuzzle = kPuzzleSquares.c_str();

GridDigits DigitsOf(const char* puzzle) { return ParsePuzzleText(puzzle, 81); }

class LessonExportTest : public testing::ShownWindowTest<> {
 public:
  void Menu(const char* menu, const char* item) {
    EXPECT_TRUE(ChooseMenuCommand(window.MenuBar(), menu, item)) << menu << " > " << item;
  }

  /// Exports through the menu, answering the dialog with `path`; what the dialog showed.
  SeenFileDialog Export(const QString& path) {
    SeenFileDialog seen;
    const auto answer = AnswerFileDialog(path, seen);
    Menu("File", "Export Lesson\u2026");
    EXPECT_TRUE(answer->Answered());
    return seen;
  }
};

TEST_F(LessonExportTest, WritesTheLessonOfTheGivensWhateverStepsWereTaken) {
  const QString puzzle = testing::WritePuzzle(scratch, "weekly.sudoku", kPuzzle);
  Open(puzzle);
  // Steps and a solve change the board, not the lesson.
  window.OnSingleStep();
  window.OnSolveCellStep();
  {
    SeenMessage seen;
    const auto ok = PressOkInMessageBox(seen);
    window.OnSolvePuzzle();
  }

  const SeenFileDialog seen = Export(scratch.filePath("weekly.html"));
  EXPECT_TRUE(seen.save);
  EXPECT_EQ(seen.defaultSuffix, "html");
  EXPECT_EQ(seen.typedOver, "weekly.html") << "the puzzle file's name with .html";
  EXPECT_EQ(seen.title, "Export Lesson");

  lesson::LessonRequest expected;
  expected.name = "weekly.sudoku";
  expected.givens = DigitsOf(kPuzzle);
  EXPECT_EQ(testing::ReadAll(scratch.filePath("weekly.html")).toStdString(),
            lesson::MakeLesson(expected).html);
}

TEST_F(LessonExportTest, ATypedInPuzzleIsOfferedAsLessonAndNotedAsTypedIn) {
  Open(testing::WritePuzzle(scratch, "before.sudoku", kPuzzle));  // a file name to forget
  {
    SeenMessage seen;
    const auto ok = PressOkInMessageBox(seen);
    window.OnTypeInPuzzle();
  }
  for (int i = 0; i < 81; ++i) {
    if (kPuzzle[i] == '.') continue;
    window.Cell(i)->setFocus();
    QTest::keyClicks(window.Cell(i), QString(QChar(kPuzzle[i])));
  }
  window.OnTypeInPuzzle();

  const SeenFileDialog seen = Export(scratch.filePath("typed.html"));
  EXPECT_EQ(seen.typedOver, ToQString(kLessonUntitledName));
  const std::string page = testing::ReadAll(scratch.filePath("typed.html")).toStdString();
  lesson::LessonRequest expected;
  expected.name = "Untitled puzzle";
  expected.givens = DigitsOf(kPuzzle);
  expected.givenNote = kPuzzleInputByUserNote;
  EXPECT_EQ(page, lesson::MakeLesson(expected).html);
  EXPECT_NE(page.find("Puzzle Input By User - Cell (1,1)"), std::string::npos);
}

TEST_F(LessonExportTest, TellsTheUserWhenThePageCannotBeWritten) {
  Open(testing::WritePuzzle(scratch, "p.sudoku", kPuzzle));
  const QString path = scratch.filePath("no such folder/p.html");
  SeenMessage message;
  const auto ok = PressOkInMessageBox(message);
  Export(path);
  EXPECT_TRUE(ok->Answered());
  EXPECT_TRUE(message.text.startsWith(ToQString(kUnableToExportMessage) + u'\n'))
      << message.text.toStdString();
  EXPECT_TRUE(message.text.contains("p.html")) << message.text.toStdString();
}

// The window with the file dialog's answer and the message box taken by the test: the
// dialog would first ask whether to replace the existing file.
class ExportOntoWindow : public CMORVADlg {
 public:
  QString answer;
  QStringList messages;

 protected:
  std::optional<QString> AskForLessonPath(const QString&) override { return answer; }
  void MessageBox(const QString& text) override { messages << text; }
};

class ExportOntoTest : public testing::ShownWindowTest<ExportOntoWindow> {};

// Exporting onto the open puzzle's own file, by its name or through a link, is refused with
// the reason, and the puzzle stays as it was.
TEST_F(ExportOntoTest, RefusesToReplaceTheOpenPuzzle) {
  const QString puzzle = testing::WritePuzzle(scratch, "p.sudoku", kPuzzle);
  const QString link = scratch.filePath("link.html");
  ASSERT_TRUE(QFile::link(puzzle, link));
  Open(puzzle);
  for (const QString& target : {puzzle, link}) {
    window.messages.clear();
    window.answer = target;
    window.OnFileExportLesson();
    ASSERT_EQ(window.messages.size(), 1) << target.toStdString();
    EXPECT_TRUE(window.messages.front().startsWith(ToQString(kUnableToExportMessage) + u'\n'));
    EXPECT_TRUE(window.messages.front().contains("It is the puzzle file being read"))
        << window.messages.front().toStdString();
    EXPECT_EQ(testing::ReadAll(puzzle).toStdString(), kPuzzle);
  }
}

TEST_F(LessonExportTest, WithoutAPuzzleAsksForOneInstead) {
  SeenMessage message;
  const auto ok = PressOkInMessageBox(message);
  Menu("File", "Export Lesson\u2026");
  EXPECT_TRUE(ok->Answered());
  EXPECT_EQ(message.text, ToQString(kNoPuzzleMessage));
}

}  // namespace
}  // namespace morva
