#include "Viewers.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>

#include "Design.h"
#include "PictureBox.h"
#include "shared/ControlNames.h"
#include "shared/WalkthroughView.h"
#include "presentation/files/RegularFile.h"
#include "presentation/viewers/Viewers.h"

namespace vantor {

namespace ui = controls::mainWindow;

using design::make;
using design::tw;

namespace {

QRect pxRect(const viewers::TwipsRect& r) { return QRect(tw(r.left), tw(r.top), tw(r.width), tw(r.height)); }

}  // namespace

Viewers::Viewers(QWidget* window) : QObject(window) {
  whatsNew_ = make<QTextBrowser>(window, ui::whatsnew);
  whatsNew_->setGeometry(tw(135), tw(1605), tw(1095), tw(240));
  whatsNew_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  whatsNew_->hide();
  walkthrough_ = make<WalkthroughView>(window, ui::Walkbox);
  walkthrough_->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  walkthrough_->hide();
  map_ = make<PictureBox>(window, ui::Mapdisp);
  map_->setGeometry(tw(1395), tw(1470), tw(10530), tw(105));
  map_->hide();
  quitHelp_ = make<QPushButton>(window, ui::QuitHelp, QStringLiteral("Quit Help System"));
  quitHelp_->setGeometry(620, 548, 150, 30);
  quitHelp_->hide();

  whatsNew_->setAccessibleName(QStringLiteral("What's New"));
  walkthrough_->setAccessibleName(QStringLiteral("Walkthrough"));
  map_->setAccessibleName(QStringLiteral("Map"));

  whatsNew_->viewport()->installEventFilter(this);
  whatsNew_->viewport()->setCursor(Qt::PointingHandCursor);
  // A large walkthrough that turns out unreadable: the window closes the viewer again.
  connect(walkthrough_, &WalkthroughView::loadFailed, this, [this](const QString& path, const QString& error) {
    if (walkthrough_->isHidden()) return;
    emit walkthroughFailed(path, error);
  });
}

bool Viewers::eventFilter(QObject* watched, QEvent* event) {
  if (watched == whatsNew_->viewport() && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    emit whatsNewClicked();
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------- What's New

void Viewers::clearWhatsNew() { whatsNew_->clear(); }
void Viewers::setWhatsNew(const QString& text) { whatsNew_->setPlainText(text); }
void Viewers::revealWhatsNew() { whatsNew_->show(); }

bool Viewers::whatsNewExpanded() const { return viewers::whatsNewIsExpanded(whatsNew_->width() * 15); }

bool Viewers::whatsNewUsable() const { return whatsNew_->isVisible() && whatsNew_->isEnabled(); }

void Viewers::setWhatsNewExpanded(bool expanded) {
  whatsNew_->setGeometry(pxRect(expanded ? viewers::kWhatsNewExpanded : viewers::kWhatsNewCollapsed));
  // Folded, the panel is a tab showing the document's first line; expanded,
  // it scrolls when the document is longer than the panel.
  whatsNew_->setVerticalScrollBarPolicy(expanded ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  if (!expanded) {
    whatsNew_->verticalScrollBar()->setValue(0);
    whatsNew_->horizontalScrollBar()->setValue(0);
  } else {
    whatsNew_->raise();
  }
}

// ---------------------------------------------------------------- map

void Viewers::openMap(const QPixmap& picture) {
  map_->setGeometry(pxRect(viewers::kViewerOpen));
  map_->setPicture(picture);
  map_->show();
  map_->raise();
}

QSize Viewers::mapPictureSize() const {
  const double scale = map_->devicePixelRatioF();
  const QSize open = pxRect(viewers::kViewerOpen).size();
  return QSize(qRound(open.width() * scale), qRound(open.height() * scale));
}

void Viewers::closeMap() {
  map_->hide();
  map_->setGeometry(pxRect(viewers::kViewerClosed));
}

bool Viewers::mapOpen() const { return !map_->isHidden(); }
bool Viewers::mapShown() const { return map_->isVisible(); }

// ---------------------------------------------------------------- walkthrough

Status Viewers::openWalkthrough(const std::string& path) {
  // As with the map: check first, open only what can be shown.
  if (Status usable = files::isRegular(path, files::kMaxDocumentBytes); !usable) return usable;
  // A large file is read on a worker while the viewer already stands open.
  if (Status opened = walkthrough_->open(path); !opened) return opened;
  walkthrough_->setGeometry(pxRect(viewers::kViewerOpen));
  walkthrough_->show();
  walkthrough_->raise();
  walkthrough_->setFocus(Qt::OtherFocusReason);  // the keys scroll it
  return {};
}

void Viewers::closeWalkthrough() {
  walkthrough_->hide();
  walkthrough_->clear();  // its memory, and a load still running, go with it
  walkthrough_->setGeometry(pxRect(viewers::kViewerClosed));
}

bool Viewers::walkthroughOpen() const { return !walkthrough_->isHidden(); }
bool Viewers::walkthroughShown() const { return walkthrough_->isVisible(); }

}  // namespace vantor
