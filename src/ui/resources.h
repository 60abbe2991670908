#pragma once

#include <array>
#include <string>
#include <string_view>

#include "model/messages.h"

namespace morva {

// Every resource and command number of the window, in one place. Commands and controls are
// known by these numbers: the menus and buttons report them and the handlers are chosen by
// them.

inline constexpr int IDOK = 1;

inline constexpr int IDD_ABOUTBOX = 100;
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_MORVA_DIALOG = 102;
inline constexpr int IDR_MAINFRAME = 128;
inline constexpr int IDR_MENU = 129;

inline constexpr int IDC_SOLVE_PUZZLE = 1001;
inline constexpr int IDC_SHOW_POSSIBILITIES = 1006;
inline constexpr int IDC_HISTORY_LIST = 1007;
inline constexpr int IDC_SINGLE_STEP = 1008;
inline constexpr int IDC_SOLVE_CELL_STEP = 1009;
inline constexpr int IDC_SHOW_HISTORY = 1010;
inline constexpr int IDC_SHOW_ANSWERS = 1011;

inline constexpr int ID_FILE_OPEN = 32771;
inline constexpr int ID_FILE_SAVE_AS = 32772;
inline constexpr int ID_FILE_TYPE_IN_PUZZLE = 32773;
inline constexpr int ID_PUZZLE_CLEAR = 32774;
inline constexpr int ID_PUZZLE_RESET = 32775;
inline constexpr int ID_FILE_CLOSE = 32776;
inline constexpr int ID_HELP_ABOUT = 32777;
inline constexpr int ID_FILE_EXPORT_LESSON = 32778;
/// Edit > Undo and Edit > Redo.
inline constexpr int ID_EDIT_UNDO = 32810;
inline constexpr int ID_EDIT_REDO = 32811;
/// Puzzle > Hint and Help > Techniques.
inline constexpr int ID_PUZZLE_HINT = 32820;
inline constexpr int ID_HELP_TECHNIQUES = 32821;
inline constexpr std::string_view kHintItem = "Hint";
inline constexpr std::string_view kTechniquesItem = "Techniques";
inline constexpr std::string_view kTechniquesCaption = "MORVA: The techniques";
/// The About box's link to the techniques guide.
inline constexpr std::string_view kTechniquesLinkText = "The techniques explained";

/// Squares: id 4001 + 9 x row + column.
inline constexpr int IDC_FIRST_CELL = 4001;
inline constexpr int IDC_LAST_CELL = 4081;
/// The range of ids whose text changes the window listens to; only 4001-4081 are squares.
inline constexpr int IDC_CELL_CHANGE_FIRST = 4000;
inline constexpr int IDC_CELL_CHANGE_LAST = 4091;

/// A square's context menu.
inline constexpr int ID_CELL_SHOW_HISTORY = 199;
inline constexpr int ID_CELL_SHOW_ANSWER = 769;
/// After them: Why Not… with one item a digit the square can no longer hold (digit d is
/// ID_CELL_WHY_NOT + d), and Why This Answer.
inline constexpr int ID_CELL_WHY_NOT = 780;
inline constexpr int ID_CELL_WHY_ANSWER = 790;
inline constexpr std::string_view kWhyNotMenu = "Why &Not…";
inline constexpr std::string_view kWhyAnswerItem = "Why This &Answer";

/// The seven controls that a puzzle enables: the six buttons and the list box.
inline constexpr std::array<int, 7> kPuzzleControls = {
    IDC_SHOW_HISTORY, IDC_SHOW_POSSIBILITIES, IDC_HISTORY_LIST, IDC_SINGLE_STEP,
    IDC_SOLVE_PUZZLE, IDC_SOLVE_CELL_STEP,    IDC_SHOW_ANSWERS};

inline constexpr std::string_view kAppName = "MORVA";

/// One control of a dialog template; position and size in dialog units.
struct TemplateControl {
  int id;
  enum class Kind { PushButton, ListBox } kind;
  std::string_view caption;
  int x, y, width, height;
};

/// Template 102, the main window: its size in dialog units and its controls in template
/// order, which is also their tab order.
inline constexpr int kMainTemplateWidth = 374;
inline constexpr int kMainTemplateHeight = 335;
inline constexpr std::string_view kMainCaption = "MORVA";
inline constexpr std::array<TemplateControl, 7> kMainTemplate = {{
    {IDC_SOLVE_PUZZLE, TemplateControl::Kind::PushButton, "SOLVE PUZZLE", 260, 155, 94, 18},
    {IDC_SHOW_POSSIBILITIES, TemplateControl::Kind::PushButton, "SHOW POSSIBILITIES", 260, 70, 94,
     18},
    {IDC_HISTORY_LIST, TemplateControl::Kind::ListBox, "", 7, 225, 359, 103},
    {IDC_SHOW_HISTORY, TemplateControl::Kind::PushButton, "SHOW HISTORY", 260, 174, 94, 18},
    {IDC_SINGLE_STEP, TemplateControl::Kind::PushButton, kSingleStep, 260, 114, 94, 18},
    {IDC_SOLVE_CELL_STEP, TemplateControl::Kind::PushButton, kSolveCellStep, 260, 32, 94, 18},
    {IDC_SHOW_ANSWERS, TemplateControl::Kind::PushButton, "SHOW ANSWERS", 260, 51, 94, 18},
}};

/// Template 100, the About box.
inline constexpr int kAboutTemplateWidth = 203;
inline constexpr int kAboutTemplateHeight = 121;
inline constexpr std::string_view kAboutCaption = "About MORVA";
struct AboutLayout {
  int x, y, width, height;
};
inline constexpr AboutLayout kAboutIcon = {11, 17, 20, 20};
inline constexpr AboutLayout kAboutVersion = {40, 10, 119, 8};
inline constexpr AboutLayout kAboutOk = {146, 7, 50, 16};
inline constexpr AboutLayout kAboutDescription = {21, 79, 162, 20};
inline constexpr AboutLayout kAboutTechniquesLink = {21, 104, 162, 10};
inline constexpr std::string_view kAboutVersionText = "MORVA Version 1.01";
inline constexpr std::string_view kAboutDescriptionText =
    "Solves Sudoku the way a person would,\nexplaining every step in plain English.";

/// Menu 129: three menus, each item with its command.
struct MenuItem {
  std::string_view menu;
  std::string_view text;
  int command;
};
inline constexpr std::array<MenuItem, 8> kMainMenu = {{
    {"File", "Open", ID_FILE_OPEN},
    {"File", "Save As", ID_FILE_SAVE_AS},
    {"File", "Type in Puzzle", ID_FILE_TYPE_IN_PUZZLE},
    {"File", "Export Lesson…", ID_FILE_EXPORT_LESSON},
    {"File", "Close", ID_FILE_CLOSE},
    {"Puzzle", "Clear", ID_PUZZLE_CLEAR},
    {"Puzzle", "Reset", ID_PUZZLE_RESET},
    {"Help", "About MORVA", ID_HELP_ABOUT},
}};

/// The Edit menu, after File: Undo and Redo of the learner's last commands.
inline constexpr std::string_view kEditMenu = "Edit";
inline constexpr std::string_view kUndoItem = "Undo";
inline constexpr std::string_view kRedoItem = "Redo";

/// String 101, the About item of an application system menu (none on this platform).
inline constexpr std::string_view kAboutMenuString = "&About MORVA...";

/// The squares' context menu items.
inline constexpr std::string_view kShowHistoryItem = "&Show &History";
inline constexpr std::string_view kShowAnswerItem = "Show &Answer";

/// The puzzle file dialogs.
inline constexpr std::string_view kPuzzleDefaultExtension = "Sudoku";
inline constexpr std::string_view kPuzzleInitialFileName = "*.Sudoku";
inline constexpr std::string_view kPuzzleFileFilter =
    "Sudoku Files (*.sudoku)|*.sudoku|All Files (*.*)|*.*||";

/// Shown when a file dialog is confirmed with a name that holds a wildcard.
inline constexpr std::string_view kWildcardNameMessage =
    "A file name cannot contain * or ?. Please choose another name.";

/// The lesson file dialog: a page of HTML, under its command's own caption.
inline constexpr std::string_view kLessonDialogTitle = "Export Lesson";
inline constexpr std::string_view kLessonDefaultExtension = "html";
inline constexpr std::string_view kLessonFileFilter =
    "HTML Files (*.html)|*.html|All Files (*.*)|*.*||";
/// The name offered for a puzzle typed in or made, which has no file name to follow.
inline constexpr std::string_view kLessonUntitledName = "lesson.html";
/// Shown, with the path and the reason on further lines, when the lesson could not be
/// written.
inline constexpr std::string_view kUnableToExportMessage = "Unable to export lesson!";

/// Button 1006's two captions.
inline constexpr std::string_view kShowPossibilitiesCaption = "SHOW POSSIBILITIES";
inline constexpr std::string_view kHidePossibilitiesCaption = "HIDE POSSIBILITIES";

/// The window's messages, every blank counted.
inline constexpr std::string_view kTypeInPuzzleMessage =
    "Enter digits into cells.  Select this menu item again to indicate you have completed your "
    "input.";
inline constexpr std::string_view kNoPuzzleMessage =
    "Please enter a puzzle in one of three ways:\n\r1.  By selecting File->Type In Puzzle\n\r2.  "
    "By selecting File->Open\n\r3.  By dragging and dropping a sudoku file";
/// Shown, with the path on a second line, when Save As could not write the file: the user
/// must not leave believing the puzzle is saved.
inline constexpr std::string_view kUnableToSaveMessage = "Unable to save puzzle!";

/// Asked before Escape, or Enter on a square or the list box, ends the window while a
/// puzzle is loaded or being typed in: a key pressed a moment too late must not take the
/// puzzle and every step with it. File > Close, Ctrl+Q and the close box do not ask.
inline constexpr std::string_view kCloseQuestion =
    "Close MORVA? The puzzle and the steps taken on it will be lost.";

/// Notes the window passes to SetAnswerAt.

}  // namespace morva
