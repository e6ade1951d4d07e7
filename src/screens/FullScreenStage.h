#pragma once
// Full-screen mode of the main window. The window's fixed design (800 x 600)
// is shown on a full-screen stage scaled to fill the screen, keeping its
// proportions, so fonts and pictures grow with it as they would in a real
// 800 x 600 display mode; leaving full screen gives the window back as it
// was. The display's own mode is never changed, so other programs of the
// desktop are not disturbed.
//
// While the window is on the stage, hiding or showing it hides or shows the
// stage (other screens hide the main window while they are open), and
// closing the stage closes the window.
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>

#include "common/Error.h"
#include "presentation/frame/Frame.h"

namespace vantor {

class FullScreenStage {
 public:
  FullScreenStage();
  ~FullScreenStage();  // leaves full screen and gives back a hidden mouse pointer
  FullScreenStage(const FullScreenStage&) = delete;
  FullScreenStage& operator=(const FullScreenStage&) = delete;

  // Puts the top-level window `hWnd` in full screen for its Width x Height
  // design at BPP bits per pixel; also when it is already there. When the
  // screen cannot show that mode nothing changes and the error says why.
  Status CreateFullScreen(QWidget* hWnd, int Width, int Height, int BPP);
  // Leaves full screen; does nothing when full screen is not active.
  void leave();
  void HideMouse();
  void ShowMouse();

  bool active() const { return !fullScreenWindow_.isNull(); }
  // The window on screen for `window`: the stage while full screen is active.
  QWidget* topLevel(QWidget* window) const;
  // How much the design is enlarged on the stage (1 when not active).
  double scale() const;

  // What the window's screen offers; tests stand in for it.
  using DisplayProbe = std::function<frame::Display(const QWidget*)>;
  void setDisplayProbe(DisplayProbe probe);
  static frame::Display screenOf(const QWidget* window);

 private:
  class Stage;
  // Now: from the destructor. Later: anywhere else, since the request may
  // come from a click the stage is still delivering.
  enum class Release { Now, Later };
  void release(Release when);

  QPointer<QWidget> fullScreenWindow_;  // the window in full screen; null when windowed
  QPointer<Stage> stage_;
  QRect geometryBefore_;
  Qt::WindowStates stateBefore_;
  DisplayProbe probe_;
  int hiddenPointers_ = 0;
};

}  // namespace vantor
