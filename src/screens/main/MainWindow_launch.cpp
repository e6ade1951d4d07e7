// Launching and emulator set-up: runbut (Run Game), embut (Emulators) and
// Showemusetup (after "vantor.ini" alone had to be restored).
#include <QComboBox>
#include <QPushButton>

#include "MainWindow.h"
#include "OptionsDialog.h"
#include "EmulatorSetupWindow.h"
#include "launch/Dispatch.h"
#include "presentation/frame/Frame.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor {

namespace {

// The window-state rule of the screens opened from here.
void applyOpenedState(QWidget* screen, const std::string& screenMode) {
  switch (frame::openedState(screenMode)) {
    case frame::OpenedState::Normal: screen->showNormal(); break;
    case frame::OpenedState::Maximised: screen->showMaximized(); break;
    case frame::OpenedState::AsItIs: break;
  }
}

}  // namespace

void MainWindow::runGame() {
  stopMusic();
  if (showsNoGames()) {
    showMessage(browse::kNoGameToRun);
    return;
  }
  const launch::LaunchPlan plan = launch::planLaunch(Gformat, Gname, Runfile, Mainini, Gamesini);
  Cmdline = plan.cmdline;
  switch (plan.action) {
    case launch::LaunchPlan::Action::Nothing:
      return;
    case launch::LaunchPlan::Action::ShowMessage:
      showMessage(plan.message);
      return;
    case launch::LaunchPlan::Action::Start: {
      launch::LaunchPlan located = plan;
      std::string reason;
      if (!launch::locateProgram(located, reason)) {
        showMessage(launch::startFailedMessage(plan.program, reason));
        return;
      }
      // No shell: each argument reaches the emulator as it is.
      QStringList arguments;
      for (const std::string& a : located.arguments) arguments << qs(a);
      QString error;
      if (!ctx_.starter->start(qs(located.program), arguments, qs(located.workingDirectory), &error)) {
        showMessage(launch::startFailedMessage(plan.program, ss(error)));
        return;
      }
      recordRun();
      return;
    }
  }
}

// The controls the emulator set-up screen hides while it is up.
void MainWindow::setSetupScreenControlsVisible(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{runButton_, walkthroughButton_, mapButton_, sortButton_,
                                                    setupButton_, emulatorsButton_, nextButton_, previousButton_,
                                                    gameList_})
    w->setVisible(visible);
}

void MainWindow::showSetemfrm() {
  if (!setemfrm_) {
    EmulatorSetupWindow::Hooks hooks;
    hooks.backToMain = [this] {
      setSetupScreenControlsVisible(true);
      show();
    };
    // Options from the set-up screen: tag "1" so that its OK shows the
    // set-up screen again; the window state follows the set-up screen's mode.
    hooks.openOptions = [this](const std::string& screenMode) {
      applyOpenedState(showOpform(QStringLiteral("1"), setemfrm_), screenMode);
    };
    setemfrm_ = new EmulatorSetupWindow(ctx_, std::move(hooks), this);
  }
  setemfrm_->show();
  setemfrm_->raise();
  setemfrm_->activateWindow();
}

void MainWindow::openEmulatorSetup() {
  setSetupScreenControlsVisible(false);
  hide();
  showSetemfrm();
  applyOpenedState(setemfrm_, Scrmode);
}

}  // namespace vantor
