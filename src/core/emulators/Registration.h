#pragma once
// Emulators registered by hand. Each system has a list section named by its
// format code ("Total" and the names under "1", "2", ...), and each emulator
// a record section named by the emulator ("Name", "Em No", "Format",
// "Filename"). The set-up screen shows the "Snes" list and makes one of its
// emulators the SNES default.
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "ini/CDS_CIni.h"

namespace vantor::emulators::registry {

inline constexpr const char* kSelectFormat = "Select Format";
inline constexpr const char* kNoName = "Error: You have to type in a name";
inline constexpr const char* kNoLocation = "Error: You have to specify a location";
inline constexpr const char* kNoFormat = "Error: You have to specify a format";
inline constexpr const char* kNameTaken =
    "Error: That name is already used in the settings file, please choose another name";
inline constexpr const char* kFormatReserved =
    "Error: That format is the name of one of the settings file's own sections, please choose another format";
inline constexpr const char* kLineBreak = "Error: Names, locations and formats cannot hold line breaks";

// A list count ("Total" and the like) taken as a whole number: a missing,
// negative or non-numeric value is 0; lists hold at most 32,767 entries.
int wholeNumber(const std::string& text);
int listTotal(CDS_CIni& ini, const std::string& formatCode);

// Where a registered emulator now stands. A refused change writes nothing,
// and its error's message is the text the user is shown.
struct Registration {
  std::string formatCode;
  std::string number;
};
// Checks the three fields and, when they pass, appends the emulator to its
// system's list and writes its record, all in one replacement of the file.
// A name that already names a section of the file (any letter case) is
// refused: it would overwrite that section's keys.
// `arguments` is its argument template (empty: the game's path alone); an
// invalid one is refused with the reason.
Expected<Registration> registerEmulator(CDS_CIni& ini, const std::string& name, const std::string& location,
                                        const std::string& formatText, const std::string& arguments = "");

inline constexpr const char* kNotRegistered = "Error: Pick a registered emulator first";
// Changes a registered emulator's program, system and argument template,
// with the same checks as a registration. A new system moves it from its
// old list to the end of the new one, and the lists are renumbered. When it
// is the SNES default, the default follows its new program and template.
// Everything is written in one replacement of the file.
Expected<Registration> updateEmulator(CDS_CIni& ini, const std::string& name, const std::string& location,
                                      const std::string& formatText, const std::string& arguments);
// Takes a registered emulator out of its list (the names after it move up)
// and removes its record, in one replacement of the file. The "Default"
// entries are left as they are: the program itself is still there. Gives
// the list it was taken from (no number).
Expected<Registration> removeEmulator(CDS_CIni& ini, const std::string& name);

// The two lists of the set-up screen and the entry its default list shows.
struct SnesLists {
  std::vector<std::string> names;
  std::string listDefault;             // "Default" / "Snes"
  std::optional<std::string> current;  // first registered emulator whose file is the default
};
SnesLists readSnesLists(CDS_CIni& ini);

struct Record {
  std::string name, format, filename, arguments;
};
// The record of the first listed emulator named exactly `selected`.
std::optional<Record> findRecord(CDS_CIni& ini, const std::string& selected);

// Makes the registered emulator `selected` the SNES default. Its "Filename"
// replaces `listDefault` when present; `listDefault` is then written, with
// the emulator's argument template beside it.
bool makeSnesDefault(CDS_CIni& ini, const std::string& selected, std::string& listDefault);

}  // namespace vantor::emulators::registry
