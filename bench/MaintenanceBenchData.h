#pragma once
// Databases of 1,000 to 100,000 games for the maintenance benchmarks, in a
// data directory of their own. Every run starts from the same file.
#include <cstdlib>
#include <filesystem>
#include <map>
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
      b = gamesdb::buildDatabase(games).text();
    }
    return b;
  }

  // Puts the database back as it was before the measured run.
  void reset(int n, bool sorted) {
    const std::string path = datadir::resolve(gamesdb::kFile);
    std::string error;
    if (!safefile::replace(path, bytes(n, sorted), error)) std::abort();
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
  std::string bytes, error;
  if (!safefile::readWhole(path, bytes, error)) std::abort();
  IniDocument doc = IniDocument::parse(std::move(bytes));
  if (!safefile::replace(path, doc.text(), error)) std::abort();
}

}  // namespace vantor::benchdata
