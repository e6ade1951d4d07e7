#include "shared/ResourceDirectory.h"

#include <QDir>
#include <QFileInfo>

namespace vantor {

QString findResourceDirectory(const QString& executableDir) {
  const QStringList candidates{executableDir, executableDir + QStringLiteral("/../share/vantor")};
  for (const QString& c : candidates) {
    if (QFileInfo(c + QStringLiteral("/data")).isDir()) return QDir(c).canonicalPath();
  }
  return QDir(executableDir).absolutePath();
}

}  // namespace vantor
