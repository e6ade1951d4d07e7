#pragma once
// The emulator catalogue: every name under which systems and emulators are
// kept in "vantor.ini". Nothing else in the program spells these names.
//
//   Catalogue     game formats, "Default" keys, emulator sections and keys,
//                 arcade types, the set-up screen's rows, display names and
//                 format codes of registered emulators
//   Setup         the set-up screen's rules (defaults, check boxes, browse)
//   Registration  registered emulators: the numbered lists and the records
//   Scan          the disk walk that looks for an emulator's executable
//   Programs      command names looked up on the PATH
//   Arguments     argument templates ({game}, {name}, {file}, {folder}, {stem})
//   Presets       ready rows for the emulators Debian ships
//   launch/       reads "Default" and "ARCADE Emulators" to run a game
//
// Formats, arcade types and names that the program compares itself are
// compared exactly; section and key names match without regard to case.
#include <cstddef>
#include <string>
#include <vector>

namespace vantor::emulators {

// A game's "Format" value.
namespace format {
inline constexpr const char* kSnes = "SNES";
inline constexpr const char* kNes = "NES";
inline constexpr const char* kN64 = "N64";
inline constexpr const char* kGameboy = "Gameboy";
inline constexpr const char* kMasterSystem = "Master System";
inline constexpr const char* kGameGear = "Game Gear";
inline constexpr const char* kMegadrive = "Megadrive / Genesis";
inline constexpr const char* kAmiga = "Amiga";
inline constexpr const char* kPcEngine = "PC Engine";
inline constexpr const char* kArcade = "Arcade";
inline constexpr const char* kNeoGeoPocket = "Neo Geo Pocket";
inline constexpr const char* kC64 = "C64";
inline constexpr const char* kPc = "PC";
}  // namespace format

// The thirteen formats a game can have, in the order the add-a-game dialog
// offers them.
const std::vector<std::string>& gameFormats();

// The key of a game's arcade emulator in the games database.
inline constexpr const char* kArcadeTypeKey = "Arcade Type";

// Sections of "vantor.ini" that hold emulators ([Options] is declared with
// the other settings in store/Settings.h).
namespace section {
inline constexpr const char* kDefault = "Default";
inline constexpr const char* kEmulators = "Emulators";
inline constexpr const char* kSnes = "SNES Emulators";
inline constexpr const char* kNes = "NES Emulators";
inline constexpr const char* kN64 = "N64 Emulators";
inline constexpr const char* kGb = "GB Emulators";
inline constexpr const char* kMd = "MD Emulators";
inline constexpr const char* kMs = "MS Emulators";
inline constexpr const char* kArcade = "ARCADE Emulators";
inline constexpr const char* kAmiga = "AMI Emulators";
inline constexpr const char* kNgp = "NGP Emulators";
inline constexpr const char* kLynx = "LYNX Emulators";
inline constexpr const char* kC64 = "C64 Emulators";
// Emulators of our own for "PC" games (DOSBox).
inline constexpr const char* kPc = "PC Emulators";
}  // namespace section

// Every emulator section the program itself owns (registered emulators may
// not take these names, nor [Options]).
const std::vector<std::string>& fixedSections();

// The catalogue's part of the default "vantor.ini", in the order it is
// written: [Default], the eleven emulator sections and [Emulators]. These
// keys are the file's own spelling ("Nes", "UtraHLE", "Nemu64"), kept as the
// file has always had them.
struct DefaultEntry {
  const char* section;
  const char* key;
  const char* value;
};
const std::vector<DefaultEntry>& settingsDefaults();

// Keys of the "Default" section that launching reads.
namespace defaultkey {
inline constexpr const char* kSnes = "Snes";
inline constexpr const char* kNes = "NES";
inline constexpr const char* kN64 = "N64";
inline constexpr const char* kGb = "GB";
inline constexpr const char* kMd = "MD";
// A "PC" game starts itself unless this names an emulator (DOSBox).
inline constexpr const char* kPc = "PC";
}  // namespace defaultkey

// The seven arcade emulators, in the order launching tests them.
struct ArcadeEmulator {
  const char* arcadeType;  // a game's "Arcade Type"
  const char* launchKey;   // read from "ARCADE Emulators" by launching
  const char* findButton;  // the set-up screen's find button
  const char* findCaption;
  const char* executable;  // what the disk scan looks for
  const char* scanKey;     // written to "ARCADE Emulators" by the scan
};
const std::vector<ArcadeEmulator>& arcadeEmulators();

// The arcade types in the order the add-a-game dialog offers them.
const std::vector<std::string>& arcadeTypes();

// One row of the set-up screen: an emulator whose path the user sets and
// which can become its system's default.
enum class ClearWhen { First, OnSuccess };

struct EmulatorRow {
  const char* tab;
  const char* caption;  // the emulator's name in spaced capitals
  const char* pathLabel;
  const char* browseButton;
  const char* checkBox;
  const char* section;
  const char* key;
  const char* defaultKey;
  const char* exeFilter;    // e.g. "Corn EXE File (*.exe)|*.exe"
  const char* thirdFilter;  // e.g. "Batch (*.bat)|*.bat"
  const char* titleName;
  std::vector<const char*> clears;  // the other boxes of the tab, in clearing order
  ClearWhen when;
  const char* missingMessage;
  const char* messageTitle;  // nullptr: the application's title
};

// The eighteen rows, grouped by tab.
const std::vector<EmulatorRow>& setupRows();
const EmulatorRow* rowByCheckBox(const std::string& checkBox);

// Tab captions of the set-up screen, in order; the last, "PC", holds the
// emulator that "PC" games can be started through.
const std::vector<std::string>& setupTabs();

// Systems under which emulators are registered by hand.
struct SystemName {
  const char* displayName;
  const char* formatCode;  // the name of the system's list section
};
const std::vector<SystemName>& systemNames();
// How many of them the set-up screen's "SNES" tab offers (the first ones).
inline constexpr std::size_t kSnesTabSystems = 9;
// The format code of a display name (exact comparison); any other text is
// its own format code.
std::string formatCodeFor(const std::string& text);

// Argument templates are kept beside the entries they belong to, in
// sections of their own, so the entries themselves stay as they are: the
// template of "SNES Emulators" / "Zsnes" is "SNES Arguments" / "Zsnes", the
// one of "Default" / "Snes" is "Default Arguments" / "Snes", and a
// registered emulator's is the key "Arguments" of its record.
std::string argumentsSection(const std::string& section);
inline constexpr const char* kArgumentsKey = "Arguments";

// A ready row for an emulator that Debian ships. It is filled in when its
// program (and its libretro core, if it needs one) is installed, and ticking
// it makes it the default of its system like any other row.
struct Preset {
  const char* tab;
  const char* caption;
  const char* id;  // its controls are id + "fndat", "args" and "check"
  const char* section;  // where its program is stored
  const char* key;
  const char* defaultSection;  // what launching reads
  const char* defaultKey;
  const char* program;     // the command Debian installs
  const char* package;     // the Debian package that holds it (its core's, for a core)
  const char* core;        // a libretro core file, or nullptr
  const char* arguments;   // its argument template; "{core}" is the core's path
  const char* name;        // as the user reads it: "RetroArch (Nestopia)"
};
const std::vector<Preset>& presets();

// The registered-emulator list that the set-up screen shows.
inline constexpr const char* kSnesList = "Snes";

// Keys of registered emulators.
namespace regkey {
inline constexpr const char* kTotal = "Total";
inline constexpr const char* kName = "Name";
inline constexpr const char* kEmNo = "Em No";
inline constexpr const char* kFormat = "Format";
inline constexpr const char* kFilename = "Filename";
}  // namespace regkey

}  // namespace vantor::emulators
