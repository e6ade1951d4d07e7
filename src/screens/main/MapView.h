#pragma once
// The map viewer: shows a game's map whole at first (fitted to the viewer),
// and lets the user zoom in to read it and scroll about it -- Ctrl+wheel,
// "+" and "-", "0" (whole map) and "1" (100 %), or the buttons over it; the
// scroll bars, the wheel, the arrow keys or dragging with the mouse move
// it. Each zoom is decoded by the picture loader on a worker at the size it
// is shown at (never larger than the file, and never more than
// kMostZoomedBytes, beyond which the picture is drawn enlarged): meanwhile
// the picture already there is drawn at the new size, and a picture for a
// zoom the user has left since is dropped.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QTimer>

class QLabel;
class QPushButton;

namespace vantor {

class PictureLoader;

class MapView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  // The decoded picture of one zoom is held at most this large (about 48 MiB).
  static constexpr qint64 kMostZoomedBytes = qint64(48) << 20;

  explicit MapView(QWidget* parent = nullptr);
  ~MapView() override;

  // Shows the map `file`, of its own size `original`, from its picture
  // decoded for the whole map (`fitted`).
  void open(const QString& file, const QImage& fitted, QSize original);
  // Back to the whole map; a zoomed picture (and one still decoding) goes.
  void resetZoom();

  // The picture drawn now (the last one decoded for the map).
  const QPixmap& picture() const { return picture_; }
  const QString& file() const { return file_; }
  // Screen pixels per pixel of the map; fitted: the whole map shown.
  double zoom() const { return zoom_; }
  bool fitted() const { return fitted_; }
  // A picture for the present zoom is being decoded.
  bool loading() const { return ticket_ != 0 || sharpen_.isActive(); }
  // The room the map is drawn in, in screen pixels, for a viewer of `outer` size.
  QSize pictureRoom(QSize outer) const;

  void zoomIn();
  void zoomOut();
  void zoomToFit();
  void zoomToActualSize();

  // Tests hand the view a loader of their own (the program's by default).
  void setLoader(PictureLoader* loader) { loader_ = loader; }

 signals:
  void zoomChanged();

 protected:
  bool event(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;

 private:
  PictureLoader& loader() const;
  double fitZoom() const;
  double dpr() const;
  // The map's size on the screen, in this widget's pixels.
  QSizeF shownSize() const;
  // Where the map is drawn in the viewport.
  QRectF shownRect() const;
  // Sets the zoom, keeping the point of the map under `anchor` (viewport
  // pixels) where it is.
  void zoomTo(double zoom, bool fitted, QPointF anchor);
  void zoomStep(int steps, QPointF anchor);
  void layoutBars();
  void placeStrip();
  void updateStrip();
  // The size the present zoom is decoded at: shown size, at most the file's
  // own size and the memory limit.
  QSize wantedDecodeSize() const;
  void requestSharp();
  void cancelRequest();

  QString file_;
  QSize original_;
  QImage whole_;       // decoded for the whole map: kept while the map is open
  QPixmap picture_;    // what is drawn (fitted_, or the zoom's own picture)
  double zoom_ = 1.0;
  bool fitted_ = true;
  PictureLoader* loader_ = nullptr;
  quint64 ticket_ = 0;
  quint64 generation_ = 0;  // an answer for an older zoom or map is dropped
  QTimer sharpen_;          // rapid zoom steps: decoded once they stop
  QPoint dragFrom_;
  QPoint dragScroll_;
  bool dragging_ = false;
  QWidget* strip_ = nullptr;
  QPushButton* zoomOutButton_ = nullptr;
  QPushButton* zoomInButton_ = nullptr;
  QPushButton* actualButton_ = nullptr;
  QPushButton* fitButton_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
};

}  // namespace vantor
