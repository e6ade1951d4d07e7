#pragma once
// Helpers shared by the main window's components: the 800 x 600 design keeps
// its positions in twips (15 to a pixel), and every control is made with the
// object name that tests and screen readers find it by.
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <type_traits>

#include "shared/ControlNames.h"
#include "shared/ScreenContext.h"

namespace vantor::design {

inline int tw(int twips) { return (twips + 7) / 15; }
inline void moveTw(QWidget* w, int leftTw, int topTw) { w->move(tw(leftTw), tw(topTw)); }

template <typename W>
W* make(QWidget* parent, controls::Name name, const QString& text = QString()) {
  auto* w = new W(parent);
  w->setObjectName(name);
  if constexpr (std::is_base_of_v<QLabel, W> || std::is_base_of_v<QPushButton, W> ||
                std::is_base_of_v<QLineEdit, W>) {
    if (!text.isNull()) w->setText(text);
  }
  return w;
}

// One of the window's pictures (resources/pictures/<name>.png).
inline QPixmap art(const ScreenContext& ctx, const QString& name) {
  return QPixmap(ctx.resourcePath(QStringLiteral("pictures/") + name + QStringLiteral(".png")));
}

}  // namespace vantor::design
