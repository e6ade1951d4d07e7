#include "common/ProcessStarter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace vantor {

bool QtProcessStarter::start(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory, QString* error, qint64* pid) {
  const QFileInfo info(program);
  if (!info.exists()) {
    if (error) *error = QStringLiteral("the file does not exist");
    return false;
  }
  if (!info.isFile() || !info.isExecutable()) {
    if (error) *error = QStringLiteral("it is not an executable file");
    return false;
  }
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDirectory);
  if (!process.startDetached(pid)) {
    if (error) *error = process.errorString();
    return false;
  }
  return true;
}

bool QtProcessStarter::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace vantor
