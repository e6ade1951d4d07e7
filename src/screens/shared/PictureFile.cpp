#include "shared/PictureFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "shared/ScreenContext.h"
#include "presentation/files/RegularFile.h"

namespace vantor {

Expected<QImage> readPictureFile(const QString& path) {
  Expected<std::string> bytes = files::readRegular(ss(path), files::kMaxPictureBytes);
  if (!bytes) return bytes.error();
  QByteArray data = QByteArray::fromStdString(*bytes);
  *bytes = std::string();
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  reader.setAutoTransform(true);
  QImage picture = reader.read();
  if (picture.isNull()) return Error{ss(reader.errorString())};
  return picture;
}

}  // namespace vantor
