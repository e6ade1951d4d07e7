// Importing 10,000 files into a 10,000-game database, as a ratio to one sort
// of the resulting 20,000-game database (goal <= 2).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "BenchReporter.h"
#include "importer/Import.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "maintenance/Sort.h"
#include "store/GamesDatabase.h"

namespace fs = std::filesystem;

namespace {

struct Fixture {
  std::string dir, roms, db, startDb, sortedDb;
  Fixture() {
    std::string t = (fs::temp_directory_path() / "vantor-import-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir = t;
    vantor::datadir::set(dir);
    roms = dir + "/roms";
    fs::create_directories(roms);
    for (int i = 0; i < 10000; ++i) std::ofstream(roms + "/New_game_" + std::to_string(i) + "_(USA).smc") << "x";
    std::vector<vantor::Gamerec> games;
    for (int i = 0; i < 10000; ++i) {
      vantor::Gamerec g;
      g.Section = g.Gamename = "Owned game " + std::to_string(i);
      g.Format = "SNES";
      g.Filename = "/home/player/roms/Owned game " + std::to_string(i) + ".smc";
      g.Gamedesc = "A game of the collection";
      g.Map = g.Walkthrough = g.Music = "Empty";
      games.push_back(std::move(g));
    }
    db = vantor::datadir::resolve(vantor::gamesdb::kFile);
    startDb = dir + "/start.ini";
    std::ofstream(startDb, std::ios::binary) << vantor::gamesdb::buildDatabaseText(games);
  }
  void reset(const std::string& from) {
    fs::copy_file(from, db, fs::copy_options::overwrite_existing);
    vantor::inistore::forget(db);
  }
  ~Fixture() { fs::remove_all(dir); }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}


void Import(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.reset(f.startDb);
    state.ResumeTiming();
    vantor::importer::Request r;
    r.folder = f.roms;
    r.format = "SNES";
    const auto s = vantor::importer::importFolder(r);
    if (!s || s->added != 10000) state.SkipWithError("import failed");
  }
  f.sortedDb = f.dir + "/imported.ini";
  fs::copy_file(f.db, f.sortedDb, fs::copy_options::overwrite_existing);
}

void SortResult(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.reset(f.sortedDb);
    state.ResumeTiming();
    if (!vantor::maintenance::sortDatabase(vantor::Progress::none())) state.SkipWithError("sort failed");
  }
}

BENCHMARK(Import)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(SortResult)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vantor::bench::TimesByName reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nimport of 10,000 files / sort of the 20,000-game result: %.2f (goal <= 2)\n",
              reporter.ms["Import/iterations:5"] / reporter.ms["SortResult/iterations:5"]);
  return 0;
}
