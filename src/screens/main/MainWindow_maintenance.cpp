// Game maintenance from the main window: the "Game Maintenance" and "Sort"
// buttons, the sort with its progress window, Timer2, and the link through
// which the maintenance screens reach this window.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "GameDisplay.h"
#include "MainWindow.h"
#include "SortProgressWindow.h"
#include "MaintenanceMenu.h"
#include "browse/Browse.h"
#include "shared/ScreenHandover.h"
#include "store/GamesDatabase.h"

namespace vantor {

// What the maintenance screens report, received by this window.
void MainWindow::createMaintenanceLink() {
  maintenanceLink_ = std::make_unique<MaintenanceHost>(ctx_, this);
  MaintenanceHost* link = maintenanceLink_.get();
  connect(link, &MaintenanceHost::commandButtonsVisible, this, [this](bool visible) {
    for (QWidget* w : {emulatorsButton_, setupButton_, walkthroughButton_, runButton_, sortButton_, mapButton_,
                       exitButton_, randomButton_})
      w->setVisible(visible);
  });
  connect(link, &MaintenanceHost::previewRequested, this, [this](const Gamerec& g) {
    gameDisplay_->preview(g);
    if (g.Music.empty())
      stopMusic();
    else
      playMusic(qs(g.Music));
  });
  connect(link, &MaintenanceHost::gamesChanged, this, [this](const std::string& position) {
    Gameboxload();
    if (!position.empty()) showGameAt(position);
  });
  connect(link, &MaintenanceHost::gamesDeleted, this, [this](int64_t remaining) {
    const std::string current = Gamepos;
    Gameboxload();
    showGameAt(browse::positionAfterDelete(current, remaining));
  });
  connect(link, &MaintenanceHost::sortRequested, this, &MainWindow::sort);
}

void MainWindow::openMaintenance() {
  if (readOnly()) return;
  handover::openOver(this, new MaintenanceMenu(*maintenanceLink_, this));
}

void MainWindow::sortFromButton() {
  if (readOnly()) return;
  Deletedini.filename = gamesdb::kSortScratch;
  sortWithWindow(*maintenanceLink_, sortfrm_, SortWindow::KeepUntilOk);
}

void MainWindow::sort() {
  Deletedini.filename = gamesdb::kSortScratch;
  sortWithWindow(*maintenanceLink_, sortfrm_);
}

void MainWindow::sortOkTick() { enableSortOk(*maintenanceLink_, sortfrm_); }

}  // namespace vantor
