// Game maintenance from the main window: the "Game Maintenance" and "Sort"
// buttons, the sort with its progress window, Timer2, and the link through
// which the maintenance screens reach this window.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "Main.h"
#include "SortProgressWindow.h"
#include "MaintenanceMenu.h"
#include "browse/Browse.h"
#include "common/ScreenHandover.h"
#include "store/GamesDatabase.h"

namespace vantor {
namespace {

// What the maintenance screens report, received by the main window.
void connectMaintenance(Main& m, MaintenanceHost& link) {
  QObject::connect(&link, &MaintenanceHost::commandButtonsVisible, &m, [&m](bool visible) {
    for (QWidget* w : {m.embut, m.setupbut, m.walkbut, m.runbut, m.Sortbut, m.mapbut, m.Exitbut, m.Rndbut})
      w->setVisible(visible);
  });
  QObject::connect(&link, &MaintenanceHost::previewRequested, &m, [&m](const Gamerec& g) {
    m.Gamename->setText(qs(g.Gamename));
    m.Format->setText(qs(g.Format));
    m.Gamedesc->setText(qs(g.Gamedesc));
    m.PicT->loadPicture(qs(g.PicT));
    m.PicU->loadPicture(qs(g.PicU));
    if (g.Music.empty())
      m.stopMusic();
    else
      m.playMusic(qs(g.Music));
  });
  QObject::connect(&link, &MaintenanceHost::gamesChanged, &m, [&m](const std::string& position) {
    m.Gameboxload();
    if (!position.empty()) m.showGameAt(position);
  });
  QObject::connect(&link, &MaintenanceHost::gamesDeleted, &m, [&m](int64_t remaining) {
    const std::string current = m.Gamepos;
    m.Gameboxload();
    m.showGameAt(browse::positionAfterDelete(current, remaining));
  });
  QObject::connect(&link, &MaintenanceHost::sortRequested, &m, &Main::sort);
}

}  // namespace

void Main::wireMaintenance() {
  maintenanceLink_ = std::make_unique<MaintenanceHost>(ctx_, this);
  connectMaintenance(*this, *maintenanceLink_);
  connect(Gamemtbut, &QPushButton::clicked, this, &Main::Gamemtbut_Click);
  connect(Sortbut, &QPushButton::clicked, this, &Main::Sortbut_Click);
  connect(Timer2, &QTimer::timeout, this, &Main::Timer2_Timer);
  wireSetupMode();
}

void Main::Gamemtbut_Click() { handover::openOver(this, new MaintenanceMenu(*maintenanceLink_, this)); }

void Main::Sortbut_Click() {
  Deletedini.filename = gamesdb::kSortScratch;
  sortWithWindow(*maintenanceLink_, sortfrm, SortWindow::KeepUntilOk);
}

void Main::sort() {
  Deletedini.filename = gamesdb::kSortScratch;
  sortWithWindow(*maintenanceLink_, sortfrm);
}

void Main::Timer2_Timer() { enableSortOk(*maintenanceLink_, sortfrm); }

}  // namespace vantor
