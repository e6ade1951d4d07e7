#pragma once
// The main window's own look: its background, fonts and the row of command
// buttons. The style of its controls is in the application's style sheet
// (theme/vantor.qss), which every window shares.
#include <QColor>
#include <QString>
#include <vector>

class QPainter;
class QPushButton;
class QRect;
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
// The designed background (a gradient over the 800 x 600 design), which the
// window paints itself where a skin sets none.
void paintBackground(QPainter& painter, const QRect& area);
// Lays buttons out in one row between left and right, each as wide as its
// caption needs plus an equal share of the rest.
void arrangeCommandRow(const std::vector<QPushButton*>& buttons, int left, int right, int top, int height);

}  // namespace mainlook
}  // namespace vantor
