#include "shared/GameControllerInput.h"

#include <SDL.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QtDebug>
#include <cstdlib>
#include <map>
#include <optional>

namespace vantor {

namespace {

using Action = GameControllerInput::Action;

constexpr int kIdlePollMs = 250;      // no controller: only to notice one arriving
constexpr int kAttachedPollMs = 20;   // a controller attached: a press answers at once
// After the device folder changed (and after the start), nothing attached is
// polled this long: the system may finish setting a new device up a moment
// after its file appears.
constexpr int kSettleMs = 3000;
QStringList deviceFolders;  // empty: the system's

QStringList watchedFolders() {
  // The device folder, and where it appears with the first device.
  if (deviceFolders.isEmpty()) return {QStringLiteral("/dev"), QStringLiteral("/dev/input")};
  return deviceFolders;
}
constexpr int kRepeatDelayMs = 400;   // held this long, a direction starts to repeat
constexpr int kRepeatEveryMs = 110;
constexpr int kStickPress = 16000;    // of 32767: the stick half way over is a press
constexpr int kStickRelease = 10000;  // back inside this it is let go (no flicker at the edge)
constexpr int kStickSource = -1;      // the left stick, where a button number stands otherwise

std::optional<Action> buttonAction(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::Previous;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::Next;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Action::JumpBack;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Action::JumpForward;
    case SDL_CONTROLLER_BUTTON_A: return Action::Run;
    case SDL_CONTROLLER_BUTTON_B: return Action::Back;
    case SDL_CONTROLLER_BUTTON_X: return Action::Random;
    case SDL_CONTROLLER_BUTTON_Y: return Action::Search;
    case SDL_CONTROLLER_BUTTON_START: return Action::FullScreen;
    case SDL_CONTROLLER_BUTTON_BACK: return Action::WhatsNew;
    default: return std::nullopt;
  }
}

bool repeats(Action a) {
  return a == Action::Previous || a == Action::Next || a == Action::JumpBack || a == Action::JumpForward;
}

// The left stick as a direction: the axis pushed further decides; a
// direction already held lasts until the stick is nearly back.
std::optional<Action> stickDirection(int x, int y, std::optional<Action> now) {
  const int v = std::abs(x) >= std::abs(y) ? x : y;
  if (v >= kStickPress || (now == Action::Next && v > kStickRelease)) return Action::Next;
  if (v <= -kStickPress || (now == Action::Previous && v < -kStickRelease)) return Action::Previous;
  return std::nullopt;
}

}  // namespace

struct GameControllerInput::Private {
  struct Held {
    SDL_JoystickID pad;
    int source;  // the button, or kStickSource
    Action action;
  };

  GameControllerInput* q;
  bool started = false;
  bool polling = false;
  std::function<bool()> gate;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  std::map<SDL_JoystickID, std::optional<Action>> sticks;  // each pad's stick direction
  std::optional<Held> held;
  QTimer pollTimer;
  QTimer repeatTimer;
  // With nothing attached SDL is asked only for a while after the device
  // folder changed; where the folder cannot be watched, always (rarely).
  QFileSystemWatcher devices;
  bool devicesWatched = false;
  QElapsedTimer sinceDeviceChange;

  bool gateOpen() const { return !gate || gate(); }

  void open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (!pads.emplace(id, pad).second) {
      SDL_GameControllerClose(pad);  // already open: give back the second reference
      return;
    }
    emit q->controllersChanged(static_cast<int>(pads.size()));
  }

  void close(SDL_JoystickID id) {
    const auto it = pads.find(id);
    if (it == pads.end()) return;
    SDL_GameControllerClose(it->second);
    pads.erase(it);
    sticks.erase(id);
    if (held && held->pad == id) letGo();
    emit q->controllersChanged(static_cast<int>(pads.size()));
  }

  void press(SDL_JoystickID pad, int source, Action a) {
    if (!gateOpen()) return;
    if (repeats(a)) {
      held = Held{pad, source, a};
      repeatTimer.start(kRepeatDelayMs);
    }
    emit q->action(a);
  }

  void release(SDL_JoystickID pad, int source) {
    if (held && held->pad == pad && held->source == source) letGo();
  }

  void letGo() {
    held.reset();
    repeatTimer.stop();
  }

  void repeat() {
    if (!held) return;
    if (!gateOpen()) {
      letGo();
      return;
    }
    repeatTimer.start(kRepeatEveryMs);
    emit q->action(held->action);
  }

  void button(SDL_JoystickID pad, int button, bool down) {
    const std::optional<Action> a = buttonAction(button);
    if (!a) return;
    if (down) press(pad, button, *a);
    else release(pad, button);
  }

  void stickMoved(SDL_JoystickID id) {
    const auto pad = pads.find(id);
    if (pad == pads.end()) return;
    std::optional<Action>& now = sticks[id];
    const std::optional<Action> next = stickDirection(SDL_GameControllerGetAxis(pad->second, SDL_CONTROLLER_AXIS_LEFTX),
                                                      SDL_GameControllerGetAxis(pad->second, SDL_CONTROLLER_AXIS_LEFTY), now);
    if (next == now) return;
    now = next;
    release(id, kStickSource);
    if (next) press(id, kStickSource, *next);
  }

  void watchDevices() {
    for (const QString& folder : watchedFolders())
      if (!devices.directories().contains(folder) && QDir(folder).exists()) devices.addPath(folder);
    devicesWatched = !devices.directories().isEmpty();
    sinceDeviceChange.start();
  }

  void setPollInterval() {
    if (pads.empty() && devicesWatched && sinceDeviceChange.hasExpired(kSettleMs)) {
      pollTimer.stop();
      return;
    }
    const int wanted = pads.empty() ? kIdlePollMs : kAttachedPollMs;
    if (pollTimer.interval() != wanted || !pollTimer.isActive()) pollTimer.start(wanted);
  }
};

GameControllerInput::GameControllerInput(QObject* parent) : QObject(parent), d_(std::make_unique<Private>()) {
  d_->q = this;
  // SDL would otherwise turn Ctrl+C and SIGTERM into an event of its own
  // that nobody here reads, and the program could no longer be stopped.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Controllers are read through the kernel's drivers only: that reading is
  // passive, so an emulator started from here can use the same controller
  // without the two programs each sending it set-up commands.
  SDL_SetHint(SDL_HINT_JOYSTICK_HIDAPI, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    qWarning("Game controllers are not available: %s", SDL_GetError());
    return;
  }
  d_->started = true;
  d_->repeatTimer.setSingleShot(true);
  connect(&d_->repeatTimer, &QTimer::timeout, this, [this] { d_->repeat(); });
  connect(&d_->pollTimer, &QTimer::timeout, this, &GameControllerInput::poll);
  connect(&d_->devices, &QFileSystemWatcher::directoryChanged, this, [this] {
    d_->watchDevices();
    poll();
  });
  d_->watchDevices();
  d_->setPollInterval();
}

GameControllerInput::~GameControllerInput() {
  if (!d_->started) return;
  for (const auto& [id, pad] : d_->pads) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllerInput::watchDevicesIn(const QStringList& folders) { deviceFolders = folders; }

void GameControllerInput::setGate(std::function<bool()> gate) { d_->gate = std::move(gate); }

bool GameControllerInput::available() const { return d_->started; }

int GameControllerInput::controllerCount() const { return static_cast<int>(d_->pads.size()); }

int GameControllerInput::pollInterval() const { return d_->pollTimer.isActive() ? d_->pollTimer.interval() : 0; }

void GameControllerInput::poll() {
  // An action may open a dialog whose event loop runs this timer again.
  if (!d_->started || d_->polling) return;
  d_->polling = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED: d_->open(e.cdevice.which); break;  // a device index
      case SDL_CONTROLLERDEVICEREMOVED: d_->close(e.cdevice.which); break;  // an instance id
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        d_->button(e.cbutton.which, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
          d_->stickMoved(e.caxis.which);
        break;
      default: break;
    }
  }
  d_->polling = false;
  d_->setPollInterval();
}

}  // namespace vantor
