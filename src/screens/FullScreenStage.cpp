#include "FullScreenStage.h"

#include <QCloseEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "shared/ControlNames.h"
#include "shared/ScreenContext.h"

namespace vantor {

namespace ui = controls::fullScreen;

// The full-screen window that shows the design scaled.
class FullScreenStage::Stage : public QGraphicsView {
 public:
  explicit Stage(QWidget* window) : window_(window) {
    setObjectName(ui::window);
    setWindowTitle(window->windowTitle());
    setWindowIcon(window->windowIcon());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundBrush(Qt::black);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    setAlignment(Qt::AlignCenter);
    auto* scene = new QGraphicsScene(this);
    setScene(scene);
    proxy_ = scene->addWidget(window);
    proxy_->setPos(0, 0);
    window->installEventFilter(this);
    fit();
  }

  // Gives the window back to the desktop; the stage can then be deleted.
  void releaseWindow() {
    if (!window_) return;
    window_->removeEventFilter(this);
    if (proxy_) proxy_->setWidget(nullptr);
    window_ = nullptr;
  }

  double scale() const { return transform().m11(); }

  // Full screen, and the screen's size as well: without a window manager
  // (or with one that ignores the request) the full-screen state alone
  // leaves the window at its old size.
  void fillScreen() {
    if (const QScreen* screen = window_ ? window_->screen() : nullptr) setGeometry(screen->geometry());
    showFullScreen();
    raise();
    activateWindow();
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && !syncing_) {
      // Other screens hide the main window while they are open and show it
      // again when they close: the stage follows.
      syncing_ = true;
      if (event->type() == QEvent::Hide) hide();
      if (event->type() == QEvent::Show) fillScreen();
      syncing_ = false;
    }
    return QGraphicsView::eventFilter(watched, event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QGraphicsView::resizeEvent(event);
    fit();
  }

  void closeEvent(QCloseEvent* event) override {
    // The window decides whether the program ends; the stage goes with it.
    event->ignore();
    if (window_) window_->close();
  }

 private:
  void fit() {
    if (!window_ || !proxy_) return;
    const QSizeF design = window_->size();
    if (design.isEmpty() || width() <= 0 || height() <= 0) return;
    const double s = std::min(width() / design.width(), height() / design.height());
    proxy_->setPos(0, 0);
    setSceneRect(QRectF(QPointF(0, 0), design));
    setTransform(QTransform::fromScale(s, s));
  }

  QPointer<QWidget> window_;
  QPointer<QGraphicsProxyWidget> proxy_;
  bool syncing_ = false;
};

FullScreenStage::FullScreenStage() : probe_(&FullScreenStage::screenOf) {}

FullScreenStage::~FullScreenStage() {
  release(Release::Now);
  while (hiddenPointers_ > 0) ShowMouse();
}

frame::Display FullScreenStage::screenOf(const QWidget* window) {
  frame::Display d;
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return d;
  d.present = true;
  d.width = screen->geometry().width();
  d.height = screen->geometry().height();
  d.depth = screen->depth();
  return d;
}

void FullScreenStage::setDisplayProbe(DisplayProbe probe) { probe_ = probe ? std::move(probe) : &FullScreenStage::screenOf; }

QWidget* FullScreenStage::topLevel(QWidget* window) const {
  return (stage_ && window == fullScreenWindow_) ? static_cast<QWidget*>(stage_.data()) : window;
}

double FullScreenStage::scale() const { return stage_ ? stage_->scale() : 1.0; }

Status FullScreenStage::CreateFullScreen(QWidget* hWnd, int Width, int Height, int BPP) {
  if (!hWnd) return Error{"there is no window to show"};
  if (hWnd->parentWidget()) return Error{"only a top-level window can fill the screen"};
  if (Status possible = frame::checkFullScreen(probe_(hWnd), Width, Height, BPP); !possible) return possible;
  if (fullScreenWindow_ == hWnd && stage_) {  // already there: make sure it is in front
    if (hWnd->isVisible()) stage_->fillScreen();
    return {};
  }
  release(Release::Later);

  const bool visible = hWnd->isVisible();
  geometryBefore_ = hWnd->geometry();
  stateBefore_ = hWnd->windowState() & ~(Qt::WindowFullScreen | Qt::WindowMinimized);
  hWnd->hide();  // its own window leaves the desktop; the stage takes its place
  hWnd->move(0, 0);
  fullScreenWindow_ = hWnd;
  stage_ = new Stage(hWnd);
  if (visible) {
    hWnd->show();  // shows it on the stage, and the stage full screen
    stage_->fillScreen();
  }
  return {};
}

void FullScreenStage::leave() { release(Release::Later); }

void FullScreenStage::release(Release when) {
  QWidget* window = fullScreenWindow_;
  fullScreenWindow_.clear();
  if (!stage_) return;
  const bool visible = window && window->isVisible();
  // Leaving full screen usually starts from a click on the stage itself (the
  // frame's "Window" button), and the stage's scene is still delivering that
  // click: the stage may only go once control is back in the event loop.
  Stage* stage = stage_.data();
  stage_.clear();
  stage->releaseWindow();
  stage->hide();
  if (when == Release::Now) delete stage;
  else stage->deleteLater();
  if (!window) return;
  window->hide();
  window->setGeometry(geometryBefore_);
  window->setWindowState(stateBefore_);
  if (visible) window->show();
}

void FullScreenStage::HideMouse() {
  QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
  ++hiddenPointers_;
}

void FullScreenStage::ShowMouse() {
  if (hiddenPointers_ == 0) return;  // never take away a cursor someone else set
  QGuiApplication::restoreOverrideCursor();
  --hiddenPointers_;
}

}  // namespace vantor
