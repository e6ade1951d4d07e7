#include "importer/Collection.h"

#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "emulators/Arguments.h"
#include "emulators/Catalogue.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace fs = std::filesystem;

namespace vantor::collection {
namespace {

namespace f = emulators::format;

// Lower-case letters and digits only, so "Mega Drive / Genesis",
// "megadrive-genesis" and "MegaDriveGenesis" are one key.
std::string key(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    const char l = text::lowerAscii(c);
    if ((l >= 'a' && l <= 'z') || (l >= '0' && l <= '9')) out += l;
  }
  return out;
}

// The names front-ends give systems: folder and short names (EmulationStation,
// Pegasus), full names (Pegasus collections, RetroArch databases) and our own.
// "pc" is left out on purpose: EmulationStation's "pc" folder holds DOS games.
const std::unordered_map<std::string, const char*>& systemNames() {
  static const std::unordered_map<std::string, const char*> names = [] {
    std::unordered_map<std::string, const char*> m;
    auto add = [&m](const char* format, std::initializer_list<const char*> spellings) {
      for (const char* s : spellings) m.emplace(key(s), format);
    };
    add(f::kSnes, {"snes", "sfc", "Super Nintendo", "Super NES", "Super Famicom", "Super Nintendo Entertainment System",
                   "Nintendo - Super Nintendo Entertainment System", "Nintendo SNES", "snesna"});
    add(f::kNes, {"nes", "famicom", "Nintendo Entertainment System", "Nintendo - Nintendo Entertainment System",
                  "Nintendo NES", "Nintendo Famicom"});
    add(f::kN64, {"n64", "Nintendo 64", "Nintendo - Nintendo 64"});
    add(f::kGameboy, {"gb", "gbc", "Gameboy", "Game Boy", "Game Boy Color", "Nintendo Game Boy",
                      "Nintendo - Game Boy", "Nintendo - Game Boy Color", "Nintendo Game Boy Color"});
    add(f::kMasterSystem, {"sms", "Master System", "Sega Master System", "Sega - Master System - Mark III",
                           "Mark III"});
    add(f::kGameGear, {"gg", "Game Gear", "Sega Game Gear", "Sega - Game Gear"});
    add(f::kMegadrive, {"md", "megadrive", "genesis", "Mega Drive", "Megadrive / Genesis", "Sega Mega Drive",
                        "Sega Genesis", "Sega - Mega Drive - Genesis", "Sega Mega Drive / Genesis"});
    add(f::kAmiga, {"amiga", "Commodore Amiga", "Commodore - Amiga", "amiga500", "amiga600", "amiga1200"});
    add(f::kPcEngine, {"pce", "PC Engine", "NEC PC Engine", "tg16", "TurboGrafx 16", "TurboGrafx",
                       "NEC - PC Engine - TurboGrafx 16", "PC Engine / TurboGrafx 16", "NEC TurboGrafx 16"});
    add(f::kArcade, {"arcade", "mame", "fba", "fbneo", "FinalBurn Neo", "FinalBurn Alpha", "FBNeo - Arcade Games",
                     "neogeo", "Neo Geo", "SNK - Neo Geo", "cps1", "cps2", "cps3"});
    add(f::kNeoGeoPocket, {"ngp", "ngpc", "Neo Geo Pocket", "Neo Geo Pocket Color", "SNK - Neo Geo Pocket",
                           "SNK - Neo Geo Pocket Color", "SNK Neo Geo Pocket"});
    add(f::kC64, {"c64", "Commodore 64", "Commodore - 64", "Commodore C64"});
    add(f::kPc, {"windows", "PC Windows", "Microsoft Windows"});
    return m;
  }();
  return names;
}

// Emulators and RetroArch cores that serve one of our systems only.
const std::unordered_map<std::string, const char*>& emulatorNames() {
  static const std::unordered_map<std::string, const char*> names = [] {
    std::unordered_map<std::string, const char*> m;
    auto add = [&m](const char* format, std::initializer_list<const char*> spellings) {
      for (const char* s : spellings) m.emplace(key(s), format);
    };
    add(f::kSnes, {"zsnes", "mesen-s", "higan_sfc"});
    add(f::kNes, {"fceumm", "fceux", "nestopia", "quicknes", "mesen", "bnes"});
    add(f::kN64, {"parallel_n64", "ultrahle", "project64"});
    add(f::kGameboy, {"gambatte", "sameboy", "gearboy", "tgbdual"});
    add(f::kMegadrive, {"blastem", "gens", "kega fusion", "dgen"});
    add(f::kAmiga, {"puae", "puae2021", "fs-uae", "uae4arm", "winuae", "fellow"});
    add(f::kPcEngine, {"mednafen_pce", "mednafen_pce_fast", "mednafen_supergrafx", "beetle_pce", "beetle_pce_fast"});
    add(f::kNeoGeoPocket, {"mednafen_ngp", "beetle_ngp", "race"});
    add(f::kC64, {"vice_x64", "vice_x64sc", "x64", "x64sc", "frodo"});
    return m;
  }();
  return names;
}

// Families of emulators whose versions carry their own names
// ("snes9x2010", "mupen64plus_next", "mame2003_plus").
struct Family {
  const char* prefix;
  const char* format;
};
constexpr Family kFamilies[] = {{"snes9x", f::kSnes}, {"bsnes", f::kSnes},   {"mupen64", f::kN64},
                                {"mame", f::kArcade}, {"fbneo", f::kArcade}, {"fbalpha", f::kArcade},
                                {"finalburn", f::kArcade}};

// A core or program path reduced to its name: "/cores/snes9x_libretro.so"
// gives "snes9x".
std::string programName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string name = text::foldCase(path);
  for (const char* ext : {".so", ".dll", ".dylib", ".exe", ".lpl"}) {
    const std::string_view e(ext);
    if (name.size() > e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) {
      name.resize(name.size() - e.size());
      break;
    }
  }
  const std::string_view libretro = "_libretro";
  if (name.size() > libretro.size() && name.compare(name.size() - libretro.size(), libretro.size(), libretro) == 0)
    name.resize(name.size() - libretro.size());
  return key(name);
}

std::optional<std::string> formatForProgram(std::string_view path) {
  const std::string name = programName(path);
  if (name.empty()) return std::nullopt;
  if (auto it = emulatorNames().find(name); it != emulatorNames().end()) return std::string(it->second);
  for (const Family& family : kFamilies)
    if (name.rfind(family.prefix, 0) == 0) return std::string(family.format);
  return std::nullopt;
}

// Blanks and line breaks in runs become one blank; none at either end.
std::string oneSpaced(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool blank = false;
  for (char c : s) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0' || c == '\v' || c == '\f') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string storedName(const ForeignGame& game) {
  std::string name = std::string(text::withoutQuotes(oneSpaced(game.name)));
  if (name.empty() && !game.path.empty()) name = importer::tidyName(emulators::arguments::fileStem(game.path));
  return name;
}

// The first `chars` characters of UTF-8 text (a cut never splits one).
size_t utf8Prefix(std::string_view s, size_t chars) {
  size_t at = 0;
  for (size_t n = 0; at < s.size() && n < chars; ++n) {
    ++at;
    while (at < s.size() && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// Cuts UTF-8 text to at most `bytes` bytes, at a character's start.
void cutBytes(std::string& s, size_t bytes) {
  if (s.size() <= bytes) return;
  size_t at = bytes;
  while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
  s.resize(at);
}

bool storableName(const std::string& name) {
  return !name.empty() && name[0] != '[' && name[0] != ';' && !text::equalsNoCase(name, gamesdb::kMain);
}

bool regularFile(const std::string& path) {
  if (path.empty() || text::hasLineBreakOrNul(path)) return false;
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

}  // namespace

std::string sameTailUnder(const std::string& path, const std::string& folder, std::string system) {
  if (path.empty() || path[0] != '/' || folder.empty() || regularFile(path)) return {};
  std::string base = folder;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (path.rfind(base + "/", 0) == 0) return {};  // already under it
  if (system.empty()) system = fs::path(base).filename().string();
  std::vector<std::string> tails;
  // After the system folder's name where the path holds it ("/roms/snes/Hacks/x.smc"
  // -> "Hacks/x.smc"), else the file name alone.
  if (!system.empty())
    if (const size_t at = path.rfind("/" + system + "/"); at != std::string::npos)
      tails.push_back(path.substr(at + system.size() + 2));
  tails.push_back(fs::path(path).filename().string());
  for (const std::string& tail : tails) {
    if (tail.empty()) continue;
    std::string candidate = base + "/" + tail;
    if (regularFile(candidate)) return candidate;
  }
  return {};
}

bool moveHere(ForeignGame& game, const std::string& folder, const std::string& system) {
  std::string here = sameTailUnder(game.path, folder, system);
  if (here.empty()) return false;
  addNote(game, "found in " + folder + ", not at " + game.path + " where the list has it");
  game.path = std::move(here);
  for (std::string* media : {&game.titlePicture, &game.inGamePicture, &game.music})
    if (std::string m = sameTailUnder(*media, folder, system); !m.empty()) *media = std::move(m);
  return true;
}

void addNote(ForeignGame& game, std::string_view note) {
  if (!game.note.empty()) game.note += "; ";
  game.note += note;
}

void boundGame(ForeignGame& game) {
  const size_t cut = utf8Prefix(game.name, kMaxNameChars);
  if (cut < game.name.size()) {
    game.name.resize(cut);
    addNote(game, "the name was cut to " + std::to_string(kMaxNameChars) + " characters");
  }
  if (game.description.size() > kMaxDescriptionBytes) {
    cutBytes(game.description, kMaxDescriptionBytes);
    addNote(game, "the description was cut to 64 KiB");
  }
}

bool withinGrowth(const std::vector<ForeignGame>& games, size_t from, size_t fileBytes) {
  size_t text = 0;
  for (size_t i = from; i < games.size(); ++i) text += games[i].name.size() + games[i].description.size();
  return text <= kMaxGrowth * fileBytes;
}

std::string describe(const FileProblem& p) {
  if (p.line <= 0) return p.file + ": " + p.reason;
  return p.file + ", line " + std::to_string(p.line) + ": " + p.reason;
}

std::optional<std::string> formatForName(std::string_view name) {
  const std::string k = key(name);
  if (k.empty()) return std::nullopt;
  if (auto it = systemNames().find(k); it != systemNames().end()) return std::string(it->second);
  return formatForProgram(name);
}

std::optional<std::string> formatFor(const ForeignGame& game) {
  if (auto f = formatForName(game.system)) return f;
  for (const std::string& hint : game.systemHints)
    if (auto f = formatForName(hint)) return f;
  // The program of a launch command: any word of it may be the emulator.
  size_t start = 0;
  const std::string& cmd = game.launch;
  while (start < cmd.size()) {
    const size_t end = std::min(cmd.find_first_of(" \t", start), cmd.size());
    if (end > start)
      if (auto f = formatForProgram(std::string_view(cmd).substr(start, end - start))) return f;
    start = end + 1;
  }
  return std::nullopt;
}

std::vector<UnknownSystem> unknownSystems(const std::vector<ForeignGame>& games, bool foundOnly) {
  std::vector<UnknownSystem> out;
  std::unordered_map<std::string, size_t> at;
  for (const ForeignGame& g : games) {
    if ((foundOnly && !g.fileFound) || formatFor(g)) continue;
    auto [it, fresh] = at.try_emplace(text::foldCase(g.system), out.size());
    if (fresh) out.push_back({g.system, 0});
    ++out[it->second].games;
  }
  return out;
}

bool checkFiles(std::vector<ForeignGame>& games, Progress& progress) {
  const auto total = static_cast<int64_t>(games.size());
  for (int64_t i = 0; i < total; ++i) {
    ForeignGame& g = games[static_cast<size_t>(i)];
    progress.report(i, total, g.name);
    if (progress.cancelled()) return false;
    g.fileFound = g.notAGame.empty() && regularFile(g.path);
    // Under a folder the user is still to be asked for, the pictures are
    // checked once the games are found.
    if (!g.missingBase.empty() && !g.fileFound) continue;
    for (std::string* media : {&g.titlePicture, &g.inGamePicture, &g.music})
      if (!media->empty() && !regularFile(*media)) media->clear();
  }
  progress.report(total, total, {});
  return !progress.cancelled();
}

const char* verdictText(Verdict v) {
  switch (v) {
    case Verdict::Add:
      return "Will be added";
    case Verdict::BadName:
      return "Skipped: the name cannot be used";
    case Verdict::MissingFile:
      return "Skipped: the game file is missing";
    case Verdict::NoSystem:
      return "Skipped: no system chosen";
    case Verdict::InDatabase:
      return "Skipped: already in the database";
    case Verdict::ListedTwice:
      return "Skipped: listed twice";
    case Verdict::NotAGame:
      return "Skipped: not a game file";
  }
  return "";
}

void answer(SystemAnswers& answers, const std::string& system, const std::string& format) {
  answers[text::foldCase(system)] = format;
}

Plan planCollection(const std::vector<ForeignGame>& games, const SystemAnswers& answers,
                    const std::vector<OwnedGame>& owned) {
  // The names taken, folded; the files taken, as views of the paths of
  // `owned` and `games`, which outlive the plan's making.
  std::unordered_set<std::string> names;
  std::unordered_set<std::string_view> ownedFiles, files;
  names.reserve(owned.size() + games.size());
  ownedFiles.reserve(owned.size());
  files.reserve(games.size());
  for (const OwnedGame& o : owned) {
    names.insert(text::foldCase(text::trim(o.name)));
    if (!o.path.empty()) ownedFiles.insert(o.path);
  }
  // A free name for the game: its own, or its own with the file's stem, or
  // (where the stem is the name itself) its system, then numbered.
  auto freeName = [&names](const std::string& name, const std::string& path, const std::string& format) {
    if (!names.count(text::foldCase(name))) return name;
    std::string tag = oneSpaced(emulators::arguments::fileStem(path));
    if (tag.empty() || text::equalsNoCase(tag, name)) tag = format;
    std::string tagged = name + " [" + tag + "]";
    for (int n = 2; names.count(text::foldCase(tagged)); ++n) tagged = name + " [" + tag + " " + std::to_string(n) + "]";
    return tagged;
  };

  Plan plan;
  plan.games.reserve(games.size());
  for (const ForeignGame& g : games) {
    PlannedGame p;
    p.name = storedName(g);
    if (auto f = formatFor(g)) {
      p.format = *f;
    } else if (auto it = answers.find(text::foldCase(g.system)); it != answers.end()) {
      p.format = it->second;
    }
    if (!storableName(p.name))
      p.verdict = Verdict::BadName;
    else if (!g.notAGame.empty())
      p.verdict = Verdict::NotAGame;
    else if (!g.fileFound)
      p.verdict = Verdict::MissingFile;
    else if (p.format.empty())
      p.verdict = Verdict::NoSystem;
    else if (ownedFiles.count(std::string_view(g.path)))
      p.verdict = Verdict::InDatabase;
    else if (files.count(std::string_view(g.path)))
      p.verdict = Verdict::ListedTwice;
    if (p.verdict == Verdict::Add) {
      p.name = freeName(p.name, g.path, p.format);
      names.insert(text::foldCase(p.name));
      files.insert(std::string_view(g.path));
    }
    ++(p.verdict == Verdict::Add ? plan.adding : plan.skipped);
    plan.games.push_back(std::move(p));
  }
  return plan;
}

void rebase(std::vector<ForeignGame>& games, const std::string& missingBase, const std::string& folder) {
  const std::string from = missingBase + "/";
  std::string to = folder;
  while (to.size() > 1 && to.back() == '/') to.pop_back();
  to += "/";
  for (ForeignGame& g : games) {
    if (g.missingBase != missingBase) continue;
    for (std::string* p : {&g.path, &g.titlePicture, &g.inGamePicture, &g.music})
      if (p->rfind(from, 0) == 0) p->replace(0, from.size(), to);
    g.missingBase.clear();
    g.missingBaseReason.clear();
    moveHere(g, to.substr(0, to.size() - 1), fs::path(missingBase).filename().string());
    g.fileFound = g.notAGame.empty() && regularFile(g.path);
    for (std::string* media : {&g.titlePicture, &g.inGamePicture, &g.music})
      if (!media->empty() && !regularFile(*media)) media->clear();
  }
}

std::vector<Gamerec> recordsToAdd(const std::vector<ForeignGame>& games, const Plan& plan,
                                  const std::string& arcadeType) {
  std::vector<Gamerec> out;
  out.reserve(static_cast<size_t>(plan.adding));
  for (size_t i = 0; i < plan.games.size() && i < games.size(); ++i) {
    const PlannedGame& p = plan.games[i];
    if (p.verdict != Verdict::Add) continue;
    const ForeignGame& g = games[i];
    Gamerec r;
    r.Section = r.Gamename = p.name;
    r.Format = p.format;
    r.Filename = g.path;
    r.PicT = g.titlePicture;
    r.PicU = g.inGamePicture;
    r.Music = g.music;
    r.Gamedesc = oneSpaced(g.description);
    if (r.Gamedesc.empty()) r.Gamedesc = p.name + " - " + p.format;
    r.Map = settings::kEmpty;
    r.Walkthrough = settings::kEmpty;
    if (p.format == gamesdb::kArcade) r.ArcadeType = arcadeType;
    out.push_back(std::move(r));
  }
  return out;
}

Expected<std::vector<OwnedGame>> databaseGames() {
  GameTable table;
  if (Status read = gamesdb::readAllGames(gamesdb::kFile, table); !read) return read.error();
  std::vector<OwnedGame> games;
  games.reserve(table.size());
  for (const GameView& g : table.rows()) games.push_back({std::string(g.Section), std::string(g.Filename)});
  return games;
}

std::string summaryText(const importer::Added& a, int64_t skipped, int64_t unreadableFiles) {
  if (a.cancelled) return "The import was cancelled; no game was added.";
  std::string t = "Added: " + std::to_string(a.added) + "\nSkipped: " + std::to_string(skipped + a.duplicates);
  if (unreadableFiles > 0) t += "\nFiles that could not be read: " + std::to_string(unreadableFiles);
  return t;
}

}  // namespace vantor::collection
