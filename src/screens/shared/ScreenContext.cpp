#include "shared/ScreenContext.h"

#include <QDir>

namespace vantor {

QString ScreenContext::resourcePath(const QString& relative) const {
  QString p = relative;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (QDir::isAbsolutePath(p)) return p;
  return resourceDir + QLatin1Char('/') + p;
}

QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ss(const QString& s) { return s.toUtf8().toStdString(); }

}  // namespace vantor
