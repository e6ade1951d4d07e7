#include "GameControllerLink.h"

#include <QPushButton>
#include <QTextBrowser>

#include "Main.h"
#include "browse/Browse.h"
#include "common/GameControllerInput.h"
#include "common/RunningPrograms.h"

namespace vantor {

namespace {

bool usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// As the stepping keys: the button's click, only while it is usable.
void press(QPushButton* button) {
  if (usable(button)) button->click();
}

// Ten games at a time, held to the first and last game; locked with the step
// button of its direction.
void jump(Main& m, int by) {
  if (!usable(by < 0 ? m.Lastbut : m.nextbut)) return;
  browse::jumpPosition(m.Gamesini, m, by);
  m.Gameload();
  m.refillGameListIfChanged();
}

void act(Main& m, GameControllerInput::Action what) {
  using Action = GameControllerInput::Action;
  switch (what) {
    case Action::Previous: press(m.Lastbut); break;
    case Action::Next: press(m.nextbut); break;
    case Action::JumpBack: jump(m, -10); break;
    case Action::JumpForward: jump(m, +10); break;
    case Action::Run: m.keyEnter(); break;
    case Action::Back: m.keyEscape(); break;
    case Action::Random: press(m.Rndbut); break;
    case Action::Search: m.keySearch(); break;
    case Action::FullScreen: press(usable(m.maxbut) ? m.maxbut : m.resbut); break;
    case Action::WhatsNew:
      if (usable(m.whatsnew)) m.whatsnew_Click();
      break;
  }
}

}  // namespace

GameControllerInput* linkGameController(Main& window) {
  auto* input = new GameControllerInput(&window);
  input->setObjectName(QStringLiteral("gameController"));
  Main* m = &window;
  input->setGate([m] {
    const bool emulatorRunning = m->runningEmulators && m->runningEmulators->anyRunning();
    return !emulatorRunning && m->Fullscr.topLevel(m)->isActiveWindow();
  });
  QObject::connect(input, &GameControllerInput::action, m, [m](GameControllerInput::Action what) { act(*m, what); });
  return input;
}

}  // namespace vantor
