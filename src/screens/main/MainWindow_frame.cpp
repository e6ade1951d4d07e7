// Frame, full screen, viewers and about box of the main window: the title
// drag, the minimise / full-screen / window buttons, the start-up's display
// mode, the map, walkthrough and What's New viewers, and the about button.
#include <QPushButton>
#include <QWindow>

#include "Design.h"
#include "MainWindow.h"
#include "TitleFrame.h"
#include "Viewers.h"
#include "AboutBox.h"
#include "shared/PictureLoader.h"
#include "shared/ScreenHandover.h"
#include "presentation/frame/Frame.h"
#include "presentation/viewers/Viewers.h"

namespace vantor {

using design::tw;

// ---------------------------------------------------------------- the frame

void MainWindow::dragTitle(Qt::MouseButtons buttons) {
  if (buttons != Qt::LeftButton) return;  // right, middle or several buttons: no drag
  if (fullScreen_.active()) return;       // a full screen has nowhere to go
  if (seams_.startDrag) seams_.startDrag();
  else if (windowHandle()) windowHandle()->startSystemMove();
}

void MainWindow::minimise() { fullScreen_.topLevel(this)->showMinimized(); }

bool MainWindow::enterFullScreen(bool quietRepeat) {
  const Status shown = fullScreen_.CreateFullScreen(this, frame::kFullWidth, frame::kFullHeight, frame::kFullBpp);
  if (shown) {
    fullScreenRefusalShown_ = false;
    titleFrame_->showFullScreenButtons(true);  // also when the start-up asked for it
    return true;
  }
  if (!(quietRepeat && fullScreenRefusalShown_)) {
    showMessage(frame::fullScreenFailed(shown.error().message));
    fullScreenRefusalShown_ = true;
  }
  return false;
}

void MainWindow::leaveFullScreen() {
  fullScreen_.leave();  // back on the desktop before the window is placed
  setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  titleFrame_->showFullScreenButtons(false);
}

void MainWindow::goFullScreen() {
  // Full screen first: when it is refused the buttons stay as they are, so
  // they never claim a full screen that is not there.
  enterFullScreen(false);
}

void MainWindow::goWindowed() {
  // Leaving full screen gives the window back where it was before; without
  // a full screen to leave, the window is placed at the restore position.
  const bool leavingFullScreen = fullScreen_.active();
  leaveFullScreen();
  if (!leavingFullScreen) move(tw(frame::kRestoreLeftTwips), tw(frame::kRestoreTopTwips));
}

// ---------------------------------------------------------------- about box

void MainWindow::openAboutBox() {
  if (about_) {
    about_->raise();
    return;
  }
  auto* box = new AboutBox(ctx_, titleFrame_->titlePicture());
  about_ = box;
  handover::openOver(this, box);
}

// ---------------------------------------------------------------- viewers

void MainWindow::toggleMap() {
  if (!browse::namesFile(Mapfile, browse::kMapDesign)) {
    showMessage(viewers::kNoMap);
    return;
  }
  if (!viewers_->mapOpen()) {
    // The picture is decoded on a worker, at the viewer's size, before
    // anything changes: a map that cannot be shown is reported and the
    // window stays as it was. A second click meanwhile waits with the first.
    if (mapTicket_) return;
    const std::string map = Gmap;
    mapWaiting_ = true;
    const quint64 ticket = PictureLoader::shared().request(
        qs(map), viewers_->mapPictureSize(), this, [this, map](const PictureLoader::Result& result) {
          mapTicket_ = 0;
          mapWaiting_ = false;
          if (map != Gmap || viewers_->mapOpen()) return;  // no longer this game's map
          if (result.picture.isNull()) {
            showMessage(viewers::mapUnreadable(map, ss(result.error)));
            return;
          }
          viewers_->openMap(qs(map), result.picture, result.original);
          setControlsVisible(viewers::mapHides(), false);
          mapButton_->setText(qs(viewers::kDoneCaption));
        });
    if (mapWaiting_) mapTicket_ = ticket;
  } else {
    viewers_->closeMap();
    setControlsVisible(viewers::mapHides(), true);
    mapButton_->setText(qs(viewers::kMapCaption));
  }
}

void MainWindow::forgetMapRequest() {
  if (mapTicket_) PictureLoader::shared().cancel(mapTicket_);
  mapTicket_ = 0;
  mapWaiting_ = false;
}

void MainWindow::toggleWalkthrough() {
  if (!browse::namesFile(Walkfile, browse::kWalkDesign)) {
    showMessage(viewers::kNoWalkthrough);
    return;
  }
  if (!viewers_->walkthroughOpen()) {
    if (const Status opened = viewers_->openWalkthrough(Walkfile); !opened) {
      showMessage(viewers::walkthroughUnreadable(Walkfile, opened.error().message));
      return;
    }
    setControlsVisible(viewers::walkHides(), false);
    walkthroughButton_->setText(qs(viewers::kDoneCaption));
  } else {
    viewers_->closeWalkthrough();
    setControlsVisible(viewers::walkHides(), true);
    walkthroughButton_->setText(qs(viewers::kWalkCaption));
  }
}

void MainWindow::toggleWhatsNew() {
  if (viewers_->whatsNewExpanded()) {
    viewers_->setWhatsNewExpanded(false);
    setControlsVisible(viewers::whatsNewHides(), true);
  } else {
    viewers_->setWhatsNewExpanded(true);
    setControlsVisible(viewers::whatsNewHides(), false);
  }
}

}  // namespace vantor
