// Launching and emulator set-up: runbut (Run Game), embut (Emulators) and
// Showemusetup (after "vantor.ini" alone had to be restored).
#include <QComboBox>
#include <QPushButton>

#include "Main.h"
#include "OptionsDialog.h"
#include "EmulatorSetupWindow.h"
#include "launch/Dispatch.h"
#include "presentation/frame/Frame.h"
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

// The window-state rule of the screens opened from here.
void applyOpenedState(QWidget* screen, const std::string& screenMode) {
  switch (frame::openedState(screenMode)) {
    case frame::OpenedState::Normal: screen->showNormal(); break;
    case frame::OpenedState::Maximised: screen->showMaximized(); break;
    case frame::OpenedState::AsItIs: break;
  }
}

}  // namespace

void Main::wireLaunching() {
  connect(runbut, &QPushButton::clicked, this, &Main::runbut_Click);
  connect(embut, &QPushButton::clicked, this, &Main::embut_Click);
  onShowemusetup = [this] { showSetemfrm(); };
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
      if (!ctx_.starter->start(qs(located.program), arguments, qs(located.workingDirectory), &error)) {
        Messtext = launch::startFailedMessage(plan.program, ss(error));
        DispErrorMessage();
        return;
      }
      recordRun();
      return;
    }
  }
}

void Main::showSetemfrm() {
  if (!setemfrm) {
    EmulatorSetupWindow::Hooks hooks;
    hooks.backToMain = [this] {
      setSetupScreenControlsVisible(*this, true);
      show();
    };
    // Options from the set-up screen: tag "1" so that its OK shows the
    // set-up screen again; the window state follows the set-up screen's mode.
    hooks.openOptions = [this](const std::string& screenMode) {
      applyOpenedState(showOpform(QStringLiteral("1"), setemfrm), screenMode);
    };
    setemfrm = new EmulatorSetupWindow(ctx_, std::move(hooks), this);
  }
  setemfrm->show();
  setemfrm->raise();
  setemfrm->activateWindow();
}

void Main::embut_Click() {
  setSetupScreenControlsVisible(*this, false);
  hide();
  showSetemfrm();
  applyOpenedState(setemfrm, Scrmode);
}

}  // namespace vantor
