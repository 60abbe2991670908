/*
 * Adds Alt letters and shortcuts to a menu bar that is already filled. AddMenuKeys marks the
 * titles and hands each menu to AddKeys, which works through the items and goes down into
 * submenus. Letters are found by an item's text, shortcuts by the command number stored in its
 * data, so both must be set beforehand.
 */
#include "ui/menu_keys.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <string_view>

#include "ui/dialog_platform.h"
#include "ui/resources.h"

namespace morva {

namespace {

/// Each menu's and item's text with its letter marked; no two in one menu share a letter.
struct Mnemonic {
  std::string_view text;
  std::string_view marked;
};
constexpr Mnemonic kMnemonics[] = {
    {"File", "&File"},
    {"Edit", "&Edit"},
    {"Undo", "&Undo"},
    {"Redo", "&Redo"},
    {"Puzzle", "&Puzzle"},
    {"Help", "&Help"},
    {"Open", "&Open"},
    {"Save As", "Save &As"},
    {"Type in Puzzle", "&Type in Puzzle"},
    {"Export Lesson…", "&Export Lesson…"},
    {"Close", "&Close"},
    {"Clear", "&Clear"},
    {"Reset", "&Reset"},
    {"New Puzzle", "&New Puzzle"},
    {"Advanced Techniques", "&Advanced Techniques"},
    {"About MORVA", "&About MORVA"},
    {"Hint", "&Hint"},
    {"Techniques", "&Techniques"},
    // Puzzle > New Puzzle, one item a level.
    {"Easy", "&Easy"},
    {"Medium", "&Medium"},
    {"Hard", "&Hard"},
    {"Advanced", "&Advanced"},
    {"Expert", "E&xpert"},
    {"Beyond MORVA", "&Beyond MORVA"},
};

// The whole text must match, so an item that is already marked, such as "&File", finds no entry
// and stays as it is when this runs again.
void MarkMnemonic(QAction* action) {
  for (const Mnemonic& m : kMnemonics) {
    if (action->text() == ToQString(m.text)) {
      action->setText(ToQString(m.marked));
      return;
    }
  }
}

/// The platform's own key for a command where it has one, else the usual one.
QKeySequence ShortcutFor(int command) {
  // A standard key may have no binding on the current platform and then gives an empty sequence.
  // Where Quit has none, Close falls back to Ctrl+Q.
  const auto standard = [](QKeySequence::StandardKey key, QKeySequence usual) {
    const QKeySequence own(key);
    return own.isEmpty() ? usual : own;
  };
  switch (command) {
    case ID_FILE_OPEN:
      return standard(QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O));
    case ID_FILE_SAVE_AS:
      return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
    case ID_FILE_CLOSE:
      return standard(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));
    case ID_HELP_ABOUT:
      return QKeySequence(Qt::Key_F1);
    case ID_PUZZLE_HINT:
      return QKeySequence(Qt::CTRL | Qt::Key_H);
    case ID_EDIT_UNDO:
      return QKeySequence(Qt::CTRL | Qt::Key_Z);
    case ID_EDIT_REDO:
      return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    default:
      return {};
  }
}

void AddKeys(QMenu* menu) {
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    MarkMnemonic(action);
    // A submenu's title gets its letter above but no shortcut; the keys go to the items inside it.
    if (action->menu() != nullptr) {
      AddKeys(action->menu());
      continue;
    }
    bool isCommand = false;
    // The flag tells an item without a command from one whose number is 0, since toInt returns 0
    // for both.
    const int command = action->data().toInt(&isCommand);
    if (!isCommand) continue;
    // Undo and Redo answer to every key the platform gives them (Redo has two on some).
    const QList<QKeySequence> platform =
        command == ID_EDIT_UNDO   ? QKeySequence::keyBindings(QKeySequence::Undo)
        : command == ID_EDIT_REDO ? QKeySequence::keyBindings(QKeySequence::Redo)
                                  : QList<QKeySequence>();
    // When the platform has keys for Undo or Redo, the full list is set and ShortcutFor is not
    // asked; its entries for these two commands serve only when that list is empty.
    if (!platform.isEmpty()) {
      action->setShortcuts(platform);
      continue;
    }
    const QKeySequence shortcut = ShortcutFor(command);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  }
}

}  // namespace

void AddMenuKeys(QMenuBar* bar) {
  for (QAction* title : bar->actions()) {
    MarkMnemonic(title);
    if (title->menu() != nullptr) AddKeys(title->menu());
  }
}

}  // namespace morva
