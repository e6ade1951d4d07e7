#pragma once
// The add dialog's rules: its lists, the file pickers' folders, filters and
// titles, the checks of a new game with their messages, and the append.
//
// Beyond the plain checks, a new game may not take the name of a game that
// is already in the database: section names match without regard to letter
// case (and surrounding blanks), so "Zeta" would overwrite the record of
// "zeta". "main" is refused for the same reason. Values are stored one per
// line, so line breaks are refused in names and paths, and turned into
// blanks in the description.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "ini/CDS_CIni.h"
#include "store/Gamerec.h"
#include "store/Settings.h"

namespace vantor::maintenance {

inline constexpr const char* kAddCaption = "Add A Game. . .";
inline constexpr const char* kAddHeading = "Adding A Game. . .";
inline constexpr const char* kChooseFormat = "Choose";
inline constexpr const char* kChooseEmulator = "Emulator";

inline constexpr const char* kInvalidName = "Invalid Name";
inline constexpr const char* kInvalidFormat = "Invalid Format";
inline constexpr const char* kInvalidEmulator = "Invalid Emulator for Arcade";
inline constexpr const char* kNeedFilename = "You HAVE to have a filename";
inline constexpr const char* kNeedDescription = "Please type in a short description";
inline constexpr const char* kNameIsMain = "The name main is kept for the list of games, please choose another name";
inline constexpr const char* kNameTaken = "There is already a game called ";  // + name + kNameTakenEnd
inline constexpr const char* kNameTakenEnd = " in the database, please choose another name";
inline constexpr const char* kOneLine = "Line breaks are not allowed in ";  // + the field
inline constexpr const char* kAddFailed = "The game could not be added: ";

// The dialog's field labels 0 to 8 with their tooltips ("" for none).
struct FieldLabel {
  const char* caption;
  const char* tooltip;
};
inline constexpr FieldLabel kAddLabels[9] = {
    {"&Game Name:", "The name of the game"},
    {"Format", "Choose the system"},
    {"&Game Path", "Click the button to the right to specify the location of the game"},
    {"&Title Screen", "A picture of the title screen"},
    {"&In Game Screen", "A snapshot of the in game screen"},
    {"&Game Music", "The music file associated with this game"},
    {"&Description", "Type a short description for the game"},
    {"&Walkthrough File", ""},
    {"&Map File", ""},
};
inline constexpr const char* kFormatTip = "Select a Format";

// The formats and arcade emulators the dialog offers, in their order (the
// emulator catalogue's lists).
const std::vector<std::string>& formats();
const std::vector<std::string>& arcadeTypes();

// What one "..." button of the dialog opens.
struct Picker {
  const settings::Key* folder;  // the setting of its start folder, nullptr for none
  const char* filter;       // "Name|patterns|..." form
  int filterIndex;          // 1-based entry preselected
  const char* title;
};
enum class AddPicker { Game, Title, InGame, Music, Walkthrough, Map };
Picker picker(AddPicker which);
// The game file's filter for a format, nullptr for a format not in the list
// (then no dialog opens).
const char* gameFileFilter(const std::string& format);

struct NewGame {
  std::string name, format, arcadeType, path, titlePic, inGamePic, music, description, map, walkthrough;
};

// The value a multi-line description is stored as: each line break becomes
// one blank.
std::string oneLine(const std::string& text);

// The checks of the OK button, in order. Takes the blanks and the quotes
// around the whole name off (the database would not read them back), fills
// an empty map or walkthrough with "Empty" and joins the description's
// lines, as the dialog keeps them.
// Fails with the message of the first failed check.
Status checkNewGame(NewGame& game, CDS_CIni& games);

Gamerec toGamerec(const NewGame& game);

// Appends the game as number "LG no" + 1; fails with why the file could not
// be written.
Status addGame(const NewGame& game, CDS_CIni& games);

}  // namespace vantor::maintenance
