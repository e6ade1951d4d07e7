#include "CDXVBScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/ScreenContext.h"

namespace vantor {

CDXVBScreen::CDXVBScreen() : probe_(&CDXVBScreen::screenOf) {}

CDXVBScreen::~CDXVBScreen() {
  CloseCDXVBScreen();
  while (hiddenPointers_ > 0) ShowMouse();
}

frame::Display CDXVBScreen::screenOf(const QWidget* window) {
  frame::Display d;
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return d;
  d.present = true;
  d.width = screen->geometry().width();
  d.height = screen->geometry().height();
  d.depth = screen->depth();
  return d;
}

void CDXVBScreen::setDisplayProbe(DisplayProbe probe) { probe_ = probe ? std::move(probe) : &CDXVBScreen::screenOf; }

bool CDXVBScreen::CreateFullScreen(QWidget* hWnd, int Width, int Height, int BPP, QString* error) {
  std::string reason;
  if (!hWnd) {
    reason = "there is no window to show";
  } else {
    reason = frame::fullScreenRefusal(probe_(hWnd), Width, Height, BPP);
  }
  if (!reason.empty()) {
    if (error) *error = qs(reason);
    return false;
  }
  if (m_lpdd != hWnd) {
    CloseCDXVBScreen();  // a window that is already full screen keeps what it had before
    stateBefore_ = hWnd->windowState() & ~Qt::WindowFullScreen;
    m_lpdd = hWnd;
  }
  hWnd->setWindowState((hWnd->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) | Qt::WindowFullScreen);
  if (!hWnd->isVisible()) return true;  // a hidden window takes the state when it is shown
  hWnd->raise();
  hWnd->activateWindow();
  return true;
}

void CDXVBScreen::CloseCDXVBScreen() {
  QWidget* window = m_lpdd;
  m_lpdd.clear();
  if (!window) return;
  // The caller may already have set another state (the restore button sets
  // the window normal first); only a window still in full screen goes back.
  if (window->windowState() & Qt::WindowFullScreen) window->setWindowState(stateBefore_);
}

void CDXVBScreen::HideMouse() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  ++hiddenPointers_;
}

void CDXVBScreen::ShowMouse() {
  if (hiddenPointers_ == 0) return;  // never take away a cursor someone else set
  QGuiApplication::restoreOverrideCursor();
  --hiddenPointers_;
}

}  // namespace vantor
