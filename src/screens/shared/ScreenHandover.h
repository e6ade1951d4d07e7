#pragma once
// How one window hands over to another. Every screen of ours opens through
// openOver(): over the window that opens it (centred on it, on the same
// screen), in the window state [Options] "Screen" asks for. When the opener
// hides while the screen is up, it comes back when the screen closes, at
// exactly the place, size and state it had; a screen that hands on to the
// next one (the maintenance menu to the add dialog) passes that promise on
// with passOn(), so the opener comes back once the last of them closes.
//
// Hiding never ends the program: keepRunningWithoutWindows() is set once
// for the application, and only the main window's Exit and close box quit.
//
// Screens report what happened with their own signals (closed(),
// gamesChanged(), ...); the hand-over itself needs nothing from them but
// that they close.
#include "store/Settings.h"

class QRect;
class QSize;
class QWidget;

namespace vantor::handover {

// Whether the opener stays on the desktop while the screen is up.
enum class Opener { Hides, Stays };

// Shows `screen` (a top-level window not shown yet) over `opener` in the
// state "Screen" asks for, read from "vantor.ini" now. With Opener::Hides,
// `opener` hides until `screen` (and whatever it passes on to) has closed.
void openOver(QWidget* opener, QWidget* screen, Opener how = Opener::Hides);
// The same with the mode given (when the caller already read it).
void openOver(QWidget* opener, QWidget* screen, settings::ScreenMode mode, Opener how = Opener::Hides);

// `next` opens over the same window as `from` and takes over its promise to
// bring a hidden opener back; `from` may then close. When `from` was not
// opened by openOver, `next` opens over `from` and nothing hides.
void passOn(QWidget* from, QWidget* next);

// The window state "Screen" asks for: maximised for full screen, normal for
// a window, and as it is for anything else.
void showInMode(QWidget* screen, settings::ScreenMode mode);

// Where a window of `size` opens over `over`: centred on it and kept on
// `available` (the opener's screen).
QRect placedOver(const QRect& over, const QSize& size, const QRect& available);

// The window `opener` came from and will come back to (nullptr when `screen`
// hides no opener, or after it has come back).
QWidget* hiddenOpenerOf(const QWidget* screen);

// Called by an opener's destructor: the screens it opened (its children,
// destroyed after it) must not bring it back.
void openerGone(QWidget* opener);

// Set once for the application: the last window closing or hiding never
// quits. The main window's Exit and close box end the program.
void keepRunningWithoutWindows();

}  // namespace vantor::handover
