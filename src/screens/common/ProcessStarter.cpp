#include "common/ProcessStarter.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace vantor {

bool QtProcessStarter::start(const QString& program, const QStringList& arguments,
                             const QString& workingDirectory, QString* error) {
  const QFileInfo info(program);
  if (!info.exists()) {
    if (error) *error = QStringLiteral("The program \"%1\" does not exist.").arg(program);
    return false;
  }
  if (!info.isFile() || !info.isExecutable()) {
    if (error) *error = QStringLiteral("The program \"%1\" cannot be started: it is not executable.").arg(program);
    return false;
  }
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setWorkingDirectory(workingDirectory);
  if (!process.startDetached()) {
    if (error) *error = QStringLiteral("The program \"%1\" could not be started.").arg(program);
    return false;
  }
  return true;
}

bool QtProcessStarter::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

}  // namespace vantor
