#pragma once
// Pictures named by a game or a skin are read through the core's regular-file
// reader (no FIFO, device or folder, at most files::kMaxPictureBytes) and
// decoded from memory, so a strange file can never block the window.
#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>

#include "common/Error.h"

namespace vantor {

// The picture (never a null image), or the error saying why it cannot be shown.
Expected<QImage> readPictureFile(const QString& path);

// The same, made to fit `fit` with its shape kept (an empty `fit`: as it
// is). The reader is asked for the smaller size, which JPEG decodes at a
// fraction of the cost. `cancelled` set meanwhile ends the decoding early
// with an error. `original`, when given, gets the picture's own size (turned
// upright), whatever size it was decoded at.
Expected<QImage> readPictureFile(const QString& path, QSize fit, const std::atomic<bool>* cancelled,
                                 QSize* original = nullptr);

// Whether `path` is a picture file a decoder can take, from its first bytes
// only (cheap enough for the window's thread; the decoding is the loader's).
Status checkPictureFile(const QString& path);

// The size a picture of `size` has when made to fit `fit`, shape kept.
QSize fittedSize(QSize size, QSize fit);

}  // namespace vantor
