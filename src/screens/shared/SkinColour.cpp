#include "shared/SkinColour.h"

#include <QGuiApplication>

namespace vantor {

QPalette::ColorRole paletteRole(skin::PaletteRole role) {
  using R = skin::PaletteRole;
  switch (role) {
    case R::Window: return QPalette::Window;
    case R::WindowText: return QPalette::WindowText;
    case R::Base: return QPalette::Base;
    case R::Text: return QPalette::Text;
    case R::Button: return QPalette::Button;
    case R::ButtonText: return QPalette::ButtonText;
    case R::Light: return QPalette::Light;
    case R::Midlight: return QPalette::Midlight;
    case R::Mid: return QPalette::Mid;
    case R::Dark: return QPalette::Dark;
    case R::Shadow: return QPalette::Shadow;
    case R::Highlight: return QPalette::Highlight;
    case R::HighlightedText: return QPalette::HighlightedText;
    case R::Link: return QPalette::Link;
    case R::ToolTipBase: return QPalette::ToolTipBase;
    case R::ToolTipText: return QPalette::ToolTipText;
  }
  return QPalette::Window;
}

QPalette::ColorGroup paletteGroup(skin::PaletteGroup group) {
  switch (group) {
    case skin::PaletteGroup::Active: return QPalette::Active;
    case skin::PaletteGroup::Inactive: return QPalette::Inactive;
    case skin::PaletteGroup::Disabled: return QPalette::Disabled;
  }
  return QPalette::Active;
}

QColor desktopColour(const skin::SystemColour& colour) {
  return QGuiApplication::palette().color(paletteGroup(colour.group), paletteRole(colour.role));
}

QColor toQColor(const skin::Colour& colour) {
  if (colour.system) return desktopColour(*colour.system);
  return QColor(colour.rgb.r, colour.rgb.g, colour.rgb.b);
}

}  // namespace vantor
