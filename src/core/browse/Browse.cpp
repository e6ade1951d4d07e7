#include "browse/Browse.h"

#include <chrono>
#include <random>

#include "ini/IniStore.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor::browse {

namespace {

// One look at the file for a whole loop over the games: the list fill and the
// search read every [main] entry, and a single check of the file for each of
// them would cost more than the lookups themselves. Reads follow ReadValue's
// rules (an empty value counts as missing and leaves `out` alone).
class Snapshot {
 public:
  explicit Snapshot(const CDS_CIni& ini) {
    std::string error;
    if (inistore::snapshot(ini.path(), doc_, error) != inistore::Status::Ok) doc_.reset();
  }
  bool read(const std::string& section, const std::string& key, std::string& out) const {
    std::string v;
    if (!doc_ || !doc_->value(section, key, v) || v.empty()) return false;
    out = std::move(v);
    return true;
  }
  // The count as a bound for walking [main] (see gamesdb::listBound).
  int64_t bound(const std::string& count) const {
    const int64_t n = gamesdb::toNumber(count);
    return doc_ ? gamesdb::listBound(n, *doc_) : n;
  }

 private:
  std::shared_ptr<const IniDocument> doc_;
};

}  // namespace

std::string errorNotice(long number, const std::string& description) {
  return "Error # " + std::to_string(number) + " " + description;
}

std::string addToPosition(const std::string& pos, int64_t delta) {
  return std::to_string(gamesdb::toNumber(pos) + delta);
}

std::string positionAfterDelete(const std::string& pos, int64_t remaining) {
  if (gamesdb::toNumber(pos) > remaining) return std::to_string(remaining > 0 ? remaining : 1);
  return pos;
}

bool namesFile(const std::string& value, const char* designText) {
  return !value.empty() && value != settings::kEmpty && value != designText;
}

bool hasMusic(const std::string& music) { return !music.empty() && music != settings::kEmpty; }

Display Gameload(CDS_CIni& games, WindowState& w, const std::string& countCaption) {
  w.Gmusic.clear();
  w.Gwalk.clear();
  w.Gmap.clear();
  games.ReadValue(gamesdb::kMain, w.Gamepos, w.Gamesec);
  if (w.Gamesec.empty() || w.Gamesec == gamesdb::kMain || countCaption == "0") return Display::NoGames;
  readCurrentGame(games, w);
  return Display::Game;
}

void readCurrentGame(CDS_CIni& games, WindowState& w) {
  const std::string& sec = w.Gamesec;
  games.ReadValue(sec, "Gamename", w.Gname);
  games.ReadValue(sec, "Format", w.Gformat);
  games.ReadValue(sec, "Gamedesc", w.Gdesc);
  games.ReadValue(sec, "Filename", w.Gfile);
  games.ReadValue(sec, "PicT", w.GpicT);
  games.ReadValue(sec, "PicU", w.GpicU);
  games.ReadValue(sec, "Music", w.Gmusic);
  games.ReadValue(sec, "Walkthrough", w.Gwalk);
  games.ReadValue(sec, "Map", w.Gmap);
  games.ReadValue(sec, "Game no", w.Gamepos);
  w.Runfile = w.Gfile;
  w.Walkfile = w.Gwalk;
  w.Mapfile = w.Gmap;
}

void takeFoundGame(CDS_CIni& games, WindowState& w) {
  w.Gamepos = w.Foundpos;
  games.ReadValue(gamesdb::kMain, w.Gamepos, w.Gamesec);
  w.Gmusic.clear();
  w.Gwalk.clear();
  w.Gmap.clear();
  readCurrentGame(games, w);
}

std::vector<std::string> gameList(CDS_CIni& games, WindowState& w) {
  const Snapshot file(games);
  file.read(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  const int64_t count = file.bound(w.Gamecount);
  std::vector<std::string> list;
  if (count > 0) list.reserve(static_cast<size_t>(count));
  std::string name;  // kept between rounds: a missing entry repeats the previous name
  int64_t pos = 1;
  for (; pos <= count; ++pos) {
    file.read(gamesdb::kMain, std::to_string(pos), name);
    list.push_back(name);
  }
  w.Gamepos = std::to_string(pos);
  return list;
}

bool findListed(CDS_CIni& games, WindowState& w, const std::string& chosen) {
  w.Gamesec = chosen;
  const Snapshot file(games);
  file.read(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  const int64_t count = file.bound(w.Gamecount);
  int64_t pos = 1;
  for (; pos <= count; ++pos) {
    std::string entry;
    file.read(gamesdb::kMain, std::to_string(pos), entry);
    if (entry == chosen) {
      w.Gamepos = std::to_string(pos);
      return true;
    }
  }
  w.Gamepos = std::to_string(pos);
  return false;
}

void stepPosition(CDS_CIni& games, WindowState& w, int64_t delta) {
  games.ReadValue(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  w.Gamepos = addToPosition(w.Gamepos, delta);
}

std::string foundMessage(const std::string& text, const std::string& position) {
  return "Game: " + text + " Found at position number: " + position;
}

SearchOutcome Searchproc(CDS_CIni& games, WindowState& w, const std::string& text) {
  w.Gamepos = "1";
  const Snapshot file(games);
  file.read(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  if (text.empty()) return SearchOutcome::Nothing;
  w.Foundpos.clear();
  const int64_t count = file.bound(w.Gamecount);
  // Every position is looked at, however large the database.
  for (int64_t i = 1; i <= count; ++i) {
    std::string section, name;
    file.read(gamesdb::kMain, w.Gamepos, section);
    if (!section.empty()) file.read(section, "Gamename", name);
    if (name == text) {
      w.Foundpos = std::to_string(i);
      break;
    }
    w.Gamepos = std::to_string(i + 1);
  }
  if (!w.Foundpos.empty()) {
    w.Messtext = foundMessage(text, w.Foundpos);
    return SearchOutcome::Found;
  }
  w.Messtext = kNotFound;
  return SearchOutcome::NotFound;
}

std::string randomPosition(const std::string& gamecount) {
  const int64_t count = gamesdb::toNumber(gamecount);
  if (count < 1) return "1";
  std::mt19937_64 gen(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  std::uniform_int_distribution<int64_t> pick(1, count);
  return std::to_string(pick(gen));
}

const std::vector<const char*>& lockList() {
  static const std::vector<const char*> list{"Minbut",   "maxbut",  "resbut",    "setupbut", "nextbut",
                                             "Lastbut",  "Exitbut", "Xbut",      "whatsnew", "Gamemtbut",
                                             "Opbut",    "gamebox", "Qbut",      "walkbut",  "runbut",
                                             "mapbut",   "Rndbut",  "embut",     "Sortbut"};
  return list;
}

const std::vector<const char*>& enableList() {
  static const std::vector<const char*> list{"mapbut",   "embut",   "runbut", "gamebox", "Searchbox", "Searchbut",
                                             "setupbut", "walkbut", "Opbut",  "Sortbut", "Rndbut",    "Gamemtbut"};
  return list;
}

}  // namespace vantor::browse
