#pragma once
// Small databases for the maintenance tests, written straight into a fresh
// data directory.
#include <string>
#include <vector>

#include "ini/CDS_CIni.h"
#include "store/GamesDatabase.h"
#include "support/TempDataDir.h"

namespace vantor::test {

inline Gamerec game(const std::string& name, const std::string& format = "SNES") {
  Gamerec g;
  g.Section = g.Gamename = name;
  g.Format = format;
  g.Filename = "/roms/" + name + ".smc";
  g.PicT = "/pics/" + name + "-t.png";
  g.PicU = "/pics/" + name + "-u.png";
  g.Music = "/music/" + name + ".mp3";
  g.Gamedesc = "About " + name;
  g.Map = "/maps/" + name + ".png";
  g.Walkthrough = "/docs/" + name + ".txt";
  if (format == gamesdb::kArcade) g.ArcadeType = "MAME";
  return g;
}

inline std::vector<Gamerec> games(const std::vector<std::string>& names) {
  std::vector<Gamerec> out;
  for (const auto& n : names) out.push_back(game(n));
  return out;
}

inline void writeDatabase(const TempDataDir& dir, const std::vector<Gamerec>& list) {
  dir.write(gamesdb::kFile, gamesdb::buildDatabaseText(list));
}

inline std::string value(const std::string& section, const std::string& key,
                         const std::string& file = gamesdb::kFile) {
  CDS_CIni ini(file);
  std::string v = "<missing>";
  ini.ReadValue(section, key, v);
  return v;
}

// [main] 1..LG no of a database file.
inline std::vector<std::string> mainList(const std::string& file = gamesdb::kFile) {
  CDS_CIni ini(file);
  std::vector<std::string> out;
  const int64_t n = gamesdb::readCount(ini);
  for (int64_t k = 1; k <= n; ++k) {
    std::string v;
    ini.ReadValue(gamesdb::kMain, std::to_string(k), v);
    out.push_back(v);
  }
  return out;
}

}  // namespace vantor::test
