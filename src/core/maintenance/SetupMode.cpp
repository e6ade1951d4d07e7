#include "maintenance/SetupMode.h"

#include "ini/Text.h"
#include "maintenance/AddGame.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {
namespace {

constexpr const char* kImages = "All Images|*.jpg;*.gif;*.dib;*.bmp;*.wmf;*.emf;*.ico;*.cur";
constexpr const char* kPicture = "Please select the picture file";

}  // namespace

const std::array<SetupField, 7>& setupFields() {
  static const std::array<SetupField, 7> fields{{
      {"Fnamelab", "F i l e n a m e :", "Fnamedat", "This is the location of the game-file", "fnbut", "Filename",
       "All Files (*.*)|*.*|Zipped Roms (*.zip)|*.zip|SNES US (*.smc)|*.smc|SNES JAP (*.sfc)|*.sfc|SNES WORLD "
       "(*.swc)|*.swc",
       2, "Please select game file"},
      {"PicTlab", "T i t l e  S c r e e n  F i l e :", "PicTdat",
       "This is the location picture used for the title screen image", "pictbut", "PicT", kImages, 1, kPicture},
      {"PicUlab", "I n - G a m e  S c r e e n  F i l e :", "PicUdat",
       "This is the location of the picture used for the in game image", "picubut", "PicU", kImages, 1, kPicture},
      {"Musiclab", "G a m e  M u s i c  F i l e :", "Musicdat",
       "This is the location of the Music file played in the menu", "musbut", "Music", "Music Files|*.wav;*.mp3", 1,
       "Please select the Music file"},
      {"Maplab", "M a p  F i l e :", "Mapdat", "This is the location of the image file used for the map", "mbut",
       "Map", kImages, 1, kPicture},
      {"Walklab", "W a l k t h r o u g h  F i l e :", "Walkdat",
       "This is the location of the file used for the walkthrough", "wbut", "Walkthrough",
       "Text Files|*.txt;*.wri;*.rtf;*.doc;|All Files (*.*)|*.*", 1, "Where is the walkthrough located?"},
      {"Gamedesclab", "G a m e  D e s c r i p t i o n :", "Gamedescdat",
       "This is where you can type in a description for the game", nullptr, "Gamedesc", nullptr, 0, nullptr},
  }};
  return fields;
}

bool canEditSection(const std::string& gamesec) {
  const std::string_view name = text::trim(gamesec);
  return !name.empty() && !text::equalsNoCase(name, gamesdb::kMain);
}

void readSetup(CDS_CIni& games, const std::string& section, SetupValues& v) {
  games.ReadValue(section, "Filename", v.Filename);
  games.ReadValue(section, "PicT", v.PicT);
  games.ReadValue(section, "PicU", v.PicU);
  games.ReadValue(section, "Music", v.Music);
  games.ReadValue(section, "Gamedesc", v.Gamedesc);
  games.ReadValue(section, "Map", v.Map);
  games.ReadValue(section, "Walkthrough", v.Walkthrough);
}

Status checkSetup(SetupValues& v) {
  const std::pair<const std::string*, const char*> paths[] = {
      {&v.Filename, "the file name"}, {&v.PicT, "the title screen file"}, {&v.PicU, "the in-game screen file"},
      {&v.Music, "the game music file"}, {&v.Map, "the map file"}, {&v.Walkthrough, "the walkthrough file"}};
  for (const auto& [value, what] : paths)
    if (text::hasLineBreakOrNul(*value)) return Error{std::string(kOneLine) + what};
  v.Gamedesc = oneLine(v.Gamedesc);
  return {};
}

Status writeSetup(CDS_CIni& games, const std::string& section, const SetupValues& v) {
  if (!games.WriteValues({{section, "Filename", v.Filename},
                          {section, "PicT", v.PicT},
                          {section, "PicU", v.PicU},
                          {section, "Music", v.Music},
                          {section, "Gamedesc", v.Gamedesc},
                          {section, "Map", v.Map},
                          {section, "Walkthrough", v.Walkthrough}}))
    return Error{games.LastErrorDescription()};
  return {};
}

}  // namespace vantor::maintenance
