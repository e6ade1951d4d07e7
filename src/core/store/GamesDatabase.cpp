#include "store/GamesDatabase.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "ini/DataDirectory.h"
#include "ini/HugePages.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"

namespace vantor::gamesdb {

int64_t toNumber(const std::string& text) {
  int64_t n = 0;
  const char* b = text.data();
  const char* e = b + text.size();
  while (b < e && *b == ' ') ++b;
  auto [p, ec] = std::from_chars(b, e, n);
  (void)p;
  return ec == std::errc() ? n : 0;
}

int64_t listBound(int64_t count, const IniDocument& doc) {
  return std::clamp<int64_t>(count, 0, static_cast<int64_t>(doc.lineCount()) + 1);
}

int64_t readCount(CDS_CIni& db) {
  std::string count = "0";
  db.ReadValue(kMain, kCount, count);
  return toNumber(count);
}

bool readAllGames(const std::string& file, GameTable& games, std::string& error) {
  std::shared_ptr<const IniDocument> doc;
  if (inistore::snapshot(datadir::resolve(file), doc, error) == inistore::Status::Failed) return false;
  games = GameTable(std::move(doc));
  return true;
}

bool readAllGames(const std::string& file, std::vector<Gamerec>& games, std::string& error) {
  GameTable table;
  if (!readAllGames(file, table, error)) return false;
  games.clear();
  games.reserve(table.size());
  for (const GameView& g : table.rows()) games.push_back(recordOf(g));
  return true;
}

bool appendGame(CDS_CIni& db, const Gamerec& g) {
  const int64_t n = readCount(db) + 1;
  const std::string no = std::to_string(n);
  std::vector<CDS_CIni::Write> w{
      {kMain, kCount, no},
      {kMain, no, g.Section},
      {g.Section, "Gamename", g.Gamename},
      {g.Section, "Game No", no},
      {g.Section, "Format", g.Format},
      {g.Section, "Filename", g.Filename},
      {g.Section, "PicT", g.PicT},
      {g.Section, "PicU", g.PicU},
      {g.Section, "Music", g.Music},
      {g.Section, "Gamedesc", g.Gamedesc},
      {g.Section, "Map", g.Map},
      {g.Section, "Walkthrough", g.Walkthrough},
  };
  if (g.Format == kArcade) w.push_back({g.Section, "Arcade Type", g.ArcadeType});
  return db.WriteValues(w);
}


namespace {
std::vector<GameView> viewsOf(const std::vector<Gamerec>& games) {
  std::vector<GameView> views;
  views.reserve(games.size());
  for (const Gamerec& g : games) views.push_back(viewOf(g));
  return views;
}
}  // namespace

std::string buildDatabaseText(const std::vector<Gamerec>& games) { return buildDatabaseText(viewsOf(games)); }

std::string buildDatabaseText(const std::vector<GameView>& games) {
  // Sections named by two entries are written once, at the first entry's
  // place, with the later game's values and number, as writing them key by
  // key would leave them.
  std::unordered_map<std::string_view, size_t, text::NoCaseHash, text::NoCaseEqual> last;
  last.reserve(games.size());
  for (size_t i = 0; i < games.size(); ++i) last[games[i].Section] = i;
  const bool unique = last.size() == games.size();

  std::vector<size_t> writeFrom;  // for each section written: the game whose values it takes
  std::vector<size_t> writeAt;    // ...and the entry whose spelling of the name it keeps
  if (!unique) {
    std::unordered_map<std::string_view, bool, text::NoCaseHash, text::NoCaseEqual> written;
    for (size_t first = 0; first < games.size(); ++first) {
      if (!written.emplace(games[first].Section, true).second) continue;
      writeAt.push_back(first);
      writeFrom.push_back(last[games[first].Section]);
    }
  }
  const size_t sections = unique ? games.size() : writeAt.size();

  // The exact size, so the text is built in one allocation.
  size_t size = 64;
  for (size_t i = 0; i < games.size(); ++i) size += 24 + games[i].Section.size();
  for (size_t s = 0; s < sections; ++s) {
    const GameView& g = games[unique ? s : writeFrom[s]];
    size += 160 + games[unique ? s : writeAt[s]].Section.size() + g.Gamename.size() + g.Format.size() +
            g.Filename.size() + g.PicT.size() + g.PicU.size() + g.Music.size() + g.Gamedesc.size() + g.Map.size() +
            g.Walkthrough.size() + g.ArcadeType.size();
  }
  std::string t;
  t.reserve(size);
  memory::preferHugePages(t.data(), t.capacity());
  char number[24];
  auto num = [&](size_t n) {
    auto [end, ec] = std::to_chars(number, number + sizeof number, n);
    (void)ec;
    return std::string_view(number, static_cast<size_t>(end - number));
  };
  auto line = [&](std::string_view k, std::string_view v) {
    t.append(k);
    t += '=';
    t.append(v);
    t.append("\r\n");
  };
  t.append("[main]\r\n");
  line(kCount, num(games.size()));
  for (size_t i = 0; i < games.size(); ++i) {
    t.append(num(i + 1));
    t += '=';
    t.append(games[i].Section);
    t.append("\r\n");
  }
  for (size_t s = 0; s < sections; ++s) {
    const size_t i = unique ? s : writeFrom[s];
    const GameView& g = games[i];
    t.append("[").append(games[unique ? s : writeAt[s]].Section).append("]\r\n");
    line("Gamename", g.Gamename);
    line("Game no", num(i + 1));
    line("Format", g.Format);
    line("Filename", g.Filename);
    line("PicT", g.PicT);
    line("Picu", g.PicU);
    line("Music", g.Music);
    line("Gamedesc", g.Gamedesc);
    line("Map", g.Map);
    line("Walkthrough", g.Walkthrough);
    if (g.Format == kArcade) line("Arcade Type", g.ArcadeType);
  }
  return t;
}


bool replaceDatabase(const std::vector<Gamerec>& games, const std::string& scratchFile, std::string& error,
                     const std::function<void(RewriteStep)>& onStep) {
  return replaceDatabase(viewsOf(games), scratchFile, error, onStep);
}

bool replaceDatabase(const std::vector<GameView>& games, const std::string& scratchFile, std::string& error,
                     const std::function<void(RewriteStep)>& onStep) {
  const std::string bytes = buildDatabaseText(games);
  const std::string scratchPath = datadir::resolve(scratchFile);
  const std::string dbPath = datadir::resolve(kFile);
  // The next read of either file parses it from disk.
  inistore::forget(scratchPath);
  inistore::forget(dbPath);
  if (!safefile::replace(scratchPath, bytes, error)) return false;
  if (onStep) onStep(RewriteStep::ScratchWritten);
  if (!safefile::replace(dbPath, bytes, error)) return false;
  if (onStep) onStep(RewriteStep::DatabaseReplaced);
  return true;
}

}  // namespace vantor::gamesdb
