#pragma once
// A picture box: shows its picture scaled to fit, keeping the aspect ratio.
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace vantor {

class PictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  // Loads a picture file; "" clears the box. False when the file could not be
  // read (the box then shows that there is no picture).
  bool loadPicture(const QString& file);
  void setPicture(const QPixmap& picture);
  void clearPicture();
  const QPixmap& picture() const { return picture_; }
  // Shown while the box has no picture.
  void setPlaceholder(const QString& text);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rescale();
  void setEmptyLook(bool empty);
  QPixmap picture_;
  QString placeholder_;
};

}  // namespace vantor
