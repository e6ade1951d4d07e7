#include "maintenance/Table.h"

#include "store/GamesDatabase.h"

namespace vantor::maintenance {

Expected<GameTable> readTable() {
  GameTable games;
  if (Status read = gamesdb::readAllGames(gamesdb::kFile, games); !read) return read.error();
  return games;
}

}  // namespace vantor::maintenance
