#pragma once
// Pictures named by a game or a skin are read through the core's regular-file
// reader (no FIFO, device or folder, at most files::kMaxPictureBytes) and
// decoded from memory, so a strange file can never block the window.
#include <QImage>
#include <QString>

#include "common/Error.h"

namespace vantor {

// The picture (never a null image), or the error saying why it cannot be shown.
Expected<QImage> readPictureFile(const QString& path);

}  // namespace vantor
