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
#include "store/GamesDatabase.h"

namespace vantor {
namespace {

class MainLink final : public MaintenanceHost {
 public:
  explicit MainLink(Main& main) : m_(main) {}
  const ScreenContext& context() const override { return m_.context(); }
  QWidget* mainWindow() override { return &m_; }
  std::string screenMode() const override { return m_.Scrmode; }
  void setCommandButtonsVisible(bool visible) override {
    for (QWidget* w : {m_.embut, m_.setupbut, m_.walkbut, m_.runbut, m_.Sortbut, m_.mapbut, m_.Exitbut, m_.Rndbut})
      w->setVisible(visible);
  }
  void previewGame(const Gamerec& g) override {
    m_.Gamename->setText(qs(g.Gamename));
    m_.Format->setText(qs(g.Format));
    m_.Gamedesc->setText(qs(g.Gamedesc));
    m_.PicT->loadPicture(qs(g.PicT));
    m_.PicU->loadPicture(qs(g.PicU));
    if (g.Music.empty())
      m_.stopMusic();
    else
      m_.playMusic(qs(g.Music));
  }
  std::string gamepos() const override { return m_.Gamepos; }
  void setGamepos(const std::string& position) override { m_.Gamepos = position; }
  void Gameload() override { m_.Gameload(); }
  void Gameboxload() override { m_.Gameboxload(); }
  void sort() override { m_.sort(); }

 private:
  Main& m_;
};

}  // namespace

void Main::wireMaintenance() {
  maintenanceLink_ = std::make_unique<MainLink>(*this);
  connect(Gamemtbut, &QPushButton::clicked, this, &Main::Gamemtbut_Click);
  connect(Sortbut, &QPushButton::clicked, this, &Main::Sortbut_Click);
  connect(Timer2, &QTimer::timeout, this, &Main::Timer2_Timer);
  wireSetupMode();
}

void Main::Gamemtbut_Click() {
  auto* menu = new MaintenanceMenu(*maintenanceLink_, this);
  menu->show();
  applyWindowState(menu, Scrmode);
  hide();
}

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
