#pragma once
// The main settings file "vantor.ini", declared once: its sections and keys
// with their meaning, the default content written when the file is missing,
// the "Empty" sentinel, and the one rule by which its text becomes a number.
//
//   [Options]         the user's preferences, declared here (kSkin ... kEmDir,
//                     kGameListView)
//   [Default], [<system> Emulators], [Emulators], the registered emulators'
//                     sections: owned by the emulator catalogue
//                     (emulators/Catalogue.h), which spells its own keys
//
// Nothing is cached: every reader below reads through the CDS_CIni it is
// given at the moment it is called, so it sees every write of every screen.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ini/CDS_CIni.h"

namespace vantor::settings {

inline constexpr const char* kFile = "vantor.ini";
inline constexpr const char* kEmpty = "Empty";

// One setting: the section and the key it is kept under.
struct Key {
  const char* section;
  const char* name;
};

inline constexpr const char* kOptions = "Options";
// Full path of the skin in use, or "Empty" for the designed look.
inline constexpr Key kSkin{kOptions, "Skin"};
// The start-up sound; shown by the Options dialog, never written by it.
inline constexpr Key kStartup{kOptions, "Startup"};
// "1" full screen, "0" a window: see screenMode().
inline constexpr Key kScreen{kOptions, "Screen"};
// The folders the file dialogs start in, or "Empty": see folder().
inline constexpr Key kRomsDir{kOptions, "ROMS Dir"};
inline constexpr Key kPicturesDir{kOptions, "Pictures Dir"};
inline constexpr Key kMusicDir{kOptions, "Music Dir"};
inline constexpr Key kEmDir{kOptions, "EmDir"};
// How the game list is shown (history::View's key).
inline constexpr Key kGameListView{kOptions, "Game List View"};

// The one text-to-number rule of "vantor.ini": blanks around, an optional
// sign, then decimal digits and nothing else. Anything else ("", "1x",
// "one", a number past the 64-bit range) is not a number.
std::optional<int64_t> number(std::string_view text);

// [Options] "Screen": 1 full screen (the screens opened from the main window
// open maximised), 0 a window (they open normal), anything else leaves the
// window as it is. A missing key counts as anything else.
enum class ScreenMode { Window, FullScreen, Other };
ScreenMode screenModeOf(std::string_view text);
ScreenMode screenMode(CDS_CIni& ini);
// What the Options dialog's full-screen box stores.
const char* screenValue(bool fullScreen);

// A setting's text, or "" when it is missing or cannot be read.
std::string read(CDS_CIni& ini, Key key);
bool write(CDS_CIni& ini, Key key, const std::string& value);

// A folder setting: the folder, or nullopt when it is missing, empty or
// "Empty" (no folder chosen).
std::optional<std::string> folder(CDS_CIni& ini, Key key);

struct Entry {
  const char* section;
  const char* key;
  const char* value;
};

// The default content, in the order it is written (59 entries, 14 sections):
// [Options] from here, then the catalogue's emulator entries.
const std::vector<Entry>& defaults();

// Writes the default content through `ini` (whose filename must be set); the
// result of the write is returned but the program does not depend on it.
bool writeDefaults(CDS_CIni& ini);

// When "vantor.ini" is there but cannot be read (a FIFO, a device, a folder,
// too large, no permission): the notice for the user; "" otherwise.
std::string unreadableNotice();

}  // namespace vantor::settings
