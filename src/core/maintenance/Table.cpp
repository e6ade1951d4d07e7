#include "maintenance/Table.h"

#include <memory>

#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "store/GamesDatabase.h"

namespace vantor::maintenance {
namespace {

bool snapshot(std::shared_ptr<const IniDocument>& doc, int64_t& count, std::string& error) {
  if (inistore::snapshot(datadir::resolve(gamesdb::kFile), doc, error) == inistore::Status::Failed) return false;
  std::string text;
  doc->value(gamesdb::kMain, gamesdb::kCount, text);
  count = gamesdb::listBound(gamesdb::toNumber(text), *doc);
  return true;
}

}  // namespace

bool readTable(GameTable& games, std::string& error) { return gamesdb::readAllGames(gamesdb::kFile, games, error); }

bool readTable(std::vector<Gamerec>& games, std::string& error) {
  return gamesdb::readAllGames(gamesdb::kFile, games, error);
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
