#include "shared/ScreenHandover.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <memory>

namespace vantor::handover {

namespace {

const QString kHoldName = QStringLiteral("vantorScreenHandover");
const char* const kGone = "vantorOpenerGone";

// Puts a window that has just come back at its place again when the window
// manager moves it away on its own in the moment after showing it (openbox
// does when the window that covered it closes while another of ours stays
// up). A move while a mouse button is down is the user's, and is left alone.
class KeepPlace : public QObject {
 public:
  KeepPlace(QWidget* window, const QRect& place) : QObject(window), window_(window), place_(place) {
    window->installEventFilter(this);
    QTimer::singleShot(1000, this, [this] { deleteLater(); });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Move && window_->pos() != place_.topLeft() &&
        QGuiApplication::mouseButtons() == Qt::NoButton &&
        !(window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))) {
      window_->setGeometry(place_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  QRect place_;
};

// The promise to bring a hidden opener back: taken when it hides, kept by
// every screen it is passed on to, and kept when the last of them lets go.
class HiddenOpener {
 public:
  explicit HiddenOpener(QWidget* window)
      : window_(window), geometry_(window->geometry()), state_(window->windowState() & ~Qt::WindowMinimized) {
    window->hide();
  }
  ~HiddenOpener() {
    if (!window_ || window_->property(kGone).toBool()) return;
    QWidget* w = window_;
    // Normal windows go back to their exact rectangle; a maximised or full
    // screen one takes its state again (and keeps its normal place inside).
    const bool placed = !(state_ & (Qt::WindowMaximized | Qt::WindowFullScreen));
    if (placed) w->setGeometry(geometry_);
    w->setWindowState(state_);
    w->show();
    // Some window managers place a window anew when it is mapped again,
    // at once or a moment later.
    if (placed && w->geometry() != geometry_) w->setGeometry(geometry_);
    if (placed) new KeepPlace(w, geometry_);
    w->raise();
    w->activateWindow();
  }
  HiddenOpener(const HiddenOpener&) = delete;
  HiddenOpener& operator=(const HiddenOpener&) = delete;

  QWidget* window() const { return window_; }

 private:
  QPointer<QWidget> window_;
  QRect geometry_;
  Qt::WindowStates state_;
};

// A screen's hold on the hand-over, a child of the screen: it lets go when
// the screen is closed (hidden by the program, not minimised) or destroyed.
class Hold : public QObject {
 public:
  Hold(QWidget* screen, QWidget* over, std::shared_ptr<HiddenOpener> opener)
      : QObject(screen), screen_(screen), over_(over), opener_(std::move(opener)) {
    setObjectName(kHoldName);
    screen->installEventFilter(this);
  }

  QWidget* over() const { return over_; }
  const std::shared_ptr<HiddenOpener>& opener() const { return opener_; }
  void take(std::shared_ptr<HiddenOpener> opener) {
    if (opener) opener_ = std::move(opener);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == screen_ && event->type() == QEvent::Hide && !screen_->isVisible()) opener_.reset();
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* screen_;
  QPointer<QWidget> over_;
  std::shared_ptr<HiddenOpener> opener_;
};

Hold* holdOf(const QWidget* screen) {
  for (QObject* child : screen->children())
    if (child->objectName() == kHoldName) return static_cast<Hold*>(child);
  return nullptr;
}

// The window the user sees for `w`: the full-screen stage when `w` is shown
// on one, else `w`'s own window.
QWidget* shownWindow(QWidget* w) {
  if (!w) return nullptr;
  w = w->window();
  if (QGraphicsProxyWidget* proxy = w->graphicsProxyWidget()) {
    if (QGraphicsScene* scene = proxy->scene(); scene && !scene->views().isEmpty())
      return scene->views().first()->window();
  }
  return w;
}

// A window whose parent is shown on a full-screen stage would open inside
// the stage's scene; it opens as a window of its own instead, and still goes
// when its parent goes.
void keepOffTheStage(QWidget* screen) {
  // A window made as a child of the main window while that sits on the
  // full-screen stage is taken into the stage's scene by a proxy of its own
  // (and drawn there, at its first size, under the main window): it is
  // handed back to the desktop.
  if (QGraphicsProxyWidget* proxy = screen->graphicsProxyWidget()) {
    proxy->setWidget(nullptr);
    proxy->deleteLater();
  }
  QWidget* parent = screen->parentWidget();
  if (!parent || !parent->window()->graphicsProxyWidget()) return;
  const Qt::WindowFlags flags = screen->windowFlags();
  screen->setParent(nullptr, flags);
  QObject::connect(parent, &QObject::destroyed, screen, [screen] { delete screen; });
}

// Places `screen` over `over` (centred, on the same screen) and takes `over`
// out of sight when `hides`; the place is taken while `over` is still shown.
void open(QWidget* over, QWidget* screen, settings::ScreenMode mode, bool hides,
          std::shared_ptr<HiddenOpener> opener) {
  keepOffTheStage(screen);
  if (Hold* hold = holdOf(screen); hold && screen->isVisible()) {
    // Already up: it stays where it is and now also holds the opener.
    if (hides && over && over->isVisible() && !opener) opener = std::make_shared<HiddenOpener>(over);
    hold->take(std::move(opener));
    showInMode(screen, mode);
    return;
  }
  if (QWidget* seen = shownWindow(over); seen && seen != screen) {
    // Frames: move() places the frame, and the new window's frame is taken
    // to be as thick as the opener's.
    const QRect place = seen->frameGeometry();
    const QSize frame = place.size() - seen->size();
    QScreen* where = seen->screen();
    if (where) screen->setScreen(where);
    // Its size as it will show: polished by the theme, and no smaller than
    // its layout allows.
    screen->ensurePolished();
    if (!screen->testAttribute(Qt::WA_Resized)) screen->adjustSize();
    if (screen->layout()) screen->layout()->activate();
    const QSize size = screen->size().expandedTo(screen->minimumSizeHint());
    screen->move(placedOver(place, size + frame, where ? where->availableGeometry() : QRect()).topLeft());
    if (hides && over->isVisible()) opener = std::make_shared<HiddenOpener>(over);
  }
  if (Hold* hold = holdOf(screen))
    hold->take(std::move(opener));
  else
    new Hold(screen, over, std::move(opener));
  showInMode(screen, mode);
}

}  // namespace

void showInMode(QWidget* screen, settings::ScreenMode mode) {
  switch (mode) {
    case settings::ScreenMode::FullScreen:
      screen->setWindowState((screen->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
      break;
    case settings::ScreenMode::Window:
      screen->setWindowState(screen->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
      break;
    case settings::ScreenMode::Other: break;
  }
  screen->show();
  screen->raise();
  screen->activateWindow();
}

QRect placedOver(const QRect& over, const QSize& size, const QRect& available) {
  QRect r(QPoint(0, 0), size);
  r.moveCenter(over.center());
  if (available.isEmpty()) return r;
  const int left = std::max(available.left(), std::min(r.left(), available.right() + 1 - r.width()));
  const int top = std::max(available.top(), std::min(r.top(), available.bottom() + 1 - r.height()));
  r.moveTopLeft(QPoint(left, top));
  return r;
}

void openOver(QWidget* opener, QWidget* screen, Opener how) {
  CDS_CIni ini(settings::kFile);
  openOver(opener, screen, settings::screenMode(ini), how);
}

void openOver(QWidget* opener, QWidget* screen, settings::ScreenMode mode, Opener how) {
  open(opener, screen, mode, how == Opener::Hides, nullptr);
}

void passOn(QWidget* from, QWidget* next) {
  CDS_CIni ini(settings::kFile);
  const settings::ScreenMode mode = settings::screenMode(ini);
  Hold* hold = from ? holdOf(from) : nullptr;
  if (!hold) {
    open(from, next, mode, false, nullptr);
    return;
  }
  // Opened over the window `from` was opened over: that one is where the
  // user's eyes are when the chain goes on.
  open(hold->over() ? hold->over() : from, next, mode, false, hold->opener());
}

QWidget* hiddenOpenerOf(const QWidget* screen) {
  const Hold* hold = screen ? holdOf(screen) : nullptr;
  return hold && hold->opener() ? hold->opener()->window() : nullptr;
}

void openerGone(QWidget* opener) { opener->setProperty(kGone, true); }

void keepRunningWithoutWindows() { QApplication::setQuitOnLastWindowClosed(false); }

}  // namespace vantor::handover
