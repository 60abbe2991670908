/*
 * Renders an SVG resource into square pixmaps and gathers seven sizes in one icon.
 */
#include "ui/app_icon.h"

#include <QPainter>
#include <QSvgRenderer>

namespace morva {

QPixmap DrawAppIcon(int size) {
  QPixmap image(size, size);
  // A new pixmap's pixels are uninitialised, so they are cleared before painting.
  image.fill(Qt::transparent);
  QSvgRenderer picture(QStringLiteral(":/morva.svg"));
  QPainter painter(&image);
  picture.render(&painter, QRectF(0, 0, size, size));
  return image;
}

QIcon CreateAppIcon() {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawAppIcon(size));
  return icon;
}

}  // namespace morva
