// Launching and emulator set-up: runbut (Run Game), embut (Emulators) and
// Showemusetup (after "vantor.ini" alone had to be restored).
#include <QComboBox>
#include <QPushButton>

#include "Main.h"
#include "Opform.h"
#include "Setemfrm.h"
#include "emulators/Registration.h"
#include "launch/Dispatch.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor {

void Main::wireLaunching() {
  connect(runbut, &QPushButton::clicked, this, &Main::runbut_Click);
  connect(embut, &QPushButton::clicked, this, &Main::embut_Click);
  onShowemusetup = [this] { showSetemfrm(); };
}

void Main::runbut_Click() {
  stopMusic();
  if (Mainini.filename.empty()) Mainini.filename = settings::kFile;
  if (Gamesini.filename.empty()) Gamesini.filename = gamesdb::kFile;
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
      // No shell: the game file reaches the emulator as one argument.
      QStringList arguments;
      for (const std::string& a : plan.arguments) arguments << qs(a);
      QString error;
      if (!ctx_.starter->start(qs(plan.program), arguments, qs(plan.workingDirectory), &error)) {
        Messtext = launch::startFailedMessage(plan.program, ss(error));
        DispErrorMessage();
      }
      return;
    }
  }
}

void Main::showSetemfrm() {
  if (!setemfrm) {
    Setemfrm::Hooks hooks;
    hooks.backToMain = [this] {
      for (QWidget* w : std::initializer_list<QWidget*>{runbut, walkbut, mapbut, Sortbut, setupbut, embut, nextbut,
                                                        Lastbut, gamebox})
        w->setVisible(true);
      show();
    };
    // Options from the set-up screen: tag "1" so that its OK shows the
    // set-up screen again; the window state follows the set-up screen's mode.
    hooks.openOptions = [this](int screenMode) {
      Opform* form = showOpform(QStringLiteral("1"), setemfrm);
      if (screenMode == 0) form->setWindowState(Qt::WindowNoState);
      else if (screenMode == 1) form->setWindowState(Qt::WindowMaximized);
    };
    setemfrm = new Setemfrm(ctx_, std::move(hooks), this);
  }
  setemfrm->show();
  setemfrm->raise();
  setemfrm->activateWindow();
}

void Main::embut_Click() {
  for (QWidget* w : std::initializer_list<QWidget*>{runbut, walkbut, mapbut, Sortbut, setupbut, embut, nextbut,
                                                    Lastbut, gamebox})
    w->setVisible(false);
  hide();
  showSetemfrm();
  // The window-state rule of the screens opened from here.
  const int mode = emulators::registry::wholeNumber(Scrmode);
  if (mode == 0) setemfrm->showNormal();
  else if (mode == 1) setemfrm->showMaximized();
}

}  // namespace vantor
