// Sort, add and delete through the core on databases of 1,000, 10,000 and
// 100,000 games, end to end (read, order, write, replace, with the full log
// kept). Each compares with ReadParseWrite of the same size: reading,
// parsing and writing the database once (goal: at most 5 times that).
#include <benchmark/benchmark.h>

#include "MaintenanceBenchData.h"
#include "maintenance/AddGame.h"
#include "maintenance/Delete.h"
#include "maintenance/LineLog.h"
#include "maintenance/Sort.h"

namespace {

using namespace vantor;
using benchdata::databases;

void ReadParseWrite(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  databases().reset(n, false);
  for (auto _ : state) benchdata::readParseWrite();
}

void Sort(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  size_t lines = 0;
  for (auto _ : state) {
    state.PauseTiming();
    databases().reset(n, false);
    state.ResumeTiming();
    maintenance::LineLog log;
    const Status sorted = maintenance::sortDatabase(log);
    if (!sorted) state.SkipWithError(sorted.error().message.c_str());
    lines = log.size();
  }
  state.counters["log_lines"] = static_cast<double>(lines);
}

void Add(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    databases().reset(n, true);
    state.ResumeTiming();
    maintenance::NewGame g{"A new game", "SNES", "Emulator", "/roms/new.smc", "", "", "", "New", "", ""};
    CDS_CIni games(gamesdb::kFile);
    if (!maintenance::checkNewGame(g, games) || !maintenance::addGame(g, games)) state.SkipWithError("add");
    maintenance::LineLog log;
    const Status sorted = maintenance::sortDatabase(log);
    if (!sorted) state.SkipWithError(sorted.error().message.c_str());
  }
}

void Delete(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string target = benchdata::Databases::name(n / 2);
  for (auto _ : state) {
    state.PauseTiming();
    databases().reset(n, true);
    state.ResumeTiming();
    maintenance::LineLog log;
    const Expected<maintenance::DeleteSearch> search = maintenance::searchGame(target, log);
    if (!search || search->found == 0 || !maintenance::rewriteWithout(search->table, target, log))
      state.SkipWithError("delete");
  }
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

BENCHMARK(ReadParseWrite)->Apply(Sizes);
BENCHMARK(Sort)->Apply(Sizes);
BENCHMARK(Add)->Apply(Sizes);
BENCHMARK(Delete)->Apply(Sizes);

}  // namespace

using namespace vantor;

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchdata::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios({"Sort", "Add", "Delete"}, 5);
  benchmark::Shutdown();
  return 0;
}
