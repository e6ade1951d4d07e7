#include "maintenance/Delete.h"

#include "ini/Text.h"
#include "maintenance/Table.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {

bool searchGame(const std::string& name, Progress& progress, DeleteSearch& out, std::string& error) {
  out = {};
  if (!readTable(out.table, error)) return false;
  progress.start(static_cast<int64_t>(out.table.size()));
  progress.line("Searching for: " + name);
  std::string l;
  for (size_t i = 0; i < out.table.size(); ++i) {
    const int64_t k = static_cast<int64_t>(i + 1);
    const GameView& g = out.table[i];
    l.assign("Read ").append(g.Gamename).append(" at position no: ").append(std::to_string(k));
    progress.line(l);
    if (text::equalsNoCase(g.Gamename, name))
      out.found = k;
    else
      progress.step();
  }
  if (out.found != 0)
    progress.line("Game: " + name + " Found at position number: " + std::to_string(out.found));
  else
    progress.line(kNotFound);
  return true;
}

bool rewriteWithout(const GameTable& searched, const std::string& name, Progress& progress, DeleteResult& result,
                    std::string& error) {
  result = {};
  // The games are read again under the database's lock: a game added since
  // the search is kept, and positions are those of the file as it is now.
  const bool ok = gamesdb::rewriteDatabase(gamesdb::kDeleteScratch, [&](GameTable& table, gamesdb::Rewrite& out,
                                                                       std::string&) {
    out.games.reserve(table.size());
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i].Section == name) {
        progress.line("Deleted at position " + std::to_string(i + 1));
        ++result.removed;
      } else if (!table[i].Section.empty()) {
        out.games.push_back(table[i]);
      }
    }
    if (result.removed > 0) out.deleted.push_back(name);
    result.written = static_cast<int64_t>(out.games.size());
    return true;
  }, error, {}, &searched);
  if (!ok) {
    progress.line(std::string(kDeleteFailed) + error);
    result = {};
    return false;
  }
  return true;
}

}  // namespace vantor::maintenance
