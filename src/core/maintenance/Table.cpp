#include "maintenance/Table.h"

#include "store/GamesDatabase.h"

namespace vantor::maintenance {

Expected<GameTable> readTable() {
  GameTable games;
  std::string error;
  if (!gamesdb::readAllGames(gamesdb::kFile, games, error)) return Error{error};
  return games;
}

}  // namespace vantor::maintenance
