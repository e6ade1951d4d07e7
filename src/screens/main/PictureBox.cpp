#include "PictureBox.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QStyle>
#include <QTimer>

#include "shared/PictureLoader.h"

namespace vantor {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setMinimumSize(1, 1);
  setProperty("empty", true);
}

PictureBox::~PictureBox() { forget(); }

PictureLoader& PictureBox::loader() const { return loader_ ? *loader_ : PictureLoader::shared(); }

void PictureBox::setLoader(PictureLoader* loader) {
  forget();
  loader_ = loader;
}

void PictureBox::setPlaceholder(const QString& text) {
  placeholder_ = text;
  // A box that says why its file cannot be shown keeps saying so.
  if (picture_.isNull() && file_.isEmpty()) setText(placeholder_);
}

void PictureBox::forget() {
  ++generation_;
  if (ticket_) loader().cancel(ticket_);
  ticket_ = 0;
  waiting_ = false;
}

void PictureBox::showFile(const QString& file) {
  forget();
  file_ = file;
  if (file.isEmpty()) {
    showEmpty(placeholder_);
    return;
  }
  // What the box showed belongs to another file: it goes at once.
  showEmpty(QString());
  request();
}

void PictureBox::request() {
  if (ticket_) loader().cancel(ticket_);
  ticket_ = 0;
  const quint64 generation = ++generation_;
  requested_ = pictureSize();
  waiting_ = true;
  const double scale = screenScale() * devicePixelRatioF();
  const quint64 ticket =
      loader().request(file_, requested_, this, [this, generation, scale](const PictureLoader::Result& result) {
        if (generation != generation_) return;  // asked for another file since
        ticket_ = 0;
        waiting_ = false;
        if (result.picture.isNull()) {
          // A missing file keeps its short words; anything else says why.
          showEmpty(result.missing ? QStringLiteral("Picture not found")
                                   : QStringLiteral("Picture cannot be shown: ") + result.error);
          return;
        }
        QPixmap shown = QPixmap::fromImage(result.picture);
        shown.setDevicePixelRatio(scale);
        picture_ = shown;
        setText(QString());
        setEmptyLook(false);
        rescale();
      });
  if (waiting_) ticket_ = ticket;
}

void PictureBox::setPicture(const QPixmap& picture) {
  forget();
  file_.clear();
  picture_ = picture;
  setText(QString());
  setEmptyLook(picture_.isNull());
  rescale();
}

void PictureBox::clearPicture() {
  forget();
  file_.clear();
  showEmpty(placeholder_);
}

void PictureBox::showEmpty(const QString& text) {
  picture_ = QPixmap();
  QLabel::clear();
  setText(text);
  setEmptyLook(true);
}

void PictureBox::setEmptyLook(bool empty) {
  if (property("empty").toBool() == empty) return;
  setProperty("empty", empty);
  style()->unpolish(this);
  style()->polish(this);
}

double PictureBox::screenScale() const {
  // On the full-screen stage the window is drawn enlarged by the stage's view.
  const QGraphicsProxyWidget* proxy = window()->graphicsProxyWidget();
  if (!proxy || !proxy->scene() || proxy->scene()->views().isEmpty()) return 1.0;
  return std::max(1.0, proxy->scene()->views().first()->transform().m11());
}

QSize PictureBox::pictureSize() const {
  QSize room = contentsRect().size();
  if (room.isEmpty()) room = size();
  const double scale = screenScale() * devicePixelRatioF();
  return QSize(qRound(room.width() * scale), qRound(room.height() * scale));
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  rescale();
}

void PictureBox::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  // Shown larger (or smaller) than the file was decoded for, as when the
  // window goes onto the full-screen stage: decoded again for that size,
  // the present picture staying meanwhile.
  if (!file_.isEmpty() && !waiting_ && !picture_.isNull() && pictureSize() != requested_)
    QTimer::singleShot(0, this, [this] {
      if (!file_.isEmpty() && !waiting_ && pictureSize() != requested_) request();
    });
}

void PictureBox::rescale() {
  if (picture_.isNull()) return;
  const QSize room = contentsRect().size();
  if (room.isEmpty()) return;
  const QSize logical = (QSizeF(picture_.size()) / picture_.devicePixelRatio()).toSize();
  if (logical.width() <= room.width() && logical.height() <= room.height() &&
      (logical.width() == room.width() || logical.height() == room.height() || !file_.isEmpty())) {
    setPixmap(picture_);  // decoded for this room
    return;
  }
  QPixmap scaled = picture_.scaled(room * picture_.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  scaled.setDevicePixelRatio(picture_.devicePixelRatio());
  setPixmap(scaled);
}

}  // namespace vantor
