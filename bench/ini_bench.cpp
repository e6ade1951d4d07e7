// The INI engine on synthetic games databases of 1,000, 10,000 and 100,000
// games (12 keys each). Each measurement is printed as a ratio to its floor:
//   ReadMainKeys  / ParseOnce          reading [main] 1..N one value at a time
//   WriteValue    / WriteBytes         one value written into the database
//   Rewrite       / (ParseOnce + WriteBytes)  all games read and written back
// and the memory held for the parsed 100,000-game database.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "BenchReporter.h"
#include "ini/CDS_CIni.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "store/GamesDatabase.h"

namespace {

std::string benchDir() {
  static const std::string dir = [] {
    std::string t = (std::filesystem::temp_directory_path() / "vantor-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    vantor::datadir::set(t);
    return t;
  }();
  return dir;
}

std::string databaseText(int64_t n) {
  std::vector<vantor::Gamerec> games;
  games.reserve(n);
  for (int64_t i = 1; i <= n; ++i) {
    vantor::Gamerec g;
    g.Section = g.Gamename = "Game number " + std::to_string(i) + " (USA)";
    g.Format = "SNES";
    g.Filename = "/home/player/roms/snes/Game number " + std::to_string(i) + " (USA).smc";
    g.PicT = "/home/player/pictures/title " + std::to_string(i) + ".png";
    g.PicU = "/home/player/pictures/ingame " + std::to_string(i) + ".png";
    g.Music = "Empty";
    g.Gamedesc = "A game of the collection, number " + std::to_string(i);
    g.Map = "Empty";
    g.Walkthrough = "Empty";
    games.push_back(std::move(g));
  }
  return vantor::gamesdb::buildDatabaseText(games);
}

// The database of n games as a file, written once per size.
const std::string& databaseFile(int64_t n) {
  static std::map<int64_t, std::string> files;
  auto& path = files[n];
  if (path.empty()) {
    path = benchDir() + "/db" + std::to_string(n) + ".ini";
    std::ofstream(path, std::ios::binary) << databaseText(n);
  }
  return path;
}

void copyTo(const std::string& from, const std::string& to) {
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

void ParseOnce(benchmark::State& state) {
  const std::string& path = databaseFile(state.range(0));
  for (auto _ : state) {
    vantor::Expected<std::string> bytes = vantor::safefile::readWhole(path);
    auto doc = vantor::IniDocument::parse(bytes ? std::move(*bytes) : std::string());
    benchmark::DoNotOptimize(doc.lineCount());
  }
}

void ReadMainKeys(benchmark::State& state) {
  const int64_t n = state.range(0);
  // Under a bare name in the data directory, as the program names its files.
  const std::string path = benchDir() + "/read.ini";
  copyTo(databaseFile(n), path);
  for (auto _ : state) {
    vantor::inistore::forget(path);  // start from the file, as after a change
    vantor::CDS_CIni ini("read.ini");
    std::string v;
    for (int64_t k = 1; k <= n; ++k) ini.ReadValue("main", std::to_string(k), v);
    benchmark::DoNotOptimize(v);
  }
}

void WriteBytes(benchmark::State& state) {
  const std::string& path = databaseFile(state.range(0));
  vantor::Expected<std::string> read = vantor::safefile::readWhole(path);
  const std::string bytes = read ? std::move(*read) : std::string();
  const std::string out = benchDir() + "/plain.ini";
  for (auto _ : state) {
    int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t done = 0;
    while (done < bytes.size()) done += static_cast<size_t>(::write(fd, bytes.data() + done, bytes.size() - done));
    ::fsync(fd);
    ::close(fd);
  }
}

void WriteValue(benchmark::State& state) {
  const std::string target = benchDir() + "/write.ini";
  copyTo(databaseFile(state.range(0)), target);
  vantor::CDS_CIni ini("write.ini");
  std::string v;
  ini.ReadValue("main", "1", v);  // parsed once, as in a running program
  int64_t i = 0;
  for (auto _ : state) ini.WriteValue("main", "LG no", std::to_string(++i));
}

void Rewrite(benchmark::State& state) {
  const int64_t n = state.range(0);
  const std::string db = vantor::datadir::resolve(vantor::gamesdb::kFile);
  for (auto _ : state) {
    state.PauseTiming();
    copyTo(databaseFile(n), db);
    vantor::inistore::forget(db);
    state.ResumeTiming();
    std::vector<vantor::Gamerec> games;
    (void)vantor::gamesdb::readAllGames(vantor::gamesdb::kFile, games);
    (void)vantor::gamesdb::replaceDatabase(games, vantor::gamesdb::kSortScratch);
  }
}

const std::vector<int64_t> kSizes{1000, 10000, 100000};

void registerAll() {
  for (int64_t n : kSizes) {
    const auto iters = n >= 100000 ? 3 : 10;
    benchmark::RegisterBenchmark("ParseOnce", ParseOnce)->Arg(n)->Iterations(iters)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadMainKeys", ReadMainKeys)->Arg(n)->Iterations(iters)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WriteBytes", WriteBytes)->Arg(n)->Iterations(iters)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WriteValue", WriteValue)->Arg(n)->Iterations(iters)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Rewrite", Rewrite)->Arg(n)->Iterations(iters)->Unit(benchmark::kMillisecond);
  }
}

// Bytes in use on the heap (freed memory the allocator keeps does not count).
double heapBytes() { return static_cast<double>(mallinfo2().uordblks) + static_cast<double>(mallinfo2().hblkhd); }

void memoryOf100k() {
  const std::string& path = databaseFile(100000);
  const auto fileSize = std::filesystem::file_size(path);
  vantor::inistore::forget(path);
  const double before = heapBytes();
  vantor::CDS_CIni ini(path);
  std::string v;
  ini.ReadValue("main", "100000", v);  // parses and indexes the file and [main]
  ini.ReadValue(v, "Gamename", v);
  const double held = heapBytes() - before;
  std::printf("memory: 100,000-game database of %.1f MB holds %.1f MB (%.2f x its size; goal <= 4)\n",
              fileSize / 1e6, held / 1e6, held / static_cast<double>(fileSize));
}

}  // namespace

int main(int argc, char** argv) {
  memoryOf100k();
  registerAll();
  benchmark::Initialize(&argc, argv);
  vantor::bench::TimesByName reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\n%-8s %14s %14s %14s\n", "games", "read/parse", "write/floor", "rewrite/floor");
  for (int64_t n : kSizes) {
    auto at = [&](const char* name) { return reporter.ms[std::string(name) + "/" + std::to_string(n) + "/iterations:" + std::to_string(n >= 100000 ? 3 : 10)]; };
    const double parse = at("ParseOnce"), write = at("WriteBytes");
    std::printf("%-8lld %14.2f %14.2f %14.2f\n", static_cast<long long>(n), at("ReadMainKeys") / parse,
                at("WriteValue") / write, at("Rewrite") / (parse + write));
  }
  std::printf("goals at 100,000 games: read <= 3, write <= 3, rewrite <= 5\n");
  std::filesystem::remove_all(benchDir());
  return 0;
}
