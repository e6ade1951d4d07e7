#pragma once
// Deleting a game: the search reads the whole database, logs each game and
// finds the chosen name (letter case ignored, the last match wins); after the
// user has confirmed, the rewrite writes every other game, in order and
// numbered again from 1, through "vtrdeleted.ini" and swaps it in.
#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/Maintenance.h"
#include "store/GameTable.h"

namespace vantor::maintenance {

inline constexpr const char* kDeleteCaption = "Delete a game...";
inline constexpr const char* kDeleteHeading = "Deleting A Game. . .";
inline constexpr const char* kDeleteWarning =
    "CAUTION! Once you delete a game, you will not be able to undo the operation!";
inline constexpr const char* kDeleteInstructions =
    "To delete a game select the game you wish to delete from the list and click the delete button. "
    "Vantor will then search for the game and ask you to confirm before it is removed.";
inline constexpr const char* kConfirmTitle = "CAUTION!";
inline constexpr const char* kConfirmText = "Are you sure you want to delete ";
inline constexpr const char* kGoDelete = "Go to delete procedure";
inline constexpr const char* kDontDelete = "Dont delete";
inline constexpr const char* kNotFound = "ERROR: GAME NOT FOUND!";
inline constexpr const char* kDeleteFailed = "ERROR: The game could not be deleted: ";

struct DeleteSearch {
  GameTable table;  // the games as the search read them, in order
  int64_t found = 0;           // position of the last match, 0 when none
};

// Reads every game, logging "Searching for: <name>", one "Read <name> at
// position no: <k>" line per game and the outcome. Fails only when the
// database cannot be read; a name not found is a search with `found` 0.
Expected<DeleteSearch> searchGame(const std::string& name, Progress& progress);

struct DeleteResult {
  int64_t removed = 0;  // entries dropped
  int64_t written = 0;  // games in the new database
};

// Writes every game whose section name is not exactly `name` and replaces
// the database with the result. The file is checked again under the
// database's lock and read anew when it changed since the search, so nothing
// another program wrote meanwhile is lost. Every entry carrying the
// name is dropped, and the count written is the number of games kept. On
// failure the database is as it was.
Expected<DeleteResult> rewriteWithout(const GameTable& table, const std::string& name, Progress& progress);

}  // namespace vantor::maintenance
