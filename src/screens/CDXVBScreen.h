#pragma once
// Full-screen mode of the main window. The window takes the whole screen it
// is on, and its own design (800 x 600) is scaled to fill it; leaving full
// screen gives the window back its earlier state. The display's own mode is
// never changed: a window that fills the screen does the same job without
// disturbing the other programs of the desktop.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "presentation/frame/Frame.h"

namespace vantor {

class CDXVBScreen {
 public:
  CDXVBScreen();
  ~CDXVBScreen();  // leaves full screen and gives back a hidden mouse pointer
  CDXVBScreen(const CDXVBScreen&) = delete;
  CDXVBScreen& operator=(const CDXVBScreen&) = delete;

  // Puts `hWnd` in full screen for a Width x Height design at BPP bits per
  // pixel; also when it is already there. When the screen cannot show that
  // mode nothing changes, the answer is false and `error` says why.
  bool CreateFullScreen(QWidget* hWnd, int Width, int Height, int BPP, QString* error = nullptr);
  // Leaves full screen; does nothing when full screen is not active.
  void CloseCDXVBScreen();
  void HideMouse();
  void ShowMouse();

  bool active() const { return !m_lpdd.isNull(); }
  QWidget* window() const { return m_lpdd; }

  // What the window's screen offers; tests stand in for it.
  using DisplayProbe = std::function<frame::Display(const QWidget*)>;
  void setDisplayProbe(DisplayProbe probe);
  static frame::Display screenOf(const QWidget* window);

 private:
  QPointer<QWidget> m_lpdd;  // the window in full screen; null when windowed
  Qt::WindowStates stateBefore_;
  DisplayProbe probe_;
  int hiddenPointers_ = 0;
};

}  // namespace vantor
