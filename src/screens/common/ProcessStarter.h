#pragma once
// Starting outside programs and handing addresses to the desktop. The Qt
// implementation uses QProcess::startDetached (no shell: the argument reaches
// the program exactly as given) and QDesktopServices; tests record the calls.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace vantor {

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts `program` without waiting. On failure `error` says why (the
  // reason alone: the caller names the program); on success `pid` (when
  // given) receives the started program's process id, 0 when unknown.
  virtual bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
                     QString* error, qint64* pid = nullptr) = 0;
  virtual bool openUrl(const QUrl& url) = 0;
};

class QtProcessStarter final : public ProcessStarter {
 public:
  bool start(const QString& program, const QStringList& arguments, const QString& workingDirectory,
             QString* error, qint64* pid = nullptr) override;
  bool openUrl(const QUrl& url) override;
};

}  // namespace vantor
