#pragma once

#include <QIcon>
#include <QPixmap>

namespace morva {

/// Icon 128, drawn here: a small grid of nine blocks with a marked square and, from 32
/// pixels up, a bold answer in the middle block. Images of 16, 32 and 48 pixels.
QIcon CreateAppIcon();

/// One image of icon 128, `size` pixels square.
QPixmap DrawAppIcon(int size);

}  // namespace morva
