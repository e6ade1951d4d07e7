#include "MaintenanceHost.h"

#include <QStringList>
#include <QWidget>

namespace vantor {

MaintenanceHost::MaintenanceHost(const ScreenContext& context, QWidget* mainWindow, QObject* parent)
    : QObject(parent), ctx_(context), mainWindow_(mainWindow) {}

QString pickerFilter(const char* pipeFilter, int preselect) {
  return qtFilter(QString::fromUtf8(pipeFilter), preselect);
}

}  // namespace vantor
