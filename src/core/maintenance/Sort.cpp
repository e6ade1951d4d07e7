#include "maintenance/Sort.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>

#include "ini/HugePages.h"
#include "ini/Text.h"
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

int compareNames(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const auto x = static_cast<unsigned char>(text::lowerAscii(a[i]));
    const auto y = static_cast<unsigned char>(text::lowerAscii(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void orderGames(std::vector<GameView>& games) {
  // Positions are ordered over one buffer of folded names, so comparisons are
  // plain byte comparisons; then each view moves once.
  size_t bytes = 0;
  for (const GameView& g : games) bytes += g.Section.size();
  std::string folded;
  folded.reserve(bytes);
  std::vector<std::string_view> keys(games.size());
  for (size_t i = 0; i < games.size(); ++i) {
    const size_t at = folded.size();
    for (char c : games[i].Section) folded += text::lowerAscii(c);
    keys[i] = std::string_view(folded.data() + at, games[i].Section.size());
  }
  std::vector<uint32_t> order;
  memory::reserveLarge(order, games.size());
  order.resize(games.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a] < keys[b]; });
  std::vector<GameView> sorted;
  memory::reserveLarge(sorted, games.size());
  for (uint32_t i : order) sorted.push_back(games[i]);
  games.swap(sorted);
}

void logRead(const GameView& game, int64_t k, Progress& progress) {
  logGame("Reading: ", " from number ", game, k, progress);
}

void logWritten(const GameView& game, int64_t k, Progress& progress) {
  logGame("Written - ", " to number ", game, k, progress);
}

bool sortDatabase(Progress& progress, std::string& error) {
  // Read, ordered and written under the database's lock, so a game another
  // program adds meanwhile is either in what is read or waits for the sort.
  const bool ok = gamesdb::rewriteDatabase(gamesdb::kSortScratch, [&](GameTable& table, gamesdb::Rewrite& out,
                                                                     std::string&) {
    std::vector<GameView>& games = table.rows();
    progress.start(static_cast<int64_t>(games.size()));
    for (size_t i = 0; i < games.size(); ++i) {
      logRead(games[i], static_cast<int64_t>(i + 1), progress);
      progress.step();
    }
    orderGames(games);
    int64_t k = 0;
    for (const GameView& g : games)
      if (!g.Section.empty()) logWritten(g, ++k, progress);  // entries without a name are not written
    out.games = std::move(games);
    return true;
  }, error);
  if (!ok) {
    progress.line(std::string(kSortFailed) + error);
    return false;
  }
  progress.line(kDatabaseDeleted);
  progress.line(kDatabaseRestored);
  return true;
}

}  // namespace vantor::maintenance
