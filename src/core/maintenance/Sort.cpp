#include "maintenance/Sort.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "ini/Text.h"
#include "maintenance/Table.h"
#include "names/NameOrder.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {
namespace {

void logGame(const char* head, const char* joiner, const GameView& g, int64_t k, Progress& progress) {
  std::string l;
  l.reserve(128);
  auto emit = [&](const char* label, std::string_view value) {
    l.assign(label).append(value);
    progress.line(l);
  };
  char number[24];
  auto [end, ec] = std::to_chars(number, number + sizeof number, k);
  (void)ec;
  l.assign(head).append(g.Gamename).append(joiner).append(number, end);
  progress.line(l);
  emit("Format: ", g.Format);
  emit("Filename: ", g.Filename);
  emit("Title Pic: ", g.PicT);
  emit("In-Game Pic: ", g.PicU);
  emit("Music: ", g.Music);
  if (g.Format == gamesdb::kArcade) emit("Arcade Type: ", g.ArcadeType);
}

}  // namespace

int compareNames(std::string_view a, std::string_view b) { return names::NameCollator().compare(a, b); }

void orderGames(std::vector<GameView>& games) {
  // The order is worked out on the names' sort keys; then the views move in
  // place, one cycle of the permutation at a time, so no second table of a
  // million views is held.
  const std::vector<uint32_t> order =
      names::orderByName(games.size(), [&](size_t i) { return std::string_view(games[i].Section); });
  std::vector<bool> placed(games.size());
  for (size_t start = 0; start < games.size(); ++start) {
    if (placed[start]) continue;
    const GameView first = games[start];
    for (size_t k = start;;) {
      placed[k] = true;
      const size_t from = order[k];  // place k takes the game now at `from`
      if (from == start) {
        games[k] = first;
        break;
      }
      games[k] = games[from];
      k = from;
    }
  }
}

void logRead(const GameView& game, int64_t k, Progress& progress) {
  logGame("Reading: ", " from number ", game, k, progress);
}

void logWritten(const GameView& game, int64_t k, Progress& progress) {
  logGame("Written - ", " to number ", game, k, progress);
}

namespace {
// Keeps log lines back until what they tell has happened.
class HeldLines : public Progress {
 public:
  void line(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};
}  // namespace

std::string sortFailedMessage(const std::string& reason) {
  // The reason may say itself that the database was not changed: said once.
  const std::string_view unchanged = gamesdb::kNotChanged;
  if (reason.compare(0, unchanged.size(), unchanged) == 0)
    return "The games could not be sorted, and the games database was left as it was: " +
           reason.substr(unchanged.size());
  return std::string(kSortFailed) + reason;
}

Status sortDatabase(Progress& progress) {
  // The "Written" lines are logged once the file is written, not before.
  HeldLines written_lines;
  // Read, ordered and written under the database's lock, so a game another
  // program adds meanwhile is either in what is read or waits for the sort.
  const Status written = gamesdb::rewriteDatabase(gamesdb::kSortScratch, [&](GameTable& table,
                                                                            gamesdb::Rewrite& out) {
    std::vector<GameView>& games = table.rows();
    const auto total = static_cast<int64_t>(games.size());
    progress.report(0, total, {});
    for (int64_t k = 1; k <= total; ++k) {
      const GameView& g = games[static_cast<size_t>(k - 1)];
      logRead(g, k, progress);
      progress.report(k, total, g.Gamename);
    }
    orderGames(games);
    int64_t k = 0;
    for (const GameView& g : games)
      if (!g.Section.empty()) logWritten(g, ++k, written_lines);  // entries without a name are not written
    out.games = std::move(games);
    return Status();
  }, {}, nullptr, backups::Change::Sort);
  if (!written) {
    progress.line(sortFailedMessage(written.error().message));
    return written.error();
  }
  for (const std::string& l : written_lines.lines) progress.line(l);
  progress.line(kDatabaseDeleted);
  progress.line(kDatabaseRestored);
  return {};
}

}  // namespace vantor::maintenance
