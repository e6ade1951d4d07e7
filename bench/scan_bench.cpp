// The disk scan over generated folder trees, and the Run Game planning.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "emulators/Scan.h"
#include "launch/Dispatch.h"

namespace fs = std::filesystem;
using namespace vantor;

namespace {

// `folders` folders of 8 files each, two levels deep, one of them holding
// the program searched for.
class TreeOnDisk {
 public:
  explicit TreeOnDisk(int folders) {
    std::string tmpl = (fs::temp_directory_path() / "vantor-scan-bench-XXXXXX").string();
    root_ = mkdtemp(tmpl.data());
    for (int i = 0; i < folders; ++i) {
      const fs::path dir = fs::path(root_) / ("group" + std::to_string(i / 100)) / ("folder" + std::to_string(i));
      fs::create_directories(dir);
      for (int f = 0; f < 8; ++f) std::ofstream(dir / ("file" + std::to_string(f) + ".dat")) << "data";
      if (i == folders / 2) std::ofstream(dir / "mame") << "program";
    }
  }
  ~TreeOnDisk() { fs::remove_all(root_); }
  const std::string& root() const { return root_; }

 private:
  std::string root_;
};

void BM_FindFiles(benchmark::State& state) {
  TreeOnDisk tree(static_cast<int>(state.range(0)));
  uint64_t found = 0;
  for (auto _ : state) {
    const emulators::scan::Result r = emulators::scan::findFiles(tree.root(), "mame.exe");
    found = r.fileCount;
    benchmark::DoNotOptimize(r);
  }
  state.counters["matches"] = static_cast<double>(found);
  state.counters["folders/s"] =
      benchmark::Counter(static_cast<double>(state.range(0)) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FindFiles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlanLaunch(benchmark::State& state) {
  const launch::SettingReader setting = [](const std::string&, const std::string&) {
    return std::string("/opt/emulators/nebula");
  };
  const launch::ArcadeTypeReader type = [] { return std::string("Nebula"); };
  for (auto _ : state) {
    launch::LaunchPlan p = launch::planLaunch("Arcade", "/roms/neogeo/Metal Slug 2.zip", type, setting);
    benchmark::DoNotOptimize(p);
  }
}
BENCHMARK(BM_PlanLaunch);

}  // namespace

BENCHMARK_MAIN();
