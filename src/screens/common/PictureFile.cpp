#include "common/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "common/ScreenContext.h"
#include "presentation/files/RegularFile.h"

namespace vantor {

QImage readPictureFile(const QString& path, QString* error) {
  std::string bytes;
  std::string reason;
  if (!files::readRegular(ss(path), files::kMaxPictureBytes, bytes, reason)) {
    if (error) *error = qs(reason);
    return QImage();
  }
  QByteArray data = QByteArray::fromStdString(bytes);
  bytes = std::string();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (picture.isNull() && error) *error = reader.errorString();
  return picture;
}

}  // namespace vantor
