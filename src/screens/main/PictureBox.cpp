#include "PictureBox.h"

#include <QFileInfo>
#include <QImage>
#include <QStyle>

#include "shared/PictureFile.h"
#include "shared/ScreenContext.h"

namespace vantor {

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
  setAlignment(Qt::AlignCenter);
  setMinimumSize(1, 1);
  setProperty("empty", true);
}

void PictureBox::setPlaceholder(const QString& text) {
  placeholder_ = text;
  if (picture_.isNull()) setText(placeholder_);
}

bool PictureBox::loadPicture(const QString& file) {
  if (file.isEmpty()) {
    clearPicture();
    return true;
  }
  const Expected<QImage> p = readPictureFile(file);
  if (!p) {
    clearPicture();
    // A missing file keeps its short words; anything else says why.
    setText(QFileInfo::exists(file) ? QStringLiteral("Picture cannot be shown: ") + qs(p.error().message)
                                    : QStringLiteral("Picture not found"));
    return false;
  }
  setPicture(QPixmap::fromImage(*p));
  return true;
}

void PictureBox::setPicture(const QPixmap& picture) {
  picture_ = picture;
  setText(QString());
  setEmptyLook(picture_.isNull());
  rescale();
}

void PictureBox::clearPicture() {
  picture_ = QPixmap();
  QLabel::clear();
  setText(placeholder_);
  setEmptyLook(true);
}

void PictureBox::setEmptyLook(bool empty) {
  if (property("empty").toBool() == empty) return;
  setProperty("empty", empty);
  style()->unpolish(this);
  style()->polish(this);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  rescale();
}

void PictureBox::rescale() {
  if (picture_.isNull()) return;
  const QSize room = contentsRect().size();
  if (room.isEmpty()) return;
  setPixmap(picture_.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

}  // namespace vantor
