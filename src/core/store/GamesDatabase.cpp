#include "store/GamesDatabase.h"

#include <charconv>
#include <unordered_map>
#include <unordered_set>

#include "ini/DataDirectory.h"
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

int64_t readCount(CDS_CIni& db) {
  std::string count = "0";
  db.ReadValue(kMain, kCount, count);
  return toNumber(count);
}

Gamerec readGame(const IniDocument& doc, int64_t k) {
  Gamerec g;
  doc.value(kMain, std::to_string(k), g.Section);
  auto get = [&](const char* key, std::string& out) { doc.value(g.Section, key, out); };
  get("Gamename", g.Gamename);
  get("Format", g.Format);
  get("Filename", g.Filename);
  get("PicT", g.PicT);
  get("PicU", g.PicU);
  get("Music", g.Music);
  get("Gamedesc", g.Gamedesc);
  get("Map", g.Map);
  get("Walkthrough", g.Walkthrough);
  if (g.Format == kArcade) get("Arcade Type", g.ArcadeType);
  return g;
}

bool readAllGames(const std::string& file, std::vector<Gamerec>& games, std::string& error) {
  std::shared_ptr<const IniDocument> doc;
  if (inistore::snapshot(datadir::resolve(file), doc, error) == inistore::Status::Failed) return false;
  std::string count;
  doc->value(kMain, kCount, count);
  const int64_t n = toNumber(count);
  games.clear();
  games.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  for (int64_t k = 1; k <= n; ++k) games.push_back(readGame(*doc, k));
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

std::string buildDatabaseText(const std::vector<Gamerec>& games) {
  std::string t;
  t.reserve(64 + games.size() * 400);
  auto line = [&](std::string_view k, std::string_view v) {
    t.append(k);
    t += '=';
    t.append(v);
    t.append("\r\n");
  };
  t.append("[main]\r\n");
  line(kCount, std::to_string(games.size()));
  for (size_t i = 0; i < games.size(); ++i) line(std::to_string(i + 1), games[i].Section);
  // Sections named by two entries are written once, with the later game's
  // values, as writing them key by key would leave them.
  std::unordered_map<std::string, size_t> last;
  for (size_t i = 0; i < games.size(); ++i) last[text::foldCase(games[i].Section)] = i;
  std::unordered_set<std::string> written;
  for (size_t first = 0; first < games.size(); ++first) {
    const std::string folded = text::foldCase(games[first].Section);
    if (!written.insert(folded).second) continue;
    const size_t i = last[folded];
    const Gamerec& g = games[i];
    t.append("[").append(games[first].Section).append("]\r\n");
    line("Gamename", g.Gamename);
    line("Game no", std::to_string(i + 1));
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

IniDocument buildDatabase(const std::vector<Gamerec>& games) { return IniDocument::parse(buildDatabaseText(games)); }

bool replaceDatabase(const std::vector<Gamerec>& games, const std::string& scratchFile, std::string& error,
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
