#pragma once
// The start-up check of the games list: [main] of "vtrgames.ini" must be
// there, hold a count that is a number, and name exactly the game sections
// the file holds (a damaged list would make every rewrite write fewer games,
// which the rewrites refuse). When it does not, the user is
// told what is wrong and offered a rebuild of the list from the game
// sections, in the order they stand in the file; the sections stay as they are.
#include <cstdint>
#include <string>

#include "common/Error.h"

namespace vantor::gamesdb {

enum class ListState { Ok, Unreadable, MainMissing, CountDamaged, Disagrees };

struct ListCheck {
  ListState state = ListState::Ok;
  int64_t games = 0;    // game sections in the file
  std::string problem;  // what is wrong, for the user
};

ListCheck checkGamesList();

// The notice for a check that is not Ok; for a list that can be rebuilt it
// ends in the question whether to rebuild it.
std::string listNotice(const ListCheck& check);
bool canRebuild(const ListCheck& check);
inline constexpr const char* kListLeftAlone =
    "The games list was left as it is. Until it is repaired, Vantor refuses to sort, delete or import, so that "
    "no game is lost.";
std::string rebuiltNotice(int64_t games);

// Writes [main] anew: "LG no" = the number of game sections, and entries 1..N
// naming them in file order. The old file is kept as a dated copy first.
// The number of games the list names now, or why it was not rebuilt.
Expected<int64_t> rebuildGamesList();

}  // namespace vantor::gamesdb
