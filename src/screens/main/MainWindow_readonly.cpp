// Read-only mode: when the start-up check found that nothing can be saved in
// the data folder (and said why, once), every control that would write is
// turned off for the whole run, instead of each failing on its own when used.
#include <QEvent>
#include <QPushButton>

#include "MainWindow.h"
#include "shared/ControlNames.h"

namespace vantor {

namespace ui = controls::mainWindow;

namespace {

// Keeps a control turned off whatever later enables it (the end of the
// set-up mode, a closed message panel, the next game).
class StayOff : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange)
      if (auto* w = qobject_cast<QWidget*>(watched); w && w->isEnabled()) w->setEnabled(false);
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

const char* const MainWindow::kReadOnlyTip =
    "Turned off: nothing can be saved in the data folder, so Vantor is read-only until that is put right.";

void MainWindow::applyReadOnly() {
  if (!ctx_.readOnlyData) return;
  // The star, the set-up mode, the sort, the games' maintenance (add, delete,
  // import), the emulator set-up and the options all write.
  auto* stayOff = new StayOff(this);
  for (QWidget* w : std::initializer_list<QWidget*>{favouriteButton_, setupButton_, sortButton_,
                                                    maintenanceButton_, emulatorsButton_, optionsButton_}) {
    w->setEnabled(false);
    w->installEventFilter(stayOff);
    w->setToolTip(QString::fromLatin1(kReadOnlyTip));
  }
}

bool MainWindow::readOnly() const { return ctx_.readOnlyData; }

}  // namespace vantor
