#include "maintenance/Sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

#include "ini/Text.h"
#include "maintenance/Table.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

void logGame(const char* head, const char* joiner, const Gamerec& g, int64_t k, Progress& progress) {
  std::string l;
  l.reserve(64);
  auto emit = [&](const char* label, const std::string& value) {
    l.assign(label).append(value);
    progress.line(l);
  };
  l.assign(head).append(g.Gamename).append(joiner).append(std::to_string(k));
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
    const auto x = static_cast<unsigned char>(lower(a[i]));
    const auto y = static_cast<unsigned char>(lower(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

void orderGames(std::vector<Gamerec>& games) {
  // Order positions rather than whole records, then move each record once.
  // Each name is folded once; comparing folded names gives compareNames' order.
  std::vector<std::string> folded;
  folded.reserve(games.size());
  for (const Gamerec& g : games) folded.push_back(text::foldCase(g.Section));
  std::vector<uint32_t> order(games.size());
  std::iota(order.begin(), order.end(), 0u);
  std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return folded[a] < folded[b]; });
  std::vector<Gamerec> sorted;
  sorted.reserve(games.size());
  for (uint32_t i : order) sorted.push_back(std::move(games[i]));
  games.swap(sorted);
}

void logRead(const Gamerec& game, int64_t k, Progress& progress) {
  logGame("Reading: ", " from number ", game, k, progress);
}

void logWritten(const Gamerec& game, int64_t k, Progress& progress) {
  logGame("Written - ", " to number ", game, k, progress);
}

bool sortDatabase(Progress& progress, std::string& error) {
  std::vector<Gamerec> games;
  if (!readTable(games, error)) return false;
  progress.start(static_cast<int64_t>(games.size()));
  for (size_t i = 0; i < games.size(); ++i) {
    logRead(games[i], static_cast<int64_t>(i + 1), progress);
    progress.step();
  }
  orderGames(games);
  for (size_t i = 0; i < games.size(); ++i) logWritten(games[i], static_cast<int64_t>(i + 1), progress);
  if (!gamesdb::replaceDatabase(games, gamesdb::kSortScratch, error)) {
    progress.line(std::string(kSortFailed) + error);
    return false;
  }
  progress.line(kDatabaseDeleted);
  progress.line(kDatabaseRestored);
  return true;
}

}  // namespace vantor::maintenance
