#include "browse/Browse.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "ini/HugePages.h"
#include "ini/IniStore.h"
#include "ini/Text.h"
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
    Expected<inistore::Snapshot> now = inistore::snapshot(ini.path());
    if (now && !now->missing) doc_ = std::move(now->doc);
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
  // The first position 1..count whose [main] entry, read as above, is a
  // value `accept` takes; 0 when there is none. The same answer as reading
  // the positions one by one, found in one pass over [main]'s lines: each
  // entry whose key is a position and whose value is taken is read once
  // more by its position (the first entry of a key is the one read).
  // The first position 1..count whose [main] entry, read as above, is
  // `wanted` (letter case ignored with `noCase`); 0 when there is none. The
  // same answer as reading the positions one by one, found in one pass over
  // [main]'s lines: a line is looked at closely only when it ends in the
  // wanted text, and each entry whose key is a position and whose value is
  // the wanted one is read once more by its position (the first entry of a
  // key is the one read).
  int64_t firstListed(int64_t count, std::string_view wanted, bool noCase) const {
    if (!doc_ || wanted.empty()) return 0;
    const int64_t mainNo = doc_->sectionNumber(gamesdb::kMain);
    if (mainNo < 0) return 0;
    auto accept = [&](std::string_view v) { return noCase ? text::equalsNoCase(v, wanted) : v == wanted; };
    int64_t best = 0;
    auto consider = [&](std::string_view key, std::string_view value) {
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      if (!accept(value)) return;
      const int64_t pos = positionOf(key);
      if (pos < 1 || pos > count || (best && pos >= best)) return;
      std::string entry;
      if (read(gamesdb::kMain, std::to_string(pos), entry) && accept(entry)) best = pos;
    };
    if (doc_->isCp1252()) {
      doc_->forEachEntryAt(static_cast<size_t>(mainNo), consider);
      return best;
    }
    auto endsInWanted = [&](std::string_view t) {
      return t.size() >= wanted.size() && accept(t.substr(t.size() - wanted.size()));
    };
    doc_->forEachEntryLineAt(static_cast<size_t>(mainNo), [&](std::string_view line) {
      const std::string_view t = text::trim(line);  // its end is the value's end
      const bool quoted = !t.empty() && (t.back() == '"' || t.back() == '\'');
      if (!endsInWanted(t) && !(quoted && endsInWanted(t.substr(0, t.size() - 1)))) return;
      const size_t eq = line.find('=');
      consider(text::trim(line.substr(0, eq)), text::trim(line.substr(eq + 1)));
    });
    return best;
  }

  // The value of each position 1..count as read above ("" for a missing
  // one), in one pass over [main]'s lines. The views point into the file's
  // text, so only a UTF-8 file is done this way: false for another.
  bool positions(int64_t count, std::vector<std::string_view>& at) const {
    if (!doc_ || doc_->isCp1252()) return false;
    const auto n = static_cast<size_t>(std::max<int64_t>(count, 0));
    memory::assignLarge(at, n);
    const int64_t mainNo = doc_->sectionNumber(gamesdb::kMain);
    if (mainNo < 0) return true;
    std::vector<bool> seen(n);  // the first entry of a key is the one read
    doc_->forEachEntryAt(static_cast<size_t>(mainNo), [&](std::string_view key, std::string_view value) {
      const int64_t pos = positionOf(key);
      if (pos < 1 || pos > count || seen[static_cast<size_t>(pos - 1)]) return;
      seen[static_cast<size_t>(pos - 1)] = true;
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      at[static_cast<size_t>(pos - 1)] = value;
    });
    return true;
  }

 private:
  // A key that reads as position n is n in decimal, without leading zeros.
  static int64_t positionOf(std::string_view key) {
    if (key.empty() || key.size() > 18 || key[0] == '0') return 0;
    int64_t n = 0;
    for (char c : key) {
      if (c < '0' || c > '9') return 0;
      n = n * 10 + (c - '0');
    }
    return n;
  }

 public:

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

bool hasPicture(const std::string& picture) { return !picture.empty() && picture != settings::kEmpty; }

namespace {

// A game's file values belong to that game alone: read afresh for each game,
// whatever the previous one had (a missing or empty entry reads as missing).
void clearFileValues(WindowState& w) {
  w.GpicT.clear();
  w.GpicU.clear();
  w.Gmusic.clear();
  w.Gwalk.clear();
  w.Gmap.clear();
}

}  // namespace

Display Gameload(CDS_CIni& games, WindowState& w, const std::string& countCaption) {
  clearFileValues(w);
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
  clearFileValues(w);
  readCurrentGame(games, w);
}

std::vector<GamePictures> picturesAt(CDS_CIni& games, const std::vector<int64_t>& positions) {
  // One look at the file for all of them: this runs on every step.
  const Snapshot file(games);
  std::vector<GamePictures> found(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    GamePictures& p = found[i];
    std::string section;
    if (positions[i] < 1 || !file.read(gamesdb::kMain, std::to_string(positions[i]), section)) continue;
    section = std::string(text::trim(section));  // as ReadValue trims a section's name
    if (section == gamesdb::kMain) continue;
    file.read(section, "PicT", p.title);
    file.read(section, "PicU", p.inGame);
    if (!hasPicture(p.title)) p.title.clear();
    if (!hasPicture(p.inGame)) p.inGame.clear();
  }
  return found;
}

GamePictures picturesAt(CDS_CIni& games, int64_t position) { return picturesAt(games, std::vector{position}).front(); }

std::vector<std::string> gameList(CDS_CIni& games, WindowState& w) { return gameNames(games, w).strings(); }

names::NameList gameNames(CDS_CIni& games, WindowState& w) {
  const Snapshot file(games);
  file.read(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  const int64_t count = file.bound(w.Gamecount);
  names::NameList list;
  // A number that names no game (a list left unrepaired) is left out, so
  // no game shows twice for it.
  int64_t pos = 1;
  std::vector<std::string_view> at;
  if (file.positions(count, at)) {
    size_t bytes = 0, names = 0;
    for (const std::string_view name : at) {
      bytes += name.size();
      names += !name.empty();
    }
    list.reserve(names, bytes);
    for (const std::string_view name : at)
      if (!name.empty()) list.push_back(name);
    pos = count + 1;
  } else {
    for (; pos <= count; ++pos) {
      std::string name;
      if (file.read(gamesdb::kMain, std::to_string(pos), name) && !name.empty()) list.push_back(name);
    }
  }
  w.Gamepos = std::to_string(pos);
  return list;
}

bool findListed(CDS_CIni& games, WindowState& w, const std::string& chosen) {
  w.Gamesec = chosen;
  const Snapshot file(games);
  file.read(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  const int64_t count = file.bound(w.Gamecount);
  if (const int64_t at = file.firstListed(count, chosen, false)) {
    w.Gamepos = std::to_string(at);
    return true;
  }
  // Not listed (or the file could not be read): the walk leaves the
  // position past the end, as it always has.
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

bool stepPosition(CDS_CIni& games, WindowState& w, int64_t delta) {
  const Snapshot file(games);
  file.read(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  const int64_t count = file.bound(w.Gamecount);
  const int64_t from = gamesdb::toNumber(w.Gamepos) + delta;
  // A number of the list that names no game (a list left unrepaired) is
  // stepped over, so the step reaches the next game the list names.
  const int64_t way = delta < 0 ? -1 : 1;
  for (int64_t pos = from; pos >= 1 && pos <= count; pos += way) {
    std::string entry;
    if (file.read(gamesdb::kMain, std::to_string(pos), entry) && !entry.empty()) {
      w.Gamepos = std::to_string(pos);
      return true;
    }
  }
  w.Gamepos = std::to_string(from);
  return false;
}

void jumpPosition(CDS_CIni& games, WindowState& w, int64_t delta) {
  games.ReadValue(gamesdb::kMain, gamesdb::kCount, w.Gamecount);
  const int64_t last = std::max<int64_t>(gamesdb::toNumber(w.Gamecount), 1);
  w.Gamepos = std::to_string(std::clamp<int64_t>(gamesdb::toNumber(w.Gamepos) + delta, 1, last));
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
  // The games file keeps every game's Gamename the same as its section's
  // name, so the section of that name is looked up first, and its first
  // position found in one pass over [main]. When that finds nothing (no such
  // section, a different Gamename, a section no position lists), every
  // position is looked at, however large the database.
  std::string named;
  if (file.read(text, "Gamename", named) && named == text) {
    const int64_t at = file.firstListed(count, text, true);
    if (at > 0) {
      w.Gamepos = w.Foundpos = std::to_string(at);
      w.Messtext = foundMessage(text, w.Foundpos);
      return SearchOutcome::Found;
    }
  }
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
