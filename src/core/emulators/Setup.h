#pragma once
// Rules of the emulator set-up screen: which paths it shows at opening and
// which boxes it ticks, what a browse button and a "Default" check box store,
// what OK stores, and the data-file check it makes when it opens. Opening
// reads only; every write happens at the user's click.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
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
  std::vector<std::string> paths;
  std::vector<std::string> arguments;  // each row's argument template
  std::vector<bool> ticked;  // the row's path (and template) equal its system's default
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
// A command name (no "/") must be found on the PATH; "Empty" stays a path.
bool commandNotFound(const std::string& path);
CheckOutcome checkClicked(CDS_CIni& ini, const EmulatorRow& row, std::string& path);

// True for a path that names a program: neither empty nor "Empty".
bool pathSet(const std::string& path);

// OK stores the two Windows SNES defaults once more, each only when its box
// is ticked and its path is set, so OK never replaces a chosen default with
// "Empty"; the second wins.
void applyOk(CDS_CIni& ini, bool zsTicked, std::string& zsPath, bool s9xwTicked, const std::string& s9xwCaption,
             std::string& s9xwPath);

// The writes that make `path` with the template `arguments` what launching
// reads under `section` / `key` (the template beside it, in its own section;
// an empty template clears a stored one).
std::vector<CDS_CIni::Write> defaultWrites(CDS_CIni& ini, const std::string& section, const std::string& key,
                                           const std::string& path, const std::string& arguments);

// Saves a row's argument template. When the row is its system's default
// (`isDefault`), the default's template follows. On failure nothing was
// written and the error says why.
Status storeRowArguments(CDS_CIni& ini, const EmulatorRow& row, const std::string& arguments, bool isDefault);

// Ready rows for the emulators Debian ships (emulators::presets()).
struct Finder {
  std::function<std::optional<std::string>(const std::string& program)> program;
  std::function<std::optional<std::string>(const std::string& coreFile)> core;
};
// Looks programs up on the PATH and cores in the libretro folders.
Finder systemFinder();

struct PresetState {
  std::string path;       // stored, or where the program was found; "" when not installed
  std::string arguments;  // stored, or the preset's own with the core filled in
  bool ticked = false;    // it is what launching reads for its system
  // What keeps a preset without a path from being used (both may be true).
  bool programMissing = false;
  bool coreMissing = false;
};
std::vector<PresetState> readPresets(CDS_CIni& ini, const Finder& finder);
// Why a preset without a path cannot be used, and which Debian packages
// bring what is missing: a missing libretro core is told apart from a
// missing program.
std::string notInstalledMessage(const Preset& preset, const PresetState& state);
// The same, short, for the row's path label.
std::string notInstalledLabel(const Preset& preset, const PresetState& state);

// The ready rows that could become what launching reads from `section` /
// `key` (installed, in the catalogue's order), offered when a game's system
// has no emulator yet.
std::vector<size_t> readyOffers(const std::vector<PresetState>& states, const std::string& section,
                                const std::string& key);

// A click on a preset's "Default" box that left it `checked`. Ticked: the
// preset and its template are stored and become the default, and every
// other box of its system is cleared. Cleared: its system is left with no
// emulator ("Empty"), unless something else had become the default since.
CheckOutcome presetClicked(CDS_CIni& ini, const Preset& preset, PresetState& state, bool checked);
// Saves a preset's template (and its program with it); the default follows
// when the preset is ticked. On failure the error gives the reason.
Status storePresetArguments(CDS_CIni& ini, const Preset& preset, PresetState& state, const std::string& arguments);

// Warns about a missing or empty data file (creating it empty, as a look at
// its size does); "" when both hold something.
std::string inicheckMessage();

}  // namespace vantor::emulators::setup
