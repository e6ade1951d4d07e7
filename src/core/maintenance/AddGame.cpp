#include "maintenance/AddGame.h"

#include "emulators/Catalogue.h"
#include "ini/IniStore.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor::maintenance {
namespace {

constexpr const char* kImages = "All Images|*.jpg;*.gif;*.dib;*.bmp;*.wmf;*.emf;*.ico;*.cur";

struct FormatFilter {
  const char* format;
  const char* filter;
};
constexpr FormatFilter kGameFilters[] = {
    {"SNES", "All Files (*.*)|*.*|Snes File|*.smc;*.sfc;*.zip|"},
    {"NES", "All Files (*.*)|*.*|Nes File|*.nes;*.zip"},
    {"N64", "All Files (*.*)|*.*|N64 File|*.n64;*.z64;*.v64;*.zip"},
    {"Gameboy", "All Files (*.*)|*.*|Gameboy File|*.gb;*.gbc;*.zip"},
    {"Master System", "All Files (*.*)|*.*|Master System File (*.sms)|*.sms;*.zip"},
    {"Game Gear", "All Files (*.*)|*.*|Game Gear File (*.gg)|*.gg;*.zip"},
    {"Megadrive / Genesis", "All Files (*.*)|*.*|Megadrive / Genesis File (*.smd)|*.smd;*.bin;*.zip"},
    {"Amiga", "All Files (*.*)|*.*|Amiga File (*.adf)|*.adf|WinUAE Config (*.uae)|*.uae|Zipped Rom (*.Zip)|*.zip"},
    {"PC Engine", "All Files (*.*)|*.*|PC Engine File (*.pce)|*.pce;*.iso;*.zip;*.bin"},
    {"Arcade", "All Files (*.*)|*.*|Arcade Zip (*.zip)|*.zip"},
    {"Neo Geo Pocket", "All Files (*.*)|*.*|Neo Geo Pocket File (*.ngp)|*.ngp;*.zip"},
    {"C64",
     "All Files (*.*)|*.*|Commodore 64 Disk (*.d64)|*.d64|Commodore 64 Tape (*.t64)|*.t64|Zipped Rom (*.Zip)|*.zip"},
    {"PC", "All Files (*.*)|*.*|Executable (*.exe)|*.exe|Batch File (*.bat)|*.bat|Command File (*.com)|*.com"},
};

// Section names are found with surrounding blanks dropped and letter case
// ignored; a new name is compared the same way.
std::optional<std::string> nameInUse(const std::string& name, CDS_CIni& games) {
  const std::string_view trimmed = text::trim(name);
  if (text::equalsNoCase(trimmed, gamesdb::kMain)) return std::string(kNameIsMain);
  auto taken = [](std::string_view existing) {
    return std::string(kNameTaken).append(existing).append(kNameTakenEnd);
  };
  const Expected<inistore::Snapshot> now = inistore::snapshot(games.path());
  if (!now || now->missing) return std::nullopt;
  const std::shared_ptr<const IniDocument>& doc = now->doc;
  // A section of that name, then a name listed in [main] whose section is missing.
  std::string existing;
  if (doc->sectionSpelling(trimmed, existing)) return taken(existing);
  std::optional<std::string> listed;
  doc->forEachEntry(gamesdb::kMain, [&](std::string_view key, std::string_view value) {
    if (!listed && gamesdb::toNumber(std::string(key)) > 0 && text::equalsNoCase(text::trim(value), trimmed))
      listed = taken(value);
  });
  return listed;
}

}  // namespace

const std::vector<std::string>& formats() { return emulators::gameFormats(); }

const std::vector<std::string>& arcadeTypes() { return emulators::arcadeTypes(); }

Picker picker(AddPicker which) {
  switch (which) {
    case AddPicker::Game:
      return {&settings::kRomsDir, nullptr, 2, "Please select the game file"};
    case AddPicker::Title:
      return {&settings::kPicturesDir, kImages, 1, "Please select the title image file"};
    case AddPicker::InGame:
      return {&settings::kPicturesDir, kImages, 1, "Please select the In-Game image file"};
    case AddPicker::Music:
      return {&settings::kMusicDir, "Music Files|*.wav;*.mp3;*.midi;*.mdi;*.mid", 1, "Please select the Music file (MP3 or WAV)"};
    case AddPicker::Walkthrough:
      return {nullptr, "Text Files|*.txt;*.wri;*.rtf;*.doc;|All Files (*.*)|*.*", 1, "Where is the walkthrough located?"};
    case AddPicker::Map:
      return {nullptr, kImages, 1, "Please select the map image file"};
  }
  return {};
}

const char* gameFileFilter(const std::string& format) {
  for (const FormatFilter& f : kGameFilters)
    if (format == f.format) return f.filter;
  return nullptr;
}

std::string oneLine(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one break
    out += (c == '\r' || c == '\n' || c == '\0') ? ' ' : c;
  }
  return out;
}

Status checkNewGame(NewGame& g, CDS_CIni& games) {
  // Quotes around the whole name would not be read back: they come off.
  g.name = std::string(text::withoutQuotes(g.name));
  if (g.name.empty()) return Error{kInvalidName};
  if (text::hasLineBreakOrNul(g.name)) return Error{std::string(kOneLine) + "the game name"};
  if (auto used = nameInUse(g.name, games)) return Error{*used};
  if (g.format == kChooseFormat) return Error{kInvalidFormat};
  if (g.format == gamesdb::kArcade && g.arcadeType == kChooseEmulator) return Error{kInvalidEmulator};
  if (g.path.empty()) return Error{kNeedFilename};
  const std::pair<const std::string*, const char*> oneLineFields[] = {
      {&g.format, "the format"},         {&g.arcadeType, "the emulator"},  {&g.path, "the game path"},
      {&g.titlePic, "the title screen"}, {&g.inGamePic, "the in game screen"}, {&g.music, "the game music"},
      {&g.walkthrough, "the walkthrough file"}, {&g.map, "the map file"}};
  for (const auto& [value, what] : oneLineFields) {
    if (value == &g.arcadeType && g.format != gamesdb::kArcade) continue;  // not stored then
    if (text::hasLineBreakOrNul(*value)) return Error{std::string(kOneLine) + what};
  }
  if (g.map.empty()) g.map = settings::kEmpty;
  if (g.walkthrough.empty()) g.walkthrough = settings::kEmpty;
  g.description = oneLine(g.description);
  if (g.description.empty()) return Error{kNeedDescription};
  return {};
}

Gamerec toGamerec(const NewGame& g) {
  Gamerec r;
  r.Section = r.Gamename = g.name;
  r.Format = g.format;
  r.Filename = g.path;
  r.PicT = g.titlePic;
  r.PicU = g.inGamePic;
  r.Music = g.music;
  r.Gamedesc = g.description;
  r.Map = g.map;
  r.Walkthrough = g.walkthrough;
  if (g.format == gamesdb::kArcade) r.ArcadeType = g.arcadeType;
  return r;
}

Status addGame(const NewGame& game, CDS_CIni& games) {
  if (gamesdb::appendGame(games, toGamerec(game))) return {};
  return Error{games.LastErrorDescription()};
}

}  // namespace vantor::maintenance
