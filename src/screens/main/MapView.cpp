#include "MapView.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Design.h"
#include "shared/ControlNames.h"
#include "shared/PictureLoader.h"

namespace vantor {

namespace ui = controls::mainWindow;

namespace {
constexpr int kStripHeight = 26;
constexpr int kScrollStep = 40;
// The zooms "+" and "-" step through (the whole map's zoom comes between).
constexpr double kZooms[] = {0.05, 0.1, 0.125, 0.25, 1.0 / 3, 0.5, 2.0 / 3, 1.0, 1.5, 2.0, 3.0, 4.0};
constexpr double kMostZoom = 4.0;

bool zoomKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
    case Qt::Key_Minus:
    case Qt::Key_0:
    case Qt::Key_1: return true;
    default: return false;
  }
}

bool scrollKey(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
  }
}
QPointF centreOf(const QWidget* w) { return QPointF(w->width() / 2.0, w->height() / 2.0); }
}  // namespace

MapView::MapView(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  setViewportMargins(0, kStripHeight, 0, 0);
  viewport()->setMouseTracking(false);

  strip_ = new QWidget(this);
  auto* row = new QHBoxLayout(strip_);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(4);
  zoomOutButton_ = design::make<QPushButton>(strip_, ui::mapZoomOut, QStringLiteral("\u2212"));
  zoomInButton_ = design::make<QPushButton>(strip_, ui::mapZoomIn, QStringLiteral("+"));
  actualButton_ = design::make<QPushButton>(strip_, ui::mapZoomActual, QStringLiteral("100 %"));
  fitButton_ = design::make<QPushButton>(strip_, ui::mapZoomFit, QStringLiteral("Whole Map"));
  zoomLabel_ = design::make<QLabel>(strip_, ui::mapZoomLevel);
  zoomOutButton_->setAccessibleName(QStringLiteral("Zoom out"));
  zoomInButton_->setAccessibleName(QStringLiteral("Zoom in"));
  zoomOutButton_->setToolTip(QStringLiteral("Zoom out (-)"));
  zoomInButton_->setToolTip(QStringLiteral("Zoom in (+, Ctrl+wheel)"));
  actualButton_->setToolTip(QStringLiteral("One pixel of the map to a pixel of the screen (1)"));
  fitButton_->setToolTip(QStringLiteral("The whole map (0)"));
  for (QPushButton* b : {zoomOutButton_, zoomInButton_, actualButton_, fitButton_}) {
    b->setFocusPolicy(Qt::NoFocus);  // the keys stay with the map
    b->setFixedHeight(kStripHeight - 4);
  }
  zoomOutButton_->setFixedWidth(28);
  zoomInButton_->setFixedWidth(28);
  row->addWidget(zoomOutButton_);
  row->addWidget(zoomInButton_);
  row->addWidget(actualButton_);
  row->addWidget(fitButton_);
  row->addSpacing(8);
  row->addWidget(zoomLabel_);
  row->addStretch(1);
  connect(zoomOutButton_, &QPushButton::clicked, this, &MapView::zoomOut);
  connect(zoomInButton_, &QPushButton::clicked, this, &MapView::zoomIn);
  connect(actualButton_, &QPushButton::clicked, this, &MapView::zoomToActualSize);
  connect(fitButton_, &QPushButton::clicked, this, &MapView::zoomToFit);

  sharpen_.setSingleShot(true);
  sharpen_.setInterval(60);
  connect(&sharpen_, &QTimer::timeout, this, &MapView::requestSharp);
  updateStrip();
}

MapView::~MapView() { cancelRequest(); }

PictureLoader& MapView::loader() const { return loader_ ? *loader_ : PictureLoader::shared(); }

double MapView::dpr() const { return devicePixelRatioF(); }

QSize MapView::pictureRoom(QSize outer) const {
  ensurePolished();
  const int frame = 2 * frameWidth();
  const QSize room(outer.width() - frame, outer.height() - frame - kStripHeight);
  return QSize(qRound(std::max(1, room.width()) * dpr()), qRound(std::max(1, room.height()) * dpr()));
}

void MapView::open(const QString& file, const QImage& fitted, QSize original) {
  cancelRequest();
  file_ = file;
  whole_ = fitted;
  original_ = original.isValid() ? original : fitted.size();
  picture_ = QPixmap::fromImage(fitted);
  dragging_ = false;
  zoomTo(fitZoom(), true, QPointF());
}

void MapView::resetZoom() {
  cancelRequest();
  picture_ = whole_.isNull() ? QPixmap() : QPixmap::fromImage(whole_);
  if (!original_.isEmpty()) zoomTo(fitZoom(), true, QPointF());
}

double MapView::fitZoom() const {
  if (original_.isEmpty()) return 1.0;
  // The room without scroll bars: the whole map needs none.
  const QSize room = pictureRoom(size());
  return std::min(double(room.width()) / original_.width(), double(room.height()) / original_.height());
}

QSizeF MapView::shownSize() const { return QSizeF(original_) * (zoom_ / dpr()); }

QRectF MapView::shownRect() const {
  const QSizeF shown = shownSize();
  const QSize room = viewport()->size();
  const double x = shown.width() < room.width() ? (room.width() - shown.width()) / 2 : -horizontalScrollBar()->value();
  const double y = shown.height() < room.height() ? (room.height() - shown.height()) / 2 : -verticalScrollBar()->value();
  return QRectF(QPointF(x, y), shown);
}

void MapView::zoomTo(double zoom, bool fitted, QPointF anchor) {
  if (original_.isEmpty()) return;
  const QRectF before = shownRect();
  // The point of the map under the anchor, as a share of the map.
  const QPointF share((anchor.x() - before.x()) / std::max(1.0, before.width()),
                      (anchor.y() - before.y()) / std::max(1.0, before.height()));
  const bool changed = std::abs(zoom - zoom_) > 1e-9 || fitted != fitted_;
  zoom_ = zoom;
  fitted_ = fitted;
  layoutBars();
  const QSizeF shown = shownSize();
  horizontalScrollBar()->setValue(qRound(share.x() * shown.width() - anchor.x()));
  verticalScrollBar()->setValue(qRound(share.y() * shown.height() - anchor.y()));
  updateStrip();
  viewport()->update();
  if (changed) emit zoomChanged();
  // The picture there is drawn at the new zoom at once; the zoom's own is
  // decoded once the user stops.
  if (wantedDecodeSize() != picture_.size()) {
    cancelRequest();
    sharpen_.start();
  } else {
    cancelRequest();
  }
}

void MapView::zoomStep(int steps, QPointF anchor) {
  if (original_.isEmpty() || steps == 0) return;
  const double fit = fitZoom();
  const double least = std::min(fit, 1.0);
  const double most = std::max(kMostZoom, fit);
  std::vector<double> zooms(std::begin(kZooms), std::end(kZooms));
  zooms.push_back(fit);
  std::sort(zooms.begin(), zooms.end());
  double zoom = zoom_;
  for (; steps > 0; --steps) {
    const auto next = std::upper_bound(zooms.begin(), zooms.end(), zoom * 1.001);
    if (next == zooms.end()) break;
    zoom = std::min(*next, most);
  }
  for (; steps < 0; ++steps) {
    auto below = std::lower_bound(zooms.begin(), zooms.end(), zoom * 0.999);
    if (below == zooms.begin()) break;
    zoom = std::max(*--below, least);
  }
  zoomTo(zoom, std::abs(zoom - fit) < 1e-9, anchor);
}

void MapView::zoomIn() { zoomStep(1, centreOf(viewport())); }
void MapView::zoomOut() { zoomStep(-1, centreOf(viewport())); }
void MapView::zoomToFit() { zoomTo(fitZoom(), true, centreOf(viewport())); }
void MapView::zoomToActualSize() { zoomTo(1.0, std::abs(fitZoom() - 1.0) < 1e-9, centreOf(viewport())); }

void MapView::layoutBars() {
  const QSizeF shown = shownSize();
  // Whether a bar is needed depends on the other one: the room is what is left.
  const int frame = 2 * frameWidth();
  const int barH = horizontalScrollBar()->sizeHint().height();
  const int barW = verticalScrollBar()->sizeHint().width();
  const QSize all(width() - frame, height() - frame - kStripHeight);
  bool needH = shown.width() > all.width() + 0.5;
  bool needV = shown.height() > all.height() + 0.5;
  if (needH && !needV) needV = shown.height() > all.height() - barH + 0.5;
  if (needV && !needH) needH = shown.width() > all.width() - barW + 0.5;
  const QSize room(all.width() - (needV ? barW : 0), all.height() - (needH ? barH : 0));
  horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(shown.width())) - room.width()));
  horizontalScrollBar()->setPageStep(room.width());
  horizontalScrollBar()->setSingleStep(kScrollStep);
  verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(shown.height())) - room.height()));
  verticalScrollBar()->setPageStep(room.height());
  verticalScrollBar()->setSingleStep(kScrollStep);
  viewport()->setCursor(needH || needV ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void MapView::placeStrip() {
  const int frame = frameWidth();
  strip_->setGeometry(frame, frame, width() - 2 * frame, kStripHeight);
}

void MapView::updateStrip() {
  const bool any = !original_.isEmpty();
  const double fit = fitZoom();
  zoomLabel_->setText(any ? QStringLiteral("%1 %").arg(qRound(zoom_ * 100)) +
                                (fitted_ ? QStringLiteral(" (whole map)") : QString())
                          : QString());
  zoomOutButton_->setEnabled(any && zoom_ > std::min(fit, 1.0) * 1.001);
  zoomInButton_->setEnabled(any && zoom_ < std::max(kMostZoom, fit) * 0.999);
  actualButton_->setEnabled(any && std::abs(zoom_ - 1.0) > 1e-9);
  fitButton_->setEnabled(any && !fitted_);
}

QSize MapView::wantedDecodeSize() const {
  if (original_.isEmpty()) return {};
  // In screen pixels, never more than the file has, nor than the memory limit.
  double scale = std::min(1.0, zoom_);
  const double bytes = 4.0 * original_.width() * original_.height() * scale * scale;
  if (bytes > kMostZoomedBytes) scale *= std::sqrt(double(kMostZoomedBytes) / bytes);
  // The whole map is the picture the window decoded for it.
  if (fitted_ && !whole_.isNull()) return whole_.size();
  return QSize(std::max(1, qRound(original_.width() * scale)), std::max(1, qRound(original_.height() * scale)));
}

void MapView::cancelRequest() {
  ++generation_;
  sharpen_.stop();
  if (ticket_) loader().cancel(ticket_);
  ticket_ = 0;
}

void MapView::requestSharp() {
  if (file_.isEmpty()) return;
  const QSize wanted = wantedDecodeSize();
  if (wanted == picture_.size()) return;
  if (fitted_ && wanted == whole_.size()) {
    picture_ = QPixmap::fromImage(whole_);
    viewport()->update();
    return;
  }
  if (ticket_) loader().cancel(ticket_);
  ticket_ = 0;
  const quint64 generation = ++generation_;
  // Answered at once (ticket 0) when the loader still has it.
  const quint64 ticket = loader().request(file_, wanted, this, [this, generation](const PictureLoader::Result& r) {
    if (generation != generation_) return;  // the user zoomed again, or the map changed
    ticket_ = 0;
    if (r.picture.isNull()) return;  // the picture there stays
    picture_ = QPixmap::fromImage(r.picture);
    viewport()->update();
  });
  if (ticket && generation == generation_) ticket_ = ticket;
}

// ---------------------------------------------------------------- events

bool MapView::event(QEvent* e) {
  // The window's keys (the arrows step through the games) give way to the
  // map's zooming and scrolling while it has the focus.
  if (e->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(e);
    if ((key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)) == 0 && (zoomKey(key) || scrollKey(key))) {
      e->accept();
      return true;
    }
  }
  return QAbstractScrollArea::event(e);
}

bool MapView::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (fitted_) {
      zoom_ = fitZoom();
      updateStrip();
    }
    layoutBars();
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void MapView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  placeStrip();
}

void MapView::paintEvent(QPaintEvent* e) {
  QPainter painter(viewport());
  if (picture_.isNull()) return;
  const QRectF shown = shownRect();
  const QRectF target = shown.intersected(QRectF(e->rect()));
  if (target.isEmpty()) return;
  // The part of the picture under `target`, whatever size it was decoded at.
  const double kx = picture_.width() / shown.width();
  const double ky = picture_.height() / shown.height();
  const QRectF source((target.x() - shown.x()) * kx, (target.y() - shown.y()) * ky, target.width() * kx,
                      target.height() * ky);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, std::abs(kx * dpr() - 1.0) > 1e-3);
  painter.drawPixmap(target, picture_, source);
}

void MapView::scrollContentsBy(int, int) { viewport()->update(); }

void MapView::keyPressEvent(QKeyEvent* e) {
  const QPointF centre = centreOf(viewport());
  switch (e->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal: zoomStep(1, centre); break;
    case Qt::Key_Minus: zoomStep(-1, centre); break;
    case Qt::Key_0: zoomToFit(); break;
    case Qt::Key_1: zoomToActualSize(); break;
    case Qt::Key_Left: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_Up: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home:
      horizontalScrollBar()->setValue(0);
      verticalScrollBar()->setValue(0);
      break;
    case Qt::Key_End:
      horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
      verticalScrollBar()->setValue(verticalScrollBar()->maximum());
      break;
    default: QAbstractScrollArea::keyPressEvent(e); return;
  }
  e->accept();
}

void MapView::wheelEvent(QWheelEvent* e) {
  if (e->modifiers() & Qt::ControlModifier) {
    const int steps = e->angleDelta().y() / 120;
    if (steps != 0) zoomStep(steps, e->position());
    e->accept();
    return;
  }
  QAbstractScrollArea::wheelEvent(e);
}

void MapView::mousePressEvent(QMouseEvent* e) {
  setFocus(Qt::MouseFocusReason);
  if (e->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(e);
  dragging_ = true;
  dragFrom_ = e->position().toPoint();
  dragScroll_ = QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
  if (horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0)
    viewport()->setCursor(Qt::ClosedHandCursor);
  e->accept();
}

void MapView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_) return QAbstractScrollArea::mouseMoveEvent(e);
  const QPoint moved = e->position().toPoint() - dragFrom_;
  horizontalScrollBar()->setValue(dragScroll_.x() - moved.x());
  verticalScrollBar()->setValue(dragScroll_.y() - moved.y());
  e->accept();
}

void MapView::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_ || e->button() != Qt::LeftButton) return QAbstractScrollArea::mouseReleaseEvent(e);
  dragging_ = false;
  layoutBars();  // the open hand again, where there is something to drag
  e->accept();
}

}  // namespace vantor
