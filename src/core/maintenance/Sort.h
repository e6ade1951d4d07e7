#pragma once
// The sort: reads every game of "vtrgames.ini", puts them in alphabetical
// order of their names (names/NameOrder.h: case and accents count only after
// the letters, equal names keep their order),
// numbers them again from 1 and swaps the result in through "vtrtemp.ini",
// which stays behind as a copy of the sorted database (the Options dialog's
// Backup restores it).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/Maintenance.h"
#include "store/GameTable.h"

namespace vantor::maintenance {

inline constexpr const char* kSortCaption = "Sort Results";
inline constexpr const char* kSorting = "Sorting... Please wait";
inline constexpr const char* kSortFinished =
    "Finished, please wait a couple of seconds for the file to be written before continuing";
inline constexpr const char* kDatabaseDeleted = "Games INI File deleted - this is normal, dont panic";
inline constexpr const char* kDatabaseRestored = "Games INI File restored from temp";
inline constexpr const char* kSortFailed = "The games could not be sorted: ";
// kSortFailed with the reason; a reason that says the database was not
// changed has that said once.
std::string sortFailedMessage(const std::string& reason);

// Compares two names in the order of names::NameCollator: <0, 0 or >0.
int compareNames(std::string_view a, std::string_view b);

// Orders games by their section names as compareNames does; games whose
// names compare equal keep their order.
void orderGames(std::vector<GameView>& games);

// The log lines of one game: "Reading: <name> from number <k>" (or
// "Written - <name> to number <k>"), then its format, file, pictures, music
// and, for arcade games, the arcade type.
void logRead(const GameView& game, int64_t k, Progress& progress);
void logWritten(const GameView& game, int64_t k, Progress& progress);

// The whole sort of the database. It runs to its end once started (it does
// not ask to be cancelled). On failure the database is as it was and the
// error says why.
Status sortDatabase(Progress& progress);

}  // namespace vantor::maintenance
