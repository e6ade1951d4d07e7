#pragma once
// Rules of the emulator set-up screen: which paths it shows at opening and
// which boxes it ticks, what a browse button and a "Default" check box store,
// what OK stores, and the data-file check it makes when it opens. Opening
// reads only; every write happens at the user's click.
#include <string>
#include <vector>

#include "emulators/Catalogue.h"
#include "ini/CDS_CIni.h"

namespace vantor::emulators::setup {

inline constexpr const char* kCaption = "            ----==Setup Emulators==----";
inline constexpr const char* kTitle = "Set-up Emulators";
inline constexpr const char* kEnterLocation = "Enter Location";

inline constexpr const char* kBothMissing = "oops! both ini files missing";
inline constexpr const char* kMainMissing = "Main ini not found";
inline constexpr const char* kGamesMissing = "games ini not found";

// What the screen shows when it opens, one entry per row of setupRows().
struct Opening {
  std::string screenMode;
  std::vector<std::string> paths;
  std::vector<bool> ticked;  // the row's path equals its system's default
};
Opening readOpening(CDS_CIni& ini);

// The file dialog of a row's browse button (filter in "A|*.x|B|*.y" form).
std::string browseFilter(const EmulatorRow& row);
std::string browseTitle(const EmulatorRow& row);

// Stores the file chosen with a row's browse button as the row's path. An
// empty choice is a cancelled dialog and changes nothing. False when nothing
// was stored.
bool storeBrowsed(CDS_CIni& ini, const EmulatorRow& row, const std::string& chosen, std::string& path);

// A click on a row's "Default" box. `cleared` are the boxes to untick, in
// order; `clearSelf` unticks the clicked box too. On success the row's path
// is re-read and becomes its system's default.
struct CheckOutcome {
  std::vector<std::string> cleared;
  bool clearSelf = false;
  std::string message;  // shown when not empty
  std::string title;    // empty: the application's title
  bool storedDefault = false;
};
bool pathMissing(const EmulatorRow& row, const std::string& path);
CheckOutcome checkClicked(CDS_CIni& ini, const EmulatorRow& row, std::string& path);

// OK stores the two Windows SNES defaults once more; the second wins.
void applyOk(CDS_CIni& ini, bool zsTicked, std::string& zsPath, bool s9xwTicked, const std::string& s9xwCaption,
             std::string& s9xwPath);

// Warns about a missing or empty data file (creating it empty, as a look at
// its size does); "" when both hold something.
std::string inicheckMessage();

}  // namespace vantor::emulators::setup
