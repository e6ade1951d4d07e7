// A game controller drives the main window: each button does what its key
// does, is locked when that key is, and is left alone while an emulator runs.
// The controller is SDL's virtual one, plugged in after the window started.
#include <SDL.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <set>

#include "shared/ControlNames.h"
#include "main_fixture.h"
#include "shared/GameControllerInput.h"
#include "shared/RunningPrograms.h"
#include "ini/CDS_CIni.h"
#include "presentation/viewers/Viewers.h"
#include "store/Settings.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

// A virtual controller with every standard button and axis, so SDL gives it
// a game-controller mapping of its own.
class VirtualPad {
 public:
  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    joystick_ = SDL_JoystickOpen(index);
    EXPECT_NE(joystick_, nullptr) << SDL_GetError();
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  void setButton(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }
  void setAxis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(value)); }

  void unplug() {
    if (!joystick_) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }

 private:
  SDL_Joystick* joystick_ = nullptr;
};

class ControllerTest : public MainTest {
 protected:
  ~ControllerTest() override { GameControllerInput::watchDevicesIn({}); }

  MainWindow& openActive(int games = 25) {
    GameControllerInput::watchDevicesIn({devices.path()});
    std::vector<GameSpec> list;
    for (int i = 1; i <= games; ++i) {
      const std::string name = "Game " + std::to_string(i);
      list.push_back({.section = name, .name = name});
    }
    writeFiles(list);
    MainWindow& m = open();
    CDS_CIni(settings::kFile).WriteValue("Default", "Snes", "/opt/emus/snes9x");
    m.show();
    QApplication::setActiveWindow(&m);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
    input = m.findChild<GameControllerInput*>(mainWindow::gameController);
    EXPECT_NE(input, nullptr);
    EXPECT_TRUE(input->available());
    return m;
  }
  // Plugged in while the program runs: the system adds the device's file,
  // and the window finds the controller.
  ::testing::AssertionResult plugIn() {
    pad = std::make_unique<VirtualPad>();
    addDeviceFile();
    return eventuallyEq([&] { return input->controllerCount(); }, 1);
  }
  void addDeviceFile() { QFile(devices.filePath(QStringLiteral("event%1").arg(files++))).open(QIODevice::WriteOnly); }
  void unplug() {
    pad->unplug();
    QFile::remove(devices.filePath(QStringLiteral("event%1").arg(files - 1)));
  }
  void tap(int button) {
    pad->setButton(button, true);
    input->poll();
    pad->setButton(button, false);
    input->poll();
  }
  int pos() const { return std::stoi(state(*window).Gamepos); }
  bool whatsNewOpen() const {
    return viewers::whatsNewIsExpanded(findControl<QTextBrowser>(*window, mainWindow::whatsnew)->width() * 15);
  }

  GameControllerInput* input = nullptr;
  std::unique_ptr<VirtualPad> pad;
  QTemporaryDir devices;  // stands in for the system's device folder
  int files = 0;
};

TEST_F(ControllerTest, DirectionsAndShouldersStepThroughTheGames) {
  MainWindow& m = openActive();
  EXPECT_EQ(input->pollInterval(), 250) << "nothing attached: polled rarely";
  ASSERT_TRUE(plugIn());
  EXPECT_LT(input->pollInterval(), 50) << "a controller attached: polled often";
  struct Case {
    int button, pos;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 2},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, 2},       {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},
                        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 1},     {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 11},
                        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 21}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 25},
                        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 15}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 5},
                        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 1}};
  for (const Case& c : cases) {
    tap(c.button);
    EXPECT_EQ(pos(), c.pos) << SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button));
    EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game " + std::to_string(c.pos));
  }

  // The left stick, either axis, past its dead zone.
  struct Tilt {
    int axis, value, pos;
  };
  const Tilt tilts[] = {{SDL_CONTROLLER_AXIS_LEFTX, 8000, 1},  {SDL_CONTROLLER_AXIS_LEFTX, 30000, 2},
                        {SDL_CONTROLLER_AXIS_LEFTX, 12000, 2}, {SDL_CONTROLLER_AXIS_LEFTX, 0, 2},
                        {SDL_CONTROLLER_AXIS_LEFTY, 30000, 3}, {SDL_CONTROLLER_AXIS_LEFTY, 0, 3},
                        {SDL_CONTROLLER_AXIS_LEFTX, -30000, 2}, {SDL_CONTROLLER_AXIS_LEFTX, 0, 2},
                        {SDL_CONTROLLER_AXIS_RIGHTX, 30000, 2}};
  for (const Tilt& t : tilts) {
    pad->setAxis(t.axis, t.value);
    input->poll();
    EXPECT_EQ(pos(), t.pos) << "axis " << t.axis << " at " << t.value;
  }

  // Held, a direction repeats until let go.
  pad->setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  ASSERT_TRUE(eventually([&] { return pos() >= 6; })) << pos();
  pad->setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  input->poll();
  const int stopped = pos();
  QTest::qWait(600);
  EXPECT_EQ(pos(), stopped);
}

TEST_F(ControllerTest, ButtonsDoWhatTheirKeysDo) {
  MainWindow& m = openActive(4);
  ASSERT_TRUE(plugIn());
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(starter.started.size(), 1) << "A runs the game";
  EXPECT_EQ(starter.started[0].program, QStringLiteral("/opt/emus/snes9x"));
  // The view box left focused (Enter there only changes the view): A still runs.
  findControl<QComboBox>(m, mainWindow::Viewbox)->setFocus(Qt::MouseFocusReason);
  tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(starter.started.size(), 2) << "A runs the game from the focused view box";
  m.setFocus();

  std::set<int> seen;
  for (int i = 0; i < 30; ++i) {
    tap(SDL_CONTROLLER_BUTTON_X);
    seen.insert(pos());
  }
  EXPECT_GT(seen.size(), 1u) << "X picks at random";
  EXPECT_TRUE(*seen.begin() >= 1 && *seen.rbegin() <= 4);

  tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_NE(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox)) << "B leaves the search box";

  tap(SDL_CONTROLLER_BUTTON_BACK);
  EXPECT_TRUE(whatsNewOpen());
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(whatsNewOpen()) << "B closes a viewer";

  state(m).Gamepos = "1";
  probe(m).Gameload();
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_TRUE(probe(m).fullScreen().active());
  ASSERT_TRUE(eventually([&] { return probe(m).fullScreen().topLevel(&m)->isActiveWindow(); }));
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 2")
      << "the controller works on the full-screen stage";
  tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(probe(m).fullScreen().active());
}

TEST_F(ControllerTest, LockedButtonsStayLockedForTheController) {
  MainWindow& m = openActive(4);
  ASSERT_TRUE(plugIn());
  const int locked[] = {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                        SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X,
                        SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_BACK};
  state(m).Gamepos = "2";
  probe(m).Gameload();

  // A panel is up: only B (its OK) answers it.
  state(m).Messtext = "Something went wrong";
  probe(m).DispErrorMessage();
  for (int b : locked) tap(b);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 2");
  EXPECT_TRUE(starter.started.isEmpty());
  EXPECT_FALSE(probe(m).fullScreen().active());
  EXPECT_FALSE(whatsNewOpen());
  EXPECT_TRUE(findControl<QWidget>(m, mainWindow::Messpan)->isVisible());
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(findControl<QWidget>(m, mainWindow::Messpan)->isVisible());

  // The choice panel: B is its No, and nothing jumps.
  findControl<QLineEdit>(m, mainWindow::Searchbox)->setText(QStringLiteral("Game 4"));
  probe(m).search();
  ASSERT_TRUE(findControl<QWidget>(m, mainWindow::MessCPan)->isVisible());
  m.setFocus();
  tap(SDL_CONTROLLER_BUTTON_A);
  tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(findControl<QWidget>(m, mainWindow::MessCPan)->isVisible());
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 2");

  // The set-up mode: no other game can become current, nothing runs.
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  ASSERT_TRUE(probe(m).inSetupMode());
  m.setFocus();
  for (int b : locked) tap(b);
  tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 2");
  EXPECT_TRUE(starter.started.isEmpty());
  EXPECT_NE(QApplication::focusWidget(), findControl<QLineEdit>(m, mainWindow::Searchbox));
}

TEST_F(ControllerTest, UnpluggingLosesNothingAndAnotherControllerWorksAtOnce) {
  MainWindow& m = openActive();
  ASSERT_TRUE(plugIn());
  pad->setButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  ASSERT_TRUE(eventually([&] { return pos() >= 4; })) << pos();
  unplug();  // while the direction is held
  ASSERT_TRUE(eventuallyEq([&] { return input->controllerCount(); }, 0));
  const int left = pos();
  QTest::qWait(500);
  EXPECT_EQ(pos(), left) << "the repeat ended with the controller";
  EXPECT_EQ(input->pollInterval(), 250);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game " + std::to_string(left));
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisible() &&
              findControl<QPushButton>(m, mainWindow::runbut)->isEnabled());

  ASSERT_TRUE(plugIn());
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(pos(), left + 1);
}

// With nothing attached, a window at rest does not keep asking for
// controllers: only a change in the device folder makes it look again.
TEST_F(ControllerTest, AWindowAtRestLooksForControllersWhenADeviceComes) {
  openActive();
  ASSERT_TRUE(eventuallyEq([&] { return input->pollInterval(); }, 0));
  pad = std::make_unique<VirtualPad>();  // no device file appears for it
  QTest::qWait(600);
  EXPECT_EQ(input->controllerCount(), 0) << "not looked for";
  addDeviceFile();
  ASSERT_TRUE(eventuallyEq([&] { return input->controllerCount(); }, 1));
  EXPECT_LT(input->pollInterval(), 50);
}

TEST_F(ControllerTest, ControllerIsLeftToTheRunningEmulator) {
  MainWindow& m = openActive(4);
  ASSERT_TRUE(plugIn());
  QProcess emulator;  // stands in for the started emulator: its process id is watched
  emulator.start(QStringLiteral("sleep"), {QStringLiteral("60")});
  ASSERT_TRUE(emulator.waitForStarted());
  starter.startedPid = emulator.processId();
  tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_EQ(starter.started.size(), 1);
  ASSERT_TRUE(probe(m).runningEmulators()->anyRunning());

  for (int b : {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_BACK}) tap(b);
  EXPECT_EQ(pos(), 1);
  EXPECT_EQ(starter.started.size(), 1);
  EXPECT_FALSE(whatsNewOpen());
  findControl<QPushButton>(m, mainWindow::nextbut)->click();  // the mouse and keys stay the user's
  EXPECT_EQ(pos(), 2);

  emulator.kill();
  emulator.waitForFinished();
  ASSERT_TRUE(eventually([&] { return !probe(m).runningEmulators()->anyRunning(); }));
  tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(pos(), 3) << "back to the front-end when the emulator ends";
}

}  // namespace
}  // namespace vantor::test
