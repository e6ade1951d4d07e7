#pragma once
// Starting outside programs and handing addresses to the desktop. The Qt
// implementation uses QProcess::startDetached (no shell: the argument reaches
// the program exactly as given) and QDesktopServices; tests record the calls.
#include <QString>
#include <QStringList>
#include <QUrl>

#include "common/Error.h"

namespace vantor {

class ProcessStarter {
 public:
  virtual ~ProcessStarter() = default;
  // Starts `program` without waiting. Gives the started program's process
  // id (0 when unknown), or the error saying why (the reason alone: the
  // caller names the program).
  virtual Expected<qint64> start(const QString& program, const QStringList& arguments,
                                 const QString& workingDirectory) = 0;
  virtual bool openUrl(const QUrl& url) = 0;
};

class QtProcessStarter final : public ProcessStarter {
 public:
  Expected<qint64> start(const QString& program, const QStringList& arguments,
                         const QString& workingDirectory) override;
  bool openUrl(const QUrl& url) override;
};

}  // namespace vantor
