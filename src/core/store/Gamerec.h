#pragma once
#include <string>

namespace vantor {

// One game in memory: its section name and one field per key of its section.
// ArcadeType is empty for games whose Format is not "Arcade".
struct Gamerec {
  std::string Section;
  std::string Gamename;
  std::string GameNo;
  std::string Format;
  std::string Filename;
  std::string PicT;
  std::string PicU;
  std::string Music;
  std::string Gamedesc;
  std::string Map;
  std::string Walkthrough;
  std::string ArcadeType;

  bool operator==(const Gamerec&) const = default;
};

}  // namespace vantor
