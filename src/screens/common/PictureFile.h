#pragma once
// Pictures named by a game or a skin are read through the core's regular-file
// reader (no FIFO, device or folder, at most files::kMaxPictureBytes) and
// decoded from memory, so a strange file can never block the window.
#include <QImage>
#include <QString>

namespace vantor {

// The picture, or a null image with the reason in `error` (when given).
QImage readPictureFile(const QString& path, QString* error = nullptr);

}  // namespace vantor
