/*
 * Plays the user's part in window tests: it answers dialogs and menus, and reads back what the
 * windows show. A modal window or pop-up holds up the code that opened it, so the answer is set up
 * first: a WhenShown polls by timer from inside that window's event loop, notes the contents in
 * the caller's struct, then clicks or types. The returned object and the struct must both outlive
 * the wait. Menu walks take the click as a parameter, so one walk serves synthetic and real input.
 */
#include "window_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <cstdlib>
#include <vector>

#include "ui/morva_dlg.h"
#include "ui/sudoku_edit.h"

namespace morva::testing {

WhenShown::WhenShown(Finder find, std::function<void(QWidget*)> answer) {
  m_timer.setInterval(10);
  QObject::connect(&m_timer, &QTimer::timeout,
                   [this, find = std::move(find), answer = std::move(answer)] {
                     QWidget* shown = find();
                     // A window found before it is visible is left for a later tick, 10 ms on.
                     if (shown == nullptr || !shown->isVisible()) return;
                     // Stopped before answering, because an answer may run the event loop itself,
                     // as WalkMenu does while it waits, and another tick would then answer a
                     // second time. Answered() so turns true when the window is found, not when
                     // its answer is done.
                     m_timer.stop();
                     m_answered = true;
                     answer(shown);
                   });
  m_timer.start();
}

// Once this object is gone no tick can reach the caller's captured references, even if the window
// never came.
WhenShown::~WhenShown() { m_timer.stop(); }

namespace {

template <typename Window>
WhenShown::Finder ModalOfType() {
  // A modal window of another type casts to null and the polling goes on, which is what makes the
  // static_casts in the answers below valid.
  return [] { return qobject_cast<Window*>(QApplication::activeModalWidget()); };
}

}  // namespace

namespace {

void NoteMessage(const QMessageBox* box, SeenMessage& seen) {
  seen.caption = box->windowTitle();
  seen.text = box->text();
  for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
  if (box->defaultButton() != nullptr) seen.defaultButton = box->defaultButton()->text();
}

}  // namespace

std::unique_ptr<WhenShown> PressOkInMessageBox(SeenMessage& seen) {
  return std::make_unique<WhenShown>(ModalOfType<QMessageBox>(), [&seen](QWidget* window) {
    auto* box = static_cast<QMessageBox*>(window);
    // Noted before the click, since the click closes the box.
    NoteMessage(box, seen);
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
}

std::unique_ptr<WhenShown> AnswerQuestion(bool yes, SeenMessage& seen) {
  return std::make_unique<WhenShown>(ModalOfType<QMessageBox>(), [yes, &seen](QWidget* window) {
    auto* box = static_cast<QMessageBox*>(window);
    NoteMessage(box, seen);
    QAbstractButton* button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
    // A box without the standard Yes or No button gets its first button clicked, whichever answer
    // was asked for.
    if (button == nullptr) button = box->buttons().value(0);
    QTest::mouseClick(button, Qt::LeftButton);
  });
}

std::unique_ptr<WhenShown> AnswerFileDialog(const QString& path, SeenFileDialog& seen) {
  return std::make_unique<WhenShown>(ModalOfType<QFileDialog>(), [path, &seen](QWidget* window) {
    auto* dialog = static_cast<QFileDialog*>(window);
    seen.save = dialog->acceptMode() == QFileDialog::AcceptSave;
    seen.title = dialog->windowTitle();
    seen.nameFilters = dialog->nameFilters();
    seen.defaultSuffix = dialog->defaultSuffix();
    // Qt's own file dialog gives its name field this object name. Where it is not found the dialog
    // is cancelled, so that the command waiting on it can return.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name != nullptr) seen.typedOver = name->text();
    if (path.isEmpty() || name == nullptr) {
      QTest::keyClick(dialog, Qt::Key_Escape);
      return;
    }
    // The path goes in whole, as if pasted: typed key by key, the name completer's pop-up
    // would take the Enter that follows.
    name->setFocus();
    // With the offered name selected, insert() replaces it instead of adding to it.
    name->selectAll();
    name->insert(path);
    QTest::keyClick(name, Qt::Key_Return);
  });
}

std::unique_ptr<WhenShown> ChooseFromMenu(const QString& item, SeenMenu& seen) {
  return std::make_unique<WhenShown>(
      [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
      [item, &seen](QWidget* window) {
        auto* menu = static_cast<QMenu*>(window);
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
          // A separator still takes an entry, so that items and enabled keep the same indexes.
          seen.items << (action->isSeparator() ? QString() : action->text());
          seen.enabled << action->isEnabled();
          // Compares the raw text, mnemonic ampersand included: "Open" does not match "&Open"
          // here, unlike in WalkMenu.
          if (!action->isSeparator() && action->text() == item) chosen = action;
        }
        if (chosen == nullptr || !chosen->isEnabled()) {
          QTest::keyClick(menu, Qt::Key_Escape);
          return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
      });
}

QString PlainText(const QString& text) {
  QString plain;
  for (qsizetype i = 0; i < text.size(); ++i) {
    // Skips the marker and copies what follows: "&Open" gives "Open", "A&&B" gives "A&B", and a
    // lone ampersand at the end is kept.
    if (text[i] == u'&' && i + 1 < text.size()) ++i;  // "&&" stands for one ampersand
    plain += text[i];
  }
  return plain;
}

bool SyntheticClick(QWidget* widget, QPoint at) {
  // The move first: a submenu opens on hover, as it does under a person's pointer.
  QTest::mouseMove(widget, at);
  QTest::mouseClick(widget, Qt::LeftButton, {}, at);
  // Reports success because synthetic events have no failure to pass on; the result is there to
  // fit Clicker.
  return true;
}

namespace {

// Clicks each item of `path` in turn, from the open (or opening) menu `popup`, a submenu's
// item opening that submenu; `seen` notes what the menu of the last item offered. False,
// with every menu it reached closed, when one of them is not there: every wait is bounded.
bool WalkMenu(QMenu* popup, const QStringList& path, const Clicker& click, SeenMenu* seen) {
  std::vector<QMenu*> opened;
  const auto fail = [&opened] {
    // Closes the deepest submenu first, then its parents.
    for (auto menu = opened.rbegin(); menu != opened.rend(); ++menu) (*menu)->close();
    return false;
  };
  for (qsizetype step = 0;; ++step) {
    if (!QTest::qWaitFor([popup] { return popup->isVisible(); })) return fail();
    opened.push_back(popup);
    // Reached only with an empty path, as when ChooseMenuPath is given a title alone: the menu
    // opens, is closed again, and the walk fails.
    if (step == path.size()) return fail();
    QAction* item = nullptr;
    for (QAction* action : popup->actions()) {
      if (PlainText(action->text()) == path[step]) item = action;
    }
    if (item == nullptr) return fail();
    const bool last = step + 1 == path.size();
    // Noted before the click, which may close the menu and run the command.
    if (last && seen != nullptr) {
      for (QAction* action : popup->actions()) {
        seen->items << (action->isSeparator() ? QString() : PlainText(action->text()));
        seen->enabled << action->isEnabled();
      }
    }
    // The last item must have no submenu and each earlier one must have one; for {"A", "B"}, A has
    // to open a menu and B has to be a plain command.
    if (last != (item->menu() == nullptr)) return fail();
    if (!click(popup, popup->actionGeometry(item).center())) return fail();
    if (last) return true;
    popup = item->menu();
  }
}

}  // namespace

bool ChooseMenuPath(QMenuBar* bar, const QStringList& path, const Clicker& click) {
  if (path.isEmpty()) return false;
  QAction* title = nullptr;
  for (QAction* action : bar->actions()) {
    if (PlainText(action->text()) == path.front()) title = action;
  }
  if (title == nullptr || title->menu() == nullptr) return false;
  if (!click(bar, bar->actionGeometry(title).center())) return false;
  return WalkMenu(title->menu(), path.mid(1), click, nullptr);
}

std::unique_ptr<WhenShown> ChooseFromMenuPath(const QStringList& path, const Clicker& click,
                                              SeenMenu& seen, bool& chosen) {
  // Cleared at once, so it reads false if no menu ever comes up.
  chosen = false;
  return std::make_unique<WhenShown>(
      [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
      [path, click, &seen, &chosen](QWidget* window) {
        chosen = WalkMenu(static_cast<QMenu*>(window), path, click, &seen);
      });
}

bool ChooseMenuCommand(QMenuBar* bar, const QString& menu, const QString& item) {
  return ChooseMenuPath(bar, {menu, item});
}

QImage OnScreen(QWidget* widget) {
  QWidget* window = widget->window();
  // Repaints are posted, and the platform may hold them back a few milliseconds to gather
  // them: let them all reach the screen before reading it.
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QTest::qWait(5);
  }
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  const QPixmap shot = window->screen()->grabWindow(window->winId(), at.x(), at.y(),
                                                    widget->width(), widget->height());
  // This format makes each pixel opaque, so ColoursOf can compare it directly with QColor::rgb().
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels of each colour that differs from the background and takes the largest count as
// ink. Smoothed edges spread over many shades: with 40 black pixels and 12 of one grey, ink is
// black and inkPixels 40.
PaintedColours ColoursOf(QWidget* widget) {
  const QImage image = OnScreen(widget);
  PaintedColours colours;
  colours.background = image.pixelColor(1, 1);
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      if (pixel != colours.background.rgb()) ++counts[pixel];
    }
  }
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    // As inkPixels starts at 0, a blank widget leaves ink an invalid colour.
    if (it.value() > colours.inkPixels) {
      colours.inkPixels = it.value();
      colours.ink = QColor::fromRgb(it.key());
    }
  }
  return colours;
}

bool IsNear(const QColor& a, const QColor& b, int tolerance) {
  // Each channel is judged alone: at tolerance 16, reds of 100 and 116 are near, 100 and 117 are
  // not.
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QString WritePuzzle(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  // The file is flushed and closed when it leaves scope, so the caller can open the path straight
  // away.
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::string ShownDigits(const CMORVADlg& window) {
  std::string shown;
  for (int i = 0; i < 81; ++i) {
    const QString text = window.Cell(i)->GetWindowText();
    // One character per cell keeps the result 81 long, with position i for cell i; a cell reading
    // "57" gives '5'.
    shown += text.isEmpty() ? '.' : text.front().toLatin1();
  }
  return shown;
}

}  // namespace morva::testing
