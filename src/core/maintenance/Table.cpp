#include "maintenance/Table.h"

#include <array>
#include <memory>

#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {
namespace {

constexpr std::array<const char*, 10> kKeys{"Gamename", "Format", "Filename", "PicT",        "PicU",
                                            "Music",    "Gamedesc", "Map",    "Walkthrough", "Arcade Type"};

std::string* field(Gamerec& g, size_t i) {
  std::string* fields[] = {&g.Gamename, &g.Format,   &g.Filename, &g.PicT,        &g.PicU,
                           &g.Music,    &g.Gamedesc, &g.Map,      &g.Walkthrough, &g.ArcadeType};
  return fields[i];
}

bool snapshot(std::shared_ptr<const IniDocument>& doc, int64_t& count, std::string& error) {
  if (inistore::snapshot(datadir::resolve(gamesdb::kFile), doc, error) == inistore::Status::Failed) return false;
  std::string text;
  doc->value(gamesdb::kMain, gamesdb::kCount, text);
  count = gamesdb::toNumber(text);
  return true;
}

}  // namespace

bool readTable(std::vector<Gamerec>& games, std::string& error) {
  std::shared_ptr<const IniDocument> doc;
  int64_t n = 0;
  if (!snapshot(doc, n, error)) return false;
  games.clear();
  games.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  for (int64_t k = 1; k <= n; ++k) {
    Gamerec& g = games.emplace_back();
    doc->value(gamesdb::kMain, std::to_string(k), g.Section);
    std::array<bool, kKeys.size()> seen{};
    doc->forEachEntry(g.Section, [&](std::string_view key, std::string_view value) {
      for (size_t i = 0; i < kKeys.size(); ++i)
        if (!seen[i] && text::equalsNoCase(key, kKeys[i])) {
          seen[i] = true;
          field(g, i)->assign(value);
          break;
        }
    });
    if (g.Format != gamesdb::kArcade) g.ArcadeType.clear();
  }
  return true;
}

bool readNames(std::vector<std::string>& names, std::string& error) {
  std::shared_ptr<const IniDocument> doc;
  int64_t n = 0;
  if (!snapshot(doc, n, error)) return false;
  names.assign(n > 0 ? static_cast<size_t>(n) : 0, std::string());
  for (int64_t k = 1; k <= n; ++k) doc->value(gamesdb::kMain, std::to_string(k), names[static_cast<size_t>(k - 1)]);
  return true;
}

}  // namespace vantor::maintenance
