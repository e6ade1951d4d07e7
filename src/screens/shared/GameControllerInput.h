#pragma once
// Game controllers, read through SDL's game-controller interface. Only that
// part of SDL is started (no SDL window or video), so it works beside Qt on
// any display, offscreen included. SDL's events are taken on a timer in the
// GUI thread, often while a controller is attached. While none is, the
// system's device folder is watched instead, and SDL is asked (rarely) only
// for a few seconds after the start and after each change there, so an idle
// window does not wake for it. A controller plugged in while the program
// runs is opened at once; one pulled out is closed and forgotten.
//
// Each press becomes an Action. The directions (D-pad and left stick, up and
// left for back, down and right for forward) and the shoulder buttons repeat
// while held. Whoever owns the window decides through the gate whether
// actions are wanted at all; a press the gate refuses is dropped, and a
// repeat it refuses ends.
//
// SDL's event queue is one per process: have one of these at a time.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace vantor {

class GameControllerInput : public QObject {
  Q_OBJECT
 public:
  enum class Action { Previous, Next, JumpBack, JumpForward, Run, Back, Random, Search, FullScreen, WhatsNew };
  Q_ENUM(Action)

  explicit GameControllerInput(QObject* parent = nullptr);
  ~GameControllerInput() override;

  // The folders whose changes tell that a device came or went; an empty
  // list (the default) means the system's device folders. For those made
  // from now on.
  static void watchDevicesIn(const QStringList& folders);

  void setGate(std::function<bool()> gate);
  // False when SDL could not be started (said once on the log): the program
  // then runs on without controllers.
  bool available() const;
  int controllerCount() const;
  // How often SDL is asked now, in milliseconds; 0 when not at all.
  int pollInterval() const;
  // Takes what SDL has gathered since the last call; the timer calls it.
  void poll();

 signals:
  void action(vantor::GameControllerInput::Action what);
  void controllersChanged(int count);

 private:
  struct Private;
  std::unique_ptr<Private> d_;
};

}  // namespace vantor
