#include "shared/PictureFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QImageReader>
#include <mutex>

#include "presentation/files/RegularFile.h"
#include "shared/ScreenContext.h"

namespace vantor {

namespace {

// The picture file, read by the decoder in small pieces straight from the
// disk (a large picture is never held twice); once cancelled, the next
// piece fails, and the decoder gives up.
class PictureDevice final : public QFile {
 public:
  explicit PictureDevice(const std::atomic<bool>* cancelled) : cancelled_(cancelled) {}

 protected:
  qint64 readData(char* data, qint64 len) override {
    if (cancelled_ && cancelled_->load(std::memory_order_relaxed)) return -1;
    return QFile::readData(data, len);
  }

 private:
  const std::atomic<bool>* cancelled_;
};

const Error kCancelled{"no longer wanted"};

// A decoding stopped on purpose makes the decoder complain ("Corrupt JPEG
// data: premature end of data segment"): no news, so left out; every other
// message is passed on.
thread_local const std::atomic<bool>* decodingCancelled = nullptr;
QtMessageHandler passOn = nullptr;

void quietWhenCancelled(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (decodingCancelled && decodingCancelled->load(std::memory_order_relaxed)) return;
  if (passOn) passOn(type, context, text);
}

struct QuietWhenCancelled {
  explicit QuietWhenCancelled(const std::atomic<bool>* cancelled) {
    static std::once_flag installed;
    std::call_once(installed, [] { passOn = qInstallMessageHandler(quietWhenCancelled); });
    decodingCancelled = cancelled;
  }
  ~QuietWhenCancelled() { decodingCancelled = nullptr; }
  QuietWhenCancelled(const QuietWhenCancelled&) = delete;
  QuietWhenCancelled& operator=(const QuietWhenCancelled&) = delete;
};

// Opens `path` for reading only when it is a regular file within the size
// limit: opened without blocking (a FIFO would wait for a writer) and checked
// on what was opened, so nothing can be swapped in between.
Status openRegular(const QString& path, QFile& file) {
  const std::string name = ss(path);
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || std::uintmax_t(st.st_size) > files::kMaxPictureBytes) {
    if (fd >= 0) ::close(fd);
    // Worded as every other file the program refuses.
    if (Status why = files::isRegular(name, files::kMaxPictureBytes); !why) return why;
    return Error{"cannot be read"};
  }
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return Error{ss(file.errorString())};
  }
  return {};
}

}  // namespace

QSize fittedSize(QSize size, QSize fit) {
  if (fit.isEmpty() || size.isEmpty()) return size;
  return size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

Status checkPictureFile(const QString& path) {
  QFile file;
  if (Status opened = openRegular(path, file); !opened) return opened;
  QImageReader reader(&file);
  if (!reader.canRead()) return Error{ss(reader.errorString())};
  return {};
}

Expected<QImage> readPictureFile(const QString& path) { return readPictureFile(path, QSize(), nullptr); }

Expected<QImage> readPictureFile(const QString& path, QSize fit, const std::atomic<bool>* cancelled,
                                 QSize* original) {
  auto stop = [cancelled] { return cancelled && cancelled->load(std::memory_order_relaxed); };
  const QuietWhenCancelled quiet(cancelled);
  PictureDevice file(cancelled);
  if (Status opened = openRegular(path, file); !opened) return opened.error();
  QImageReader reader(&file);
  reader.setAutoTransform(true);
  // The reader scales before it turns the picture upright.
  QSize stored = reader.size();
  const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
  if (turned) stored.transpose();
  if (!fit.isEmpty()) {
    QSize wanted = fittedSize(stored, fit);
    // Only ever smaller: a small picture is enlarged after decoding.
    if (stored.isValid() && wanted.width() < stored.width()) {
      if (turned) wanted.transpose();
      reader.setScaledSize(wanted);
    }
  }
  QImage picture = reader.read();
  if (stop()) return kCancelled;
  if (picture.isNull()) return Error{ss(reader.errorString())};
  if (original) *original = stored.isValid() && !fit.isEmpty() ? stored : picture.size();
  if (fit.isEmpty()) return picture;
  const QSize shown = fittedSize(picture.size(), fit);
  if (shown != picture.size()) picture = picture.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  // Made ready to draw here, so the window's thread only hands it on.
  picture.convertTo(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return picture;
}

}  // namespace vantor
