#pragma once

#include <QColor>

#include "model/palette.h"

namespace morva {

/// One of the palette's colours as the window paints it.
inline QColor ToColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

}  // namespace morva
