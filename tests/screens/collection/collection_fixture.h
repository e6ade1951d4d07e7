#pragma once
// The collection files of the tests: a small tree of EmulationStation,
// Pegasus and RetroArch files (fixtures/), copied into a fresh folder.
// Playlists hold absolute paths, so "@ROOT@" in them becomes that folder.
#include <QByteArray>
#include <QString>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vantor::test {

inline std::filesystem::path collectionFixtures() {
  return std::filesystem::path(qgetenv("VANTOR_SOURCE_DIR").toStdString()) / "tests/screens/collection/fixtures";
}

// Copies the fixture tree to `root`.
inline void copyCollectionFixtures(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const fs::path from = collectionFixtures();
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path to = root / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(to);
      continue;
    }
    fs::create_directories(to.parent_path());
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string text = bytes.str();
    if (entry.path().extension() == ".lpl")
      for (size_t at; (at = text.find("@ROOT@")) != std::string::npos;) text.replace(at, 6, root.string());
    std::ofstream(to, std::ios::binary) << text;
  }
}

inline QString qpath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

}  // namespace vantor::test
