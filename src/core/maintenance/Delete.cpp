#include "maintenance/Delete.h"

#include "ini/Text.h"
#include "maintenance/Table.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {

Expected<DeleteSearch> searchGame(const std::string& name, Progress& progress) {
  Expected<GameTable> table = readTable();
  if (!table) return table.error();
  DeleteSearch out{std::move(*table)};
  const auto total = static_cast<int64_t>(out.table.size());
  progress.report(0, total, {});
  progress.line("Searching for: " + name);
  std::string l;
  for (int64_t k = 1; k <= total; ++k) {
    const GameView& g = out.table[static_cast<size_t>(k - 1)];
    l.assign("Read ").append(g.Gamename).append(" at position no: ").append(std::to_string(k));
    progress.line(l);
    if (text::equalsNoCase(g.Gamename, name)) out.found = k;
    // Every game read counts, the one looked for too: a finished search is
    // all of the way.
    progress.report(k, total, g.Gamename);
  }
  if (out.found != 0)
    progress.line("Game: " + name + " Found at position number: " + std::to_string(out.found));
  else
    progress.line(kNotFound);
  return out;
}

Expected<DeleteResult> rewriteWithout(const GameTable& searched, const std::string& name, Progress& progress) {
  DeleteResult result;
  int64_t total = 0;
  // The games are read again under the database's lock: a game added since
  // the search is kept, and positions are those of the file as it is now.
  const Status written = gamesdb::rewriteDatabase(gamesdb::kDeleteScratch, [&](GameTable& table,
                                                                              gamesdb::Rewrite& out) {
    out.games.reserve(table.size());
    total = static_cast<int64_t>(table.size());
    progress.report(0, total, {});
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
    return Status();
  }, {}, &searched, backups::Change::Delete);
  if (!written) {
    progress.line(std::string(kDeleteFailed) + written.error().message);
    return written.error();
  }
  // Written: the bar shows the delete finished.
  progress.report(total, total, {});
  return result;
}

}  // namespace vantor::maintenance
