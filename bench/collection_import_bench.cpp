// Importing another front-end's collection of 10,000 games into a
// 10,000-game database, once for each kind of file (EmulationStation
// gamelist.xml, Pegasus metadata, RetroArch playlist): reading the file,
// checking the 10,000 game files and pictures, the plan and the one sorted
// rewrite. Each is also given as a ratio to one sort of the resulting
// 20,000-game database, as the folder import's benchmark does.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QString>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "BenchReporter.h"
#include "collection/CollectionReader.h"
#include "importer/Collection.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "maintenance/Sort.h"
#include "store/GamesDatabase.h"

namespace fs = std::filesystem;

namespace {

constexpr int kGames = 10000;

std::string gameName(int i) { return "Imported game " + std::to_string(i); }
const char* kDescription = "A game brought over from another front-end, with a description of a usual length.";

void touch(const fs::path& p) { std::ofstream(p) << "x"; }

struct Fixture {
  std::string dir, db, startDb, sortedDb;
  fs::path es, pegasus, retroarch;

  Fixture() {
    std::string t = (fs::temp_directory_path() / "vantor-collection-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir = t;
    vantor::datadir::set(dir);
    es = fs::path(dir) / "es";
    pegasus = fs::path(dir) / "pegasus";
    retroarch = fs::path(dir) / "retroarch";
    writeGamelist();
    writePegasus();
    writePlaylist();

    std::vector<vantor::Gamerec> games;
    for (int i = 0; i < kGames; ++i) {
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

  void writeGamelist() {
    const fs::path system = es / "snes";
    fs::create_directories(system / "images");
    std::ofstream out(system / "gamelist.xml");
    out << "<?xml version=\"1.0\"?>\n<gameList>\n";
    for (int i = 0; i < kGames; ++i) {
      const std::string n = gameName(i);
      touch(system / (n + ".sfc"));
      touch(system / "images" / (n + ".png"));
      out << "\t<game>\n\t\t<path>./" << n << ".sfc</path>\n\t\t<name>" << n << "</name>\n\t\t<desc>" << kDescription
          << "</desc>\n\t\t<image>./images/" << n << ".png</image>\n\t\t<rating>0.7</rating>\n"
          << "\t\t<releasedate>19940101T000000</releasedate>\n\t\t<genre>Action</genre>\n\t</game>\n";
    }
    out << "</gameList>\n";
  }

  void writePegasus() {
    fs::create_directories(pegasus / "roms");
    fs::create_directories(pegasus / "media");
    std::ofstream out(pegasus / "metadata.pegasus.txt");
    out << "collection: Nintendo 64\nshortname: n64\nlaunch: mupen64plus {file.path}\n\n";
    for (int i = 0; i < kGames; ++i) {
      const std::string n = gameName(i);
      touch(pegasus / "roms" / (n + ".z64"));
      touch(pegasus / "media" / (n + ".png"));
      out << "game: " << n << "\nfile: roms/" << n << ".z64\ndeveloper: Somebody\ndescription:\n  " << kDescription
          << "\n  .\n  A second paragraph.\nassets.box_front: media/" << n << ".png\n\n";
    }
  }

  void writePlaylist() {
    fs::create_directories(retroarch / "playlists");
    fs::create_directories(retroarch / "roms");
    std::ofstream out(retroarch / "playlists" / "Nintendo - Game Boy.lpl");
    out << "{\n  \"version\": \"1.5\",\n  \"default_core_path\": \"\",\n  \"items\": [\n";
    for (int i = 0; i < kGames; ++i) {
      const std::string n = gameName(i);
      const fs::path rom = retroarch / "roms" / (n + ".gb");
      touch(rom);
      out << "    {\n      \"path\": \"" << rom.string() << "\",\n      \"label\": \"" << n
          << "\",\n      \"core_path\": \"DETECT\",\n      \"core_name\": \"DETECT\",\n      \"crc32\": \"DETECT\",\n"
          << "      \"db_name\": \"Nintendo - Game Boy.lpl\"\n    }" << (i + 1 < kGames ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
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

// Everything the window does between "Read" and the end of "Import".
// Reads the collection under folder and adds its games, as the window does;
// false (with the bench marked as failed) unless all `expected` games came over.
bool importOnce(benchmark::State& state, const fs::path& folder, int expected) {
  const vantor::collection::ReadResult read =
      vantor::collection::readCollection(QString::fromStdString(folder.string()));
  const auto names = vantor::collection::databaseGames();
  if (!read.problems.empty() || !names) {
    state.SkipWithError("reading failed");
    return false;
  }
  const vantor::collection::Plan plan = vantor::collection::planCollection(read.games, {}, *names);
  const auto outcome = vantor::importer::addGamesSorted(vantor::collection::recordsToAdd(read.games, plan, "MAME"));
  if (!outcome || outcome->added != expected) {
    state.SkipWithError("import failed");
    return false;
  }
  return true;
}

void importFrom(benchmark::State& state, const fs::path& folder) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.reset(f.startDb);
    state.ResumeTiming();
    if (!importOnce(state, folder, kGames)) break;
  }
  f.sortedDb = f.dir + "/imported.ini";
  fs::copy_file(f.db, f.sortedDb, fs::copy_options::overwrite_existing);
}

// A gamelist of 200,000 games into an empty database, once: the largest
// list a user brings over in one go. Run alone
// (--benchmark_filter=Gamelist200k) to read the peak memory it needs.
constexpr int kBigGames = 200000;

void Gamelist200k(benchmark::State& state) {
  std::string t = (fs::temp_directory_path() / "vantor-collection-big-XXXXXX").string();
  if (!mkdtemp(t.data())) std::abort();
  const fs::path root(t);
  vantor::datadir::set(t);
  const fs::path system = root / "es" / "snes";
  fs::create_directories(system);
  {
    std::ofstream out(system / "gamelist.xml");
    out << "<?xml version=\"1.0\"?>\n<gameList>\n";
    for (int i = 0; i < kBigGames; ++i) {
      const std::string n = gameName(i);
      std::ofstream(system / (n + ".sfc"));
      out << "\t<game>\n\t\t<path>./" << n << ".sfc</path>\n\t\t<name>" << n << "</name>\n\t\t<desc>" << kDescription
          << "</desc>\n\t\t<image>./images/" << n << ".png</image>\n\t\t<rating>0.7</rating>\n"
          << "\t\t<genre>Action</genre>\n\t</game>\n";
    }
    out << "</gameList>\n";
  }
  std::ofstream(vantor::datadir::resolve(vantor::gamesdb::kFile), std::ios::binary)
      << vantor::gamesdb::buildDatabaseText(std::vector<vantor::Gamerec>{});
  for (auto _ : state) {
    if (!importOnce(state, root / "es", kBigGames)) break;
  }
  fs::remove_all(root);
}

// The reading alone (the files, then the game files and pictures checked).
void readOnly(benchmark::State& state, const fs::path& folder) {
  for (auto _ : state) {
    const auto read = vantor::collection::readCollection(QString::fromStdString(folder.string()));
    if (read.games.size() != kGames) state.SkipWithError("reading failed");
  }
}

void GamelistRead(benchmark::State& state) { readOnly(state, fixture().es); }
void PegasusRead(benchmark::State& state) { readOnly(state, fixture().pegasus); }
void PlaylistRead(benchmark::State& state) { readOnly(state, fixture().retroarch); }

void Gamelist(benchmark::State& state) { importFrom(state, fixture().es); }
void Pegasus(benchmark::State& state) { importFrom(state, fixture().pegasus); }
void Playlist(benchmark::State& state) { importFrom(state, fixture().retroarch); }


void SortResult(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    f.reset(f.sortedDb);
    state.ResumeTiming();
    if (!vantor::maintenance::sortDatabase(vantor::Progress::none())) state.SkipWithError("sort failed");
  }
}

BENCHMARK(GamelistRead)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PegasusRead)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PlaylistRead)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Gamelist)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Pegasus)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Playlist)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(SortResult)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(Gamelist200k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vantor::bench::TimesByName reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (reporter.ms.count("Gamelist200k/iterations:1")) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\ngamelist of 200,000 games: %.0f ms, peak memory of the process %.1f MiB\n",
                reporter.ms["Gamelist200k/iterations:1"], static_cast<double>(usage.ru_maxrss) / 1024.0);
  }
  if (!reporter.ms.count("SortResult/iterations:5")) return 0;
  const double sort = reporter.ms["SortResult/iterations:5"];
  std::printf("\nimport of 10,000 games / sort of the 20,000-game result:\n");
  for (const char* kind : {"Gamelist", "Pegasus", "Playlist"}) {
    const double ms = reporter.ms[std::string(kind) + "/iterations:5"];
    const double read = reporter.ms[std::string(kind) + "Read/iterations:5"];
    std::printf("  %-9s %8.1f ms  ratio %.2f  (of which reading %.1f ms)\n", kind, ms, sort > 0 ? ms / sort : 0.0,
                read);
  }
  return 0;
}
