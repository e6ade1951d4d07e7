#include "MaintenanceHost.h"

#include <QStringList>
#include <QWidget>

#include "store/GamesDatabase.h"

namespace vantor {

void applyWindowState(QWidget* screen, const std::string& screenMode) {
  const int64_t mode = gamesdb::toNumber(screenMode);
  if (mode == 0)
    screen->setWindowState(screen->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  else if (mode == 1)
    screen->setWindowState((screen->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

QString pickerFilter(const char* pipeFilter, int preselect) {
  QStringList parts = QString::fromUtf8(pipeFilter).split(QLatin1Char('|'));
  const int at = (preselect - 1) * 2;
  if (preselect > 1 && at + 1 < parts.size()) {
    const QString name = parts.takeAt(at);
    const QString patterns = parts.takeAt(at);
    parts.prepend(patterns);
    parts.prepend(name);
  }
  return qtFilter(parts.join(QLatin1Char('|')));
}

}  // namespace vantor
