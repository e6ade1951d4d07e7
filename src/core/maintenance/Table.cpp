#include "maintenance/Table.h"

#include "store/GamesDatabase.h"

namespace vantor::maintenance {

bool readTable(GameTable& games, std::string& error) { return gamesdb::readAllGames(gamesdb::kFile, games, error); }

}  // namespace vantor::maintenance
