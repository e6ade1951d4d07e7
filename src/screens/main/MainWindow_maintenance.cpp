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
#include "store/GamesDatabase.h"

namespace vantor {

class MainWindow::MaintenanceLink final : public MaintenanceHost {
 public:
  explicit MaintenanceLink(MainWindow& main) : m_(main) {}
  const ScreenContext& context() const override { return m_.context(); }
  QWidget* mainWindow() override { return &m_; }
  std::string screenMode() const override { return m_.Scrmode; }
  void setCommandButtonsVisible(bool visible) override {
    for (QWidget* w : {m_.emulatorsButton_, m_.setupButton_, m_.walkthroughButton_, m_.runButton_, m_.sortButton_,
                       m_.mapButton_, m_.exitButton_, m_.randomButton_})
      w->setVisible(visible);
  }
  void previewGame(const Gamerec& g) override {
    m_.gameDisplay_->preview(g);
    if (g.Music.empty())
      m_.stopMusic();
    else
      m_.playMusic(qs(g.Music));
  }
  std::string gamepos() const override { return m_.Gamepos; }
  void showGameAt(const std::string& position) override { m_.showGameAt(position); }
  void Gameload() override { m_.Gameload(); }
  void Gameboxload() override { m_.Gameboxload(); }
  void sort() override { m_.sort(); }

 private:
  MainWindow& m_;
};

void MainWindow::createMaintenanceLink() { maintenanceLink_ = std::make_unique<MaintenanceLink>(*this); }

void MainWindow::openMaintenance() {
  auto* menu = new MaintenanceMenu(*maintenanceLink_, this);
  menu->show();
  applyWindowState(menu, Scrmode);
  hide();
}

void MainWindow::sortFromButton() {
  Deletedini.filename = gamesdb::kSortScratch;
  sortWithWindow(*maintenanceLink_, sortfrm_, SortWindow::KeepUntilOk);
}

void MainWindow::sort() {
  Deletedini.filename = gamesdb::kSortScratch;
  sortWithWindow(*maintenanceLink_, sortfrm_);
}

void MainWindow::sortOkTick() { enableSortOk(*maintenanceLink_, sortfrm_); }

}  // namespace vantor
