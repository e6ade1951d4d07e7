// The main window's per-game set-up mode: "Set-Up" replaces the pictures and
// the description by a column of boxes holding the current game's files and
// description (SetupPanel); "Finished" writes them back to that game and
// shows it again.
//
// The mode edits the game it showed when it was entered: everything that
// could make another game current is locked while it is on, and the values
// go to the section remembered on entry. With no game shown it does nothing.
#include <QComboBox>
#include <QPushButton>

#include "GameDisplay.h"
#include "MainWindow.h"
#include "SearchBar.h"
#include "SetupPanel.h"
#include "StartupCard.h"
#include "maintenance/SetupMode.h"
#include "store/NotSaved.h"

namespace vantor {

bool MainWindow::inSetupMode() const { return setupButton_->text() == QLatin1String(maintenance::kFinished); }

void MainWindow::toggleSetupMode() {
  const QString caption = setupButton_->text();
  if (caption == QLatin1String(maintenance::kSetUp))
    enterSetupMode();
  else if (caption == QLatin1String(maintenance::kFinished))
    leaveSetupMode();
}

void MainWindow::setSetupLocks(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{walkthroughButton_, runButton_, mapButton_, randomButton_,
                                                    emulatorsButton_, sortButton_, gameList_})
    w->setEnabled(!on);
  searchBar_->setLocked(on);
  optionsButton_->setEnabled(!on);
  nextButton_->setVisible(!on);
  previousButton_->setVisible(!on);
  placeHistoryControls();
}

void MainWindow::enterSetupMode() {
  if (readOnly()) return;
  // In the no-games state there is no game to write to.
  if (!maintenance::canEditSection(Gamesec) || startupCard_->count() == QLatin1String("0")) return;
  setupSection_ = Gamesec;

  gameDisplay_->setPicturesAndDescriptionShown(false);
  setupButton_->setText(qs(maintenance::kFinished));
  setSetupLocks(true);

  maintenance::SetupValues v{Gfile, GpicT, GpicU, Gmusic, Gdesc, Gmap, Gwalk};
  maintenance::readSetup(Gamesini, Gamesec, v);
  takeSetupValues(v);
  setupPanel_->open(v);
  maintenanceButton_->setEnabled(false);
}

void MainWindow::takeSetupValues(const maintenance::SetupValues& v) {
  Gfile = v.Filename;
  GpicT = v.PicT;
  GpicU = v.PicU;
  Gmusic = v.Music;
  Gdesc = v.Gamedesc;
  Gmap = v.Map;
  Gwalk = v.Walkthrough;
}

void MainWindow::leaveSetupMode() {
  maintenance::SetupValues v = setupPanel_->values();
  // A path that would not stay on one line keeps the mode on, boxes and all.
  if (const Status checked = maintenance::checkSetup(v); !checked) {
    ctx_.prompter->message(this, qs(checked.error().message));
    return;
  }

  gameDisplay_->setPicturesAndDescriptionShown(true);
  setupButton_->setText(qs(maintenance::kSetUp));
  setSetupLocks(false);
  setupPanel_->close();

  takeSetupValues(v);
  if (const Status written = maintenance::writeSetup(Gamesini, setupSection_, v); !written)
    ctx_.prompter->message(this, qs(saving::notSaved(saving::kGameDetails, written.error().message)));
  Gameload();
  maintenanceButton_->setEnabled(true);
}

}  // namespace vantor
