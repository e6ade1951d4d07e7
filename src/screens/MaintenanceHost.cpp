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
  return qtFilter(QString::fromUtf8(pipeFilter), preselect);
}

}  // namespace vantor
