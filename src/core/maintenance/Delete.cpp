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

bool rewriteWithout(const GameTable& table, const std::string& name, Progress& progress,
                    DeleteResult& result, std::string& error) {
  result = {};
  std::vector<GameView> kept;
  kept.reserve(table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i].Section == name) {
      progress.line("Deleted at position " + std::to_string(i + 1));
      ++result.removed;
    } else {
      kept.push_back(table[i]);
    }
  }
  if (!gamesdb::replaceDatabase(kept, gamesdb::kDeleteScratch, error)) {
    progress.line(std::string(kDeleteFailed) + error);
    return false;
  }
  result.written = static_cast<int64_t>(kept.size());
  return true;
}

}  // namespace vantor::maintenance
