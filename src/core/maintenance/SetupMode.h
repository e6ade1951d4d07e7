#pragma once
// The main window's per-game set-up mode: the column of labels, boxes and
// "..." pickers it shows, and the write-back of the seven values to the
// current game's section when the mode is left.
//
// The mode writes to the section of the game it shows, so it is not entered
// when no game is shown (the section would be "" or "main"); while it is on,
// the main window locks everything that could make another game current.
#include <array>
#include <optional>
#include <string>

#include "common/Error.h"
#include "ini/CDS_CIni.h"

namespace vantor::maintenance {

inline constexpr const char* kSetUp = "Set-Up";
inline constexpr const char* kFinished = "Finished";

struct SetupField {
  const char* label;    // objectName of the label
  const char* caption;  // the label's text
  const char* box;      // objectName of the text box (also its text before the mode fills it)
  const char* tooltip;  // the box's tooltip
  const char* button;   // objectName of the "..." picker, nullptr for the description
  const char* key;      // the game key it edits
  // The picker's dialog.
  const char* filter;
  int filterIndex;
  const char* title;
};

// In the order of the column, top to bottom.
const std::array<SetupField, 7>& setupFields();

// Twips: the column's left edge, the first label's top and the step between
// labels, and the boxes' left edge.
inline constexpr int kSetupLabelLeft = 2355;
inline constexpr int kSetupFirstTop = 2655;
inline constexpr int kSetupStep = 500;
inline constexpr int kSetupBoxLeft = 5640;

// True when `gamesec` names a game section the mode may write to.
bool canEditSection(const std::string& gamesec);

struct SetupValues {
  std::string Filename, PicT, PicU, Music, Gamedesc, Map, Walkthrough;
};

// Reads the seven values of `section`; a missing or empty key leaves the
// value as it was.
void readSetup(CDS_CIni& games, const std::string& section, SetupValues& values);

// Joins the description's lines; fails, with the message to show, when a
// path holds a line break (nothing may be written then).
Status checkSetup(SetupValues& values);

// Writes the seven values to `section` in one replacement of the file, each
// exactly as given ("" included).
Status writeSetup(CDS_CIni& games, const std::string& section, const SetupValues& values);

}  // namespace vantor::maintenance
