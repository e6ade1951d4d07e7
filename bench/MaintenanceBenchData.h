#pragma once
// Databases of 1,000 to 100,000 games for the maintenance benchmarks, in a
// data directory of their own. Every run starts from the same file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>
#include <string>

#include "ini/DataDirectory.h"
#include "ini/IniDocument.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "store/GamesDatabase.h"

namespace vantor::benchdata {

class Databases {
 public:
  Databases() {
    std::string t = (std::filesystem::temp_directory_path() / "vantor-maint-bench-XXXXXX").string();
    if (!mkdtemp(t.data())) std::abort();
    dir_ = t;
    datadir::set(dir_);
  }
  ~Databases() { std::filesystem::remove_all(dir_); }

  // The games in an order far from sorted (or sorted), as file bytes.
  const std::string& bytes(int n, bool sorted) {
    std::string& b = (sorted ? sorted_ : unsorted_)[n];
    if (b.empty()) {
      std::vector<Gamerec> games;
      games.reserve(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) games.push_back(game(sorted ? i : static_cast<int>((int64_t{i} * 7919) % n)));
      b = gamesdb::buildDatabaseText(games);
    }
    return b;
  }

  // Puts the database back as it was before the measured run.
  void reset(int n, bool sorted) {
    const std::string path = datadir::resolve(gamesdb::kFile);
    if (!safefile::replace(path, bytes(n, sorted))) std::abort();
    inistore::forget(path);
  }

  static std::string name(int i) {
    std::string digits = std::to_string(i);
    return "Game " + std::string(6 - digits.size(), '0') + digits;
  }

  static Gamerec game(int i) {
    Gamerec g;
    g.Section = g.Gamename = name(i);
    g.Format = i % 10 == 0 ? "Arcade" : "SNES";
    g.ArcadeType = g.Format == "Arcade" ? "MAME" : "";
    g.Filename = "/home/player/roms/" + g.Gamename + ".smc";
    g.PicT = "/home/player/pictures/" + g.Gamename + " title.png";
    g.PicU = "/home/player/pictures/" + g.Gamename + " in game.png";
    g.Music = "/home/player/music/" + g.Gamename + ".mp3";
    g.Gamedesc = "A game of the collection, with a description of a typical length";
    g.Map = "Empty";
    g.Walkthrough = "/home/player/docs/" + g.Gamename + ".txt";
    return g;
  }

 private:
  std::string dir_;
  std::map<int, std::string> sorted_, unsorted_;
};

inline Databases& databases() {
  static Databases d;
  return d;
}

// The reference: reading, parsing and writing the database once.
inline void readParseWrite() {
  const std::string path = datadir::resolve(gamesdb::kFile);
  Expected<std::string> bytes = safefile::readWhole(path);
  if (!bytes) std::abort();
  IniDocument doc = IniDocument::parse(std::move(*bytes));
  if (!safefile::replace(path, doc.text())) std::abort();
}

// Prints, after the runs, each measured operation as a ratio to
// ReadParseWrite of the same size.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      const std::string name = r.benchmark_name();  // "<Name>/<size>/min_time:..."
      const size_t slash = name.find('/');
      if (slash == std::string::npos || r.error_occurred) continue;
      const int size = std::atoi(name.c_str() + slash + 1);
      ms_[name.substr(0, slash)][size] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios(const std::vector<std::string>& names, double goal) const {
    auto floor = ms_.find("ReadParseWrite");
    if (floor == ms_.end()) return;
    std::printf("\n%-8s", "games");
    for (const auto& n : names) std::printf(" %14s", n.c_str());
    std::printf("\n");
    for (const auto& [size, base] : floor->second) {
      std::printf("%-8d", size);
      for (const auto& n : names) {
        auto it = ms_.find(n);
        auto at = it == ms_.end() ? nullptr : &it->second;
        if (at && at->count(size)) std::printf(" %14.2f", at->at(size) / base);
        else std::printf(" %14s", "-");
      }
      std::printf("\n");
    }
    std::printf("as ratios to reading, parsing and writing the database once; goal at 100,000 games: <= %g\n", goal);
  }

 private:
  std::map<std::string, std::map<int, double>> ms_;
};

}  // namespace vantor::benchdata
