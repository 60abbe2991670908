/*
 * Builds an opaque Qt colour from a palette colour's three channels.
 */
#include "ui/colours.h"

#include <QColor>

namespace morva {

QColor Rgb::ToColor() const { return QColor(red, green, blue); }

}  // namespace morva
