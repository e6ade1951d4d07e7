// Launching and emulator set-up: runbut (Run Game), embut (Emulators) and
// Showemusetup (after "vantor.ini" alone had to be restored).
#include <QComboBox>
#include <QPushButton>

#include "Main.h"
#include "OptionsDialog.h"
#include "EmulatorSetupWindow.h"
#include "common/RunningPrograms.h"
#include "launch/Dispatch.h"
#include "common/ScreenHandover.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor {

namespace {

// The controls the emulator set-up screen hides while it is up.
void setSetupScreenControlsVisible(Main& m, bool visible) {
  for (QWidget* w : std::initializer_list<QWidget*>{m.runbut, m.walkbut, m.mapbut, m.Sortbut, m.setupbut, m.embut,
                                                    m.nextbut, m.Lastbut, m.gamebox})
    w->setVisible(visible);
}

}  // namespace

void Main::wireLaunching() {
  connect(runbut, &QPushButton::clicked, this, &Main::runbut_Click);
  connect(embut, &QPushButton::clicked, this, &Main::embut_Click);
  onShowemusetup = [this] { showSetemfrm(); };
  runningEmulators = new RunningPrograms(this);
}

void Main::runbut_Click() {
  stopMusic();
  if (showsNoGames()) {
    Messtext = browse::kNoGameToRun;
    DispErrorMessage();
    return;
  }
  const launch::LaunchPlan plan = launch::planLaunch(Gformat, Gname, Runfile, Mainini, Gamesini);
  Cmdline = plan.cmdline;
  switch (plan.action) {
    case launch::LaunchPlan::Action::Nothing:
      return;
    case launch::LaunchPlan::Action::ShowMessage:
      Messtext = plan.message;
      DispErrorMessage();
      return;
    case launch::LaunchPlan::Action::Start: {
      launch::LaunchPlan located = plan;
      std::string reason;
      if (!launch::locateProgram(located, reason)) {
        Messtext = launch::startFailedMessage(plan.program, reason);
        DispErrorMessage();
        return;
      }
      // No shell: each argument reaches the emulator as it is.
      QStringList arguments;
      for (const std::string& a : located.arguments) arguments << qs(a);
      QString error;
      qint64 pid = 0;
      if (!ctx_.starter->start(qs(located.program), arguments, qs(located.workingDirectory), &error, &pid)) {
        Messtext = launch::startFailedMessage(plan.program, ss(error));
        DispErrorMessage();
        return;
      }
      runningEmulators->watch(pid);
      recordRun();
      return;
    }
  }
}

void Main::showSetemfrm() { openSetupScreen(handover::Opener::Stays); }

void Main::openSetupScreen(handover::Opener how) {
  if (setemfrm) {
    // Already open: brought forward (the hand-over leaves it in its place).
    handover::openOver(this, setemfrm, how);
    return;
  }
  auto* screen = new EmulatorSetupWindow(ctx_, {}, this);
  setemfrm = screen;
  connect(screen, &EmulatorSetupWindow::closed, this, [this] { setSetupScreenControlsVisible(*this, true); });
  // Options from the set-up screen open over it; it stays open behind them.
  connect(screen, &EmulatorSetupWindow::optionsRequested, this, [this] { showOpform(setemfrm); });
  handover::openOver(this, screen, how);
}

void Main::embut_Click() {
  setSetupScreenControlsVisible(*this, false);
  openSetupScreen(handover::Opener::Hides);
}

}  // namespace vantor
