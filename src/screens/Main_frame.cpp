// Frame, full screen, viewers and about box of the main window: the title
// drag, the minimise / full-screen / window buttons, the start-up's display
// mode, the map, walkthrough and What's New viewers, and the about button.
#include <QEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QWindow>

#include "Main.h"
#include "AboutBox.h"
#include "common/PictureFile.h"
#include "common/ScreenHandover.h"
#include "common/WalkthroughView.h"
#include "presentation/files/RegularFile.h"
#include "presentation/frame/Frame.h"
#include "presentation/viewers/ViewerDocument.h"
#include "presentation/viewers/Viewers.h"

namespace vantor {

namespace {

// Twips to pixels, rounded as the rest of the window's design.
int px(int twips) { return (twips + 7) / 15; }
QRect pxRect(const viewers::TwipsRect& r) { return QRect(px(r.left), px(r.top), px(r.width), px(r.height)); }

// Mouse events of the title image and clicks on the What's New panel.
class FrameEvents : public QObject {
 public:
  FrameEvents(Main* main) : QObject(main), main_(main) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == main_->title && event->type() == QEvent::MouseMove) {
      main_->title_MouseMove(static_cast<QMouseEvent*>(event)->buttons());
    } else if (watched == main_->whatsnew->viewport() && event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      main_->whatsnew_Click();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Main* main_;
};

}  // namespace

void Main::wireFrame() {
  auto* events = new FrameEvents(this);
  frameEvents_ = events;
  title->installEventFilter(events);
  whatsnew->viewport()->installEventFilter(events);
  whatsnew->viewport()->setCursor(Qt::PointingHandCursor);
  // A large walkthrough that turns out unreadable closes the viewer again.
  connect(Walkbox, &WalkthroughView::loadFailed, this, [this](const QString& path, const QString& error) {
    if (Walkbox->isHidden()) return;
    walkbut_Click();
    Messtext = viewers::walkthroughUnreadable(ss(path), ss(error));
    DispErrorMessage();
  });

  connect(Minbut, &QPushButton::clicked, this, &Main::Minbut_Click);
  connect(maxbut, &QPushButton::clicked, this, &Main::maxbut_Click);
  connect(resbut, &QPushButton::clicked, this, &Main::resbut_Click);
  connect(Qbut, &QPushButton::clicked, this, &Main::showHelpMenu);  // the guide, or Qbut_Click
  connect(mapbut, &QPushButton::clicked, this, &Main::mapbut_Click);
  connect(walkbut, &QPushButton::clicked, this, &Main::walkbut_Click);

  onStartDrag = [this] { return windowHandle() && windowHandle()->startSystemMove(); };
  onGofullscreen = [this] { enterFullScreen(true); };
  onGowindowed = [this] {
    Fullscr.CloseCDXVBScreen();
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  };
}

// ---------------------------------------------------------------- the frame

void Main::title_MouseMove(Qt::MouseButtons buttons) {
  if (buttons != Qt::LeftButton) return;  // right, middle or several buttons: no drag
  if (Fullscr.active()) return;           // a full screen has nowhere to go
  if (onStartDrag) onStartDrag();
}

void Main::Minbut_Click() { Fullscr.topLevel(this)->showMinimized(); }

bool Main::enterFullScreen(bool quietRepeat) {
  QString reason;
  if (Fullscr.CreateFullScreen(this, frame::kFullWidth, frame::kFullHeight, frame::kFullBpp, &reason)) {
    fullScreenRefusalShown_ = false;
    return true;
  }
  if (!(quietRepeat && fullScreenRefusalShown_)) {
    Messtext = frame::fullScreenFailed(ss(reason));
    DispErrorMessage();
    fullScreenRefusalShown_ = true;
  }
  return false;
}

void Main::maxbut_Click() {
  // Full screen first: when it is refused the buttons stay as they are, so
  // they never claim a full screen that is not there.
  if (!enterFullScreen(false)) return;
  maxbut->hide();
  resbut->show();
}

void Main::resbut_Click() {
  // Leaving full screen gives the window back where it was before; without
  // a full screen to leave, the window is placed at the restore position.
  const bool leavingFullScreen = Fullscr.active();
  Fullscr.CloseCDXVBScreen();
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  if (!leavingFullScreen) move(px(frame::kRestoreLeftTwips), px(frame::kRestoreTopTwips));
  maxbut->show();
  resbut->hide();
}

// ---------------------------------------------------------------- about box

void Main::Qbut_Click() {
  if (about_) {
    about_->raise();
    return;
  }
  auto* box = new AboutBox(ctx_, title->pixmap());
  about_ = box;
  handover::openOver(this, box);
}

QWidget* Main::aboutBox() const { return about_; }

// ---------------------------------------------------------------- viewers

void Main::setControlsVisible(const std::vector<std::string>& names, bool visible) {
  for (const std::string& name : names) {
    if (QWidget* w = control(name.c_str())) w->setVisible(visible);
  }
  if (visible) applyLocks();  // what the set-up mode, a panel or no games hide stays hidden
}

void Main::mapbut_Click() {
  if (!browse::namesFile(Mapfile, browse::kMapDesign)) {
    Messtext = viewers::kNoMap;
    DispErrorMessage();
    return;
  }
  if (Mapdisp->isHidden()) {
    // The picture is read before anything changes: a map that cannot be
    // shown is reported and the window stays as it was.
    QString error;
    const QImage picture = readPictureFile(qs(Gmap), &error);
    if (picture.isNull()) {
      Messtext = viewers::mapUnreadable(Gmap, ss(error));
      DispErrorMessage();
      return;
    }
    Mapdisp->setGeometry(pxRect(viewers::kViewerOpen));
    Mapdisp->setPicture(QPixmap::fromImage(picture));
    Mapdisp->show();
    Mapdisp->raise();
    setControlsVisible(viewers::mapHides(), false);
    mapbut->setText(qs(viewers::kDoneCaption));
  } else {
    Mapdisp->hide();
    Mapdisp->setGeometry(pxRect(viewers::kViewerClosed));
    setControlsVisible(viewers::mapHides(), true);
    mapbut->setText(qs(viewers::kMapCaption));
  }
}

void Main::walkbut_Click() {
  if (!browse::namesFile(Walkfile, browse::kWalkDesign)) {
    Messtext = viewers::kNoWalkthrough;
    DispErrorMessage();
    return;
  }
  if (Walkbox->isHidden()) {
    // As with the map: check first, open only what can be shown.
    std::string error;
    if (!files::isRegular(Walkfile, error, files::kMaxDocumentBytes)) {
      Messtext = viewers::walkthroughUnreadable(Walkfile, error);
      DispErrorMessage();
      return;
    }
    // A large file is read on a worker while the viewer already stands open.
    QString readError;
    if (!Walkbox->open(Walkfile, readError)) {
      Messtext = viewers::walkthroughUnreadable(Walkfile, ss(readError));
      DispErrorMessage();
      return;
    }
    Walkbox->setGeometry(pxRect(viewers::kViewerOpen));
    Walkbox->show();
    Walkbox->raise();
    Walkbox->setFocus(Qt::OtherFocusReason);  // the keys scroll it
    setControlsVisible(viewers::walkHides(), false);
    walkbut->setText(qs(viewers::kDoneCaption));
  } else {
    Walkbox->hide();
    Walkbox->clear();  // its memory, and a load still running, go with it
    Walkbox->setGeometry(pxRect(viewers::kViewerClosed));
    setControlsVisible(viewers::walkHides(), true);
    walkbut->setText(qs(viewers::kWalkCaption));
  }
}

void Main::whatsnew_Click() {
  if (viewers::whatsNewIsExpanded(whatsnew->width() * 15)) {
    whatsnew->setGeometry(pxRect(viewers::kWhatsNewCollapsed));
    fitWhatsNew(false);
    setControlsVisible(viewers::whatsNewHides(), true);
  } else {
    whatsnew->setGeometry(pxRect(viewers::kWhatsNewExpanded));
    fitWhatsNew(true);
    whatsnew->raise();
    setControlsVisible(viewers::whatsNewHides(), false);
  }
}

}  // namespace vantor
