#pragma once
// One look for every window of the program and the Qt dialogs they open.
//
//   Colours       the named colours the look is made of
//   designed()    the colours as designed: a dark look with amber accents
//   SkinColours   the colours a skin of the main window sets
//   withSkin()    the designed colours with a skin's colours put in, every
//                 text kept readable on what it is drawn on
//   install()     once at start: the Fusion style and the designed look
//   use()         puts a table of colours into effect for every window
//
// The look is the style sheet resource :/theme/vantor.qss, its @name@ places
// filled from a Colours table, and an application palette of the same
// colours, which reaches the windows and the parts of Qt's own dialogs that
// no rule of the sheet names.
#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>

class QApplication;

namespace vantor::theme {

struct Colours {
  QColor window;      // background of every window
  QColor panel;       // tab pages, menus, tool tips, headers
  QColor field;       // text boxes, lists, combo boxes
  QColor fieldText;   // text in fields
  QColor border;      // frames of buttons and fields
  QColor text;        // labels, check boxes, menus (on window and panel)
  QColor heading;     // the game's name
  QColor accentInk;   // titles in the accent colour, on the window
  QColor muted;       // secondary labels
  QColor disabled;    // text of disabled controls
  QColor accent;      // selection, chosen tab, hover
  QColor accentText;  // text on the accent
  QColor cool;        // keyboard focus, links
  QColor buttonTop, buttonBottom, buttonText;
  bool operator==(const Colours&) const = default;
};

Colours designed();

// Each colour a skin sets, or nothing where it leaves the design.
struct SkinColours {
  std::optional<QColor> background;  // the window's background colour
  std::optional<QColor> panel;       // the game panel's fill
  std::optional<QColor> border;      // the game panel's border
  std::optional<QColor> field;       // the game list's background
  std::optional<QColor> fieldText;   // the game list's text
  std::optional<QColor> accent;      // the format's text
  std::optional<QColor> text;        // the description's text
  bool operator==(const SkinColours&) const = default;
};
Colours withSkin(const SkinColours& skin);

// WCAG contrast ratio of two opaque colours: 1 (none) to 21 (black on white).
double contrast(const QColor& a, const QColor& b);
// `wanted` if it reads well on `background`; otherwise the designed light
// or dark text, whichever reads better there.
QColor readableOn(const QColor& background, const QColor& wanted);

// The style sheet and the palette for a table of colours.
QString styleSheet(const Colours& colours);
QPalette palette(const Colours& colours);

// Sets the Fusion style (it draws everything from the palette, so no part
// of a dialog keeps the desktop's colours) and the designed look.
void install(QApplication& app);
// Puts `colours` into effect for every window; nothing happens when they
// are already in effect.
void use(const Colours& colours);
const Colours& current();

}  // namespace vantor::theme
