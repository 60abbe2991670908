#pragma once

#include <QIcon>
#include <QPixmap>

namespace morva {

/// Icon 128: a small grid of nine blocks with a marked block and a bold answer in the
/// middle one. Drawn from the same picture that the installed icons are made from, at the
/// sizes a desktop asks for (16 to 256 pixels).
QIcon CreateAppIcon();

/// One image of icon 128, `size` pixels square.
QPixmap DrawAppIcon(int size);

}  // namespace morva
