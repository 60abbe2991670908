#include "ui/app_icon.h"

#include <QFont>
#include <QPainter>

#include "ui/colours.h"

namespace morva {

QPixmap DrawAppIcon(int size) {
  QPixmap image(size, size);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);

  // The window's background shows between the blocks, as it does between the squares.
  painter.fillRect(0, 0, size, size, kBackgroundBrushColour.ToColor());
  const int gap = size >= 32 ? 2 : 1;
  const int block = (size - 4 * gap) / 3;
  const int margin = (size - 3 * block - 2 * gap) / 2;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int x = margin + c * (block + gap);
      const int y = margin + r * (block + gap);
      QColor fill = kPlainBrushColour.ToColor();
      if (r == 1 && c == 1) fill = kKnownBrushColour.ToColor();
      if (r == 0 && c == 2) fill = kHighlightBrushColour.ToColor();
      if (r == 2 && c == 0) fill = kPossibilitiesBrushColour.ToColor();
      painter.fillRect(x, y, block, block, fill);
    }
  }
  if (size >= 32) {
    QFont digit(QStringLiteral("Arial"));
    digit.setStyleHint(QFont::SansSerif);
    digit.setBold(true);
    digit.setPixelSize(block);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(digit);
    painter.setPen(kKnownTextColour.ToColor());
    const QRect middle(margin + block + gap, margin + block + gap, block, block);
    painter.drawText(middle, Qt::AlignCenter, QStringLiteral("7"));
  }
  return image;
}

QIcon CreateAppIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48}) icon.addPixmap(DrawAppIcon(size));
  return icon;
}

}  // namespace morva
