// The main window's data side on a 100,000-game database: filling the game
// list, a search for the last game and one Gameload, against parsing the
// database once. Goal: the list fill within 5 parses; search and Gameload
// interactive.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "browse/Browse.h"
#include "ini/DataDirectory.h"
#include "ini/IniDocument.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "store/GamesDatabase.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGames = 100000;

struct Fixture {
  std::string dir, db;
  Fixture() {
    std::string t = (fs::temp_directory_path() / "vantor-browse-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir = t;
    vantor::datadir::set(dir);
    std::vector<vantor::Gamerec> games;
    games.reserve(kGames);
    for (int i = 1; i <= kGames; ++i) {
      vantor::Gamerec g;
      g.Section = g.Gamename = "Game number " + std::to_string(i);
      g.GameNo = std::to_string(i);
      g.Format = "SNES";
      g.Filename = "/home/player/roms/Game number " + std::to_string(i) + ".smc";
      g.PicT = g.PicU = g.Music = g.Map = g.Walkthrough = "Empty";
      g.Gamedesc = "A game of the collection, with a description of a usual length for a game.";
      games.push_back(std::move(g));
    }
    db = vantor::datadir::resolve(vantor::gamesdb::kFile);
    std::ofstream(db, std::ios::binary) << vantor::gamesdb::buildDatabaseText(games);
  }
  ~Fixture() { fs::remove_all(dir); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The yardstick: reading and parsing the whole file once.
void ParseDatabaseOnce(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    vantor::Expected<std::string> bytes = vantor::safefile::readWhole(f.db);
    auto doc = vantor::IniDocument::parse(bytes ? std::move(*bytes) : std::string());
    benchmark::DoNotOptimize(doc);
  }
}
BENCHMARK(ParseDatabaseOnce)->Unit(benchmark::kMillisecond);

// Gameboxload's data side on a database that has just been read (the usual
// case: the list is filled right after the file changed and was parsed).
void Gameboxload(benchmark::State& state) {
  Fixture& f = fixture();
  vantor::CDS_CIni games(vantor::gamesdb::kFile);
  vantor::browse::WindowState w;
  for (auto _ : state) {
    auto list = vantor::browse::gameList(games, w);
    benchmark::DoNotOptimize(list);
  }
  (void)f;
}
BENCHMARK(Gameboxload)->Unit(benchmark::kMillisecond);

// The same after another program changed the file: the fill pays one parse.
void GameboxloadAfterChange(benchmark::State& state) {
  Fixture& f = fixture();
  vantor::CDS_CIni games(vantor::gamesdb::kFile);
  vantor::browse::WindowState w;
  for (auto _ : state) {
    vantor::inistore::forget(f.db);
    auto list = vantor::browse::gameList(games, w);
    benchmark::DoNotOptimize(list);
  }
}
BENCHMARK(GameboxloadAfterChange)->Unit(benchmark::kMillisecond);

void SearchForTheLastGame(benchmark::State& state) {
  fixture();
  vantor::CDS_CIni games(vantor::gamesdb::kFile);
  vantor::browse::WindowState w;
  const std::string last = "Game number " + std::to_string(kGames);
  for (auto _ : state) {
    auto r = vantor::browse::Searchproc(games, w, last);
    if (r != vantor::browse::SearchOutcome::Found) state.SkipWithError("not found");
  }
}
BENCHMARK(SearchForTheLastGame)->Unit(benchmark::kMillisecond);

void GameloadOfTheLastGame(benchmark::State& state) {
  fixture();
  vantor::CDS_CIni games(vantor::gamesdb::kFile);
  vantor::browse::WindowState w;
  for (auto _ : state) {
    w.Gamepos = std::to_string(kGames);
    auto d = vantor::browse::Gameload(games, w, std::to_string(kGames));
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(GameloadOfTheLastGame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
