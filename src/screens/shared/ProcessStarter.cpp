#include "shared/ProcessStarter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace vantor {

Expected<qint64> QtProcessStarter::start(const QString& program, const QStringList& arguments,
                                         const QString& workingDirectory) {
  const QFileInfo info(program);
  if (!info.exists()) return Error{"the file does not exist"};
  if (!info.isFile() || !info.isExecutable()) return Error{"it is not an executable file"};
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDirectory);
  qint64 pid = 0;
  if (!process.startDetached(&pid)) return Error{process.errorString().toStdString()};
  return pid;
}

bool QtProcessStarter::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace vantor
