// Launching and emulator set-up: runbut (Run Game), embut (Emulators) and
// Showemusetup (after "vantor.ini" alone had to be restored).
#include <QComboBox>
#include <QPushButton>

#include "MainWindow.h"
#include "OptionsDialog.h"
#include "EmulatorSetupWindow.h"
#include "shared/RunningPrograms.h"
#include "shared/ScreenHandover.h"
#include "emulators/Catalogue.h"
#include "emulators/Setup.h"
#include "launch/Dispatch.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor {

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
      // A system without an emulator is offered the ready ones installed.
      if (offerReadyEmulator()) {
        runGame();
        return;
      }
      showMessage(plan.message);
      return;
    case launch::LaunchPlan::Action::Start: {
      const Expected<launch::LaunchPlan> located = launch::locateProgram(plan);
      if (!located) {
        showMessage(launch::startFailedMessage(plan.program, located.error().message));
        return;
      }
      // No shell: each argument reaches the emulator as it is.
      QStringList arguments;
      for (const std::string& a : located->arguments) arguments << qs(a);
      const Expected<qint64> pid = ctx_.starter->start(qs(located->program), arguments, qs(located->workingDirectory));
      if (!pid) {
        showMessage(launch::startFailedMessage(plan.program, pid.error().message));
        return;
      }
      runningEmulators_->watch(*pid);
      recordRun();
      return;
    }
  }
}

bool MainWindow::offerReadyEmulator() {
  if (ctx_.readOnlyData) return false;
  // The entry launching reads for this game, when it holds no emulator.
  std::string arcadeType;
  if (Gformat == emulators::format::kArcade) Gamesini.ReadValue(Gname, emulators::kArcadeTypeKey, arcadeType);
  const launch::DispatchRow* row = launch::dispatchRowFor(Gformat, arcadeType);
  if (!row) return false;
  std::string current;
  Mainini.ReadValue(row->section, row->key, current);
  if (emulators::setup::pathSet(current)) return false;
  const emulators::setup::Finder finder =
      seams_.programFinder.program ? seams_.programFinder : emulators::setup::systemFinder();
  std::vector<emulators::setup::PresetState> states = emulators::setup::readPresets(Mainini, finder);
  for (const size_t i : emulators::setup::readyOffers(states, row->section, row->key)) {
    const emulators::Preset& preset = emulators::presets()[i];
    const std::string system = Gformat == emulators::format::kArcade ? arcadeType : Gformat;
    if (!ctx_.prompter->question(this, qs("Use " + std::string(preset.name) + " for " + system + "?"), kAppTitle))
      continue;
    const emulators::setup::CheckOutcome made = emulators::setup::presetClicked(Mainini, preset, states[i], true);
    if (!made.storedDefault) {
      if (!made.message.empty()) showMessage(made.message);
      return false;
    }
    return true;
  }
  return false;
}

// The controls the emulator set-up screen hides while it is up.
void MainWindow::setSetupScreenControlsVisible(bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{runButton_, walkthroughButton_, mapButton_, sortButton_,
                                                    setupButton_, emulatorsButton_, nextButton_, previousButton_,
                                                    gameList_})
    w->setVisible(visible);
}

void MainWindow::showSetemfrm() { openSetupScreen(handover::Opener::Stays); }

void MainWindow::openSetupScreen(handover::Opener how) {
  if (setemfrm_) {
    // Already open: brought forward (the hand-over leaves it in its place).
    handover::openOver(this, setemfrm_, how);
    return;
  }
  auto* screen = new EmulatorSetupWindow(ctx_, {}, this);
  setemfrm_ = screen;
  connect(screen, &EmulatorSetupWindow::closed, this, [this] { setSetupScreenControlsVisible(true); });
  // Options from the set-up screen open over it; it stays open behind them.
  connect(screen, &EmulatorSetupWindow::optionsRequested, this, [this] { showOpform(setemfrm_); });
  handover::openOver(this, screen, how);
}

void MainWindow::openEmulatorSetup() {
  if (readOnly()) return;
  setSetupScreenControlsVisible(false);
  openSetupScreen(handover::Opener::Hides);
}

}  // namespace vantor
