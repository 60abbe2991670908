/*
 * Shows the keyboard focus as a band around a grid square. Focus changes in the application reach
 * Follow, which places the frame behind the focused square or hides it; painting fills the whole
 * frame, as the square covers its middle.
 */
#include "ui/focus_frame.h"

#include <QApplication>
#include <QPainter>

#include "ui/colours.h"
#include "ui/sudoku_edit.h"

namespace morva {

SquareFocusFrame::SquareFocusFrame(QWidget* grid) : QWidget(grid) {
  setObjectName(QStringLiteral("focusFrame"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
  // Picks up a focus that was set before the connection existed.
  Follow(QApplication::focusWidget());
}

void SquareFocusFrame::Follow(QWidget* focused) {
  auto* square = dynamic_cast<CSudokuEdit*>(focused);
  if (square == nullptr || square->parentWidget() != parentWidget()) {
    hide();
    return;
  }
  setGeometry(square->geometry().adjusted(-kWidth, -kWidth, kWidth, kWidth));
  lower();  // under the squares: only the band around the focused one shows
  show();
}

void SquareFocusFrame::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), ToColor(kFocusFrameColour));
}

}  // namespace morva
