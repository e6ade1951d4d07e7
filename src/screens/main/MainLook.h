#pragma once
// The main window's look: colours, fonts and the style of its controls.
// Kept apart from the behaviour so a skin (or a new design) touches one place.
#include <QColor>
#include <QString>
#include <vector>

class QPushButton;
class QWidget;

namespace vantor {
namespace mainlook {

inline const QColor kBackTop{0x10, 0x14, 0x22};
inline const QColor kBackBottom{0x1c, 0x23, 0x3a};
inline const QColor kPanel{0x24, 0x2d, 0x48};
inline const QColor kText{0xe8, 0xec, 0xf4};
inline const QColor kAccent{0xf2, 0xa9, 0x3b};  // amber
inline const QColor kCool{0x5c, 0xc8, 0xf2};    // cyan

// Gives the main window (and the controls its components made on it) its look.
void apply(QWidget& window);
// The game list's filter popup, a window of its own: the list's colours.
QString popupStyle();
// The "?" button's menu, also a window of its own.
QString menuStyle();
// Lays buttons out in one row between left and right, each as wide as its
// caption needs plus an equal share of the rest.
void arrangeCommandRow(const std::vector<QPushButton*>& buttons, int left, int right, int top, int height);

}  // namespace mainlook
}  // namespace vantor
