#pragma once
// A skin colour as the screens draw it: a desktop colour is looked up in the
// desktop's palette (the application palette the platform theme gives),
// any other colour is its red, green and blue.
#include <QColor>
#include <QPalette>

#include "presentation/Skin.h"

namespace vantor {

QPalette::ColorRole paletteRole(skin::PaletteRole role);
QPalette::ColorGroup paletteGroup(skin::PaletteGroup group);
// The desktop's colour of this kind, now.
QColor desktopColour(const skin::SystemColour& colour);
QColor toQColor(const skin::Colour& colour);

}  // namespace vantor
