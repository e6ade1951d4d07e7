// A game controller drives the main window: each controller action does what
// its key does (MainWindow_keys.cpp), through the same buttons and functions,
// so it is locked exactly when that button is hidden or disabled. Actions
// count only while the window (or its full-screen stage) is in front and no
// emulator started by "Run Game" is running.
#include <QPushButton>

#include "MainWindow.h"
#include "SearchBar.h"
#include "TitleFrame.h"
#include "Viewers.h"
#include "shared/ControlNames.h"
#include "shared/RunningPrograms.h"

namespace vantor {

namespace ui = controls::mainWindow;

namespace {

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// As the stepping keys: the button's click, only while it is usable.
void press(QPushButton* button) {
  if (usable(button)) button->click();
}

}  // namespace

void MainWindow::connectGameController() {
  auto* input = new GameControllerInput(this);
  input->setObjectName(ui::gameController);
  input->setGate([this] {
    const bool emulatorRunning = runningEmulators_ && runningEmulators_->anyRunning();
    return !emulatorRunning && fullScreen_.topLevel(this)->isActiveWindow();
  });
  connect(input, &GameControllerInput::action, this, &MainWindow::controllerAction);
}

void MainWindow::controllerAction(GameControllerInput::Action what) {
  using Action = GameControllerInput::Action;
  switch (what) {
    case Action::Previous: press(previousButton_); break;
    case Action::Next: press(nextButton_); break;
    case Action::JumpBack: jumpGames(-10); break;
    case Action::JumpForward: jumpGames(+10); break;
    case Action::Run: keyEnter(true); break;
    case Action::Back: keyEscape(); break;
    case Action::Random: press(randomButton_); break;
    case Action::Search: searchBar_->startTyping(); break;
    case Action::FullScreen: titleFrame_->clickFullScreenOrWindow(); break;
    case Action::WhatsNew:
      if (viewers_->whatsNewUsable()) toggleWhatsNew();
      break;
  }
}

// Ten games at a time, held to the first and last game; locked with the step
// button of its direction.
void MainWindow::jumpGames(int by) {
  if (!usable(by < 0 ? previousButton_ : nextButton_)) return;
  browse::jumpPosition(Gamesini, *this, by);
  Gameload();
  refillGameListIfChanged();
}

}  // namespace vantor
