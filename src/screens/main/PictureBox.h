#pragma once
// A picture box: shows its picture scaled to fit, keeping the aspect ratio.
// A picture file is decoded by the loader (shared/PictureLoader.h) on a
// worker, at the size the box shows it at -- on the full-screen stage, at
// the stage's enlargement. Until it comes the box is empty; a picture that
// comes for a file the box no longer shows is dropped.
#include <QLabel>
#include <QPixmap>
#include <QString>

namespace vantor {

class PictureLoader;

class PictureBox : public QLabel {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // Shows a picture file; "" empties the box. A file that cannot be shown
  // says why in the box ("Picture not found", "Picture cannot be shown: ...").
  void showFile(const QString& file);
  const QString& file() const { return file_; }
  // A picture asked for has not come yet.
  bool loading() const { return waiting_; }
  // Shows a picture given whole (not from a file).
  void setPicture(const QPixmap& picture);
  void clearPicture();
  const QPixmap& picture() const { return picture_; }
  // Shown while the box has no picture.
  void setPlaceholder(const QString& text);

  // The size, in pixels of the screen, a picture is decoded at for this box.
  QSize pictureSize() const;
  PictureLoader& loader() const;
  // Tests hand the box a loader of their own (the program's by default).
  void setLoader(PictureLoader* loader);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void request();
  void forget();
  void showEmpty(const QString& text);
  void rescale();
  void setEmptyLook(bool empty);
  // How much larger than its own size the box is on the screen.
  double screenScale() const;

  QPixmap picture_;
  QString placeholder_;
  QString file_;                     // the file shown or asked for
  PictureLoader* loader_ = nullptr;  // null: the program's
  quint64 ticket_ = 0;
  quint64 generation_ = 0;  // counts the files asked for; an answer for an older one is dropped
  bool waiting_ = false;
  QSize requested_;  // the size the file was asked for at
};

}  // namespace vantor
