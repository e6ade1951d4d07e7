#pragma once
// The games database "vtrgames.ini": [main] holds "LG no" (the number of
// games) and the keys "1".."N" naming each game's section; each game section
// holds the game's values. Appending writes key by key; the sort and the
// delete rebuild the whole file in memory, write it to their scratch file and
// then replace the database with it safely, so at every moment the database
// on disk is either the whole old file or the whole new one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ini/CDS_CIni.h"
#include "ini/IniDocument.h"
#include "store/GameTable.h"
#include "store/Gamerec.h"

namespace vantor::gamesdb {

inline constexpr const char* kFile = "vtrgames.ini";
inline constexpr const char* kSortScratch = "vtrtemp.ini";
inline constexpr const char* kDeleteScratch = "vtrdeleted.ini";
inline constexpr const char* kMain = "main";
inline constexpr const char* kCount = "LG no";
inline constexpr const char* kArcade = "Arcade";

// "LG no" as a number; 0 when missing or not a number.
int64_t readCount(CDS_CIni& db);
int64_t toNumber(const std::string& text);
// How far a walk over [main] 1..count needs to go: a damaged "LG no" far
// beyond what the file could list is held to the file's line count plus one,
// so reading the list neither hangs nor allocates for numbers no entry holds.
int64_t listBound(int64_t count, const IniDocument& doc);

// All games 1..LG no of the database file (one parse of the file), read the
// way the rewrites do: a missing or empty key gives an empty field, and
// "Arcade Type" is read only for Format "Arcade".
bool readAllGames(const std::string& file, GameTable& games, std::string& error);
bool readAllGames(const std::string& file, std::vector<Gamerec>& games, std::string& error);

// The add dialog's write: "LG no" + 1, the new [main] entry, then the game's
// section with "Gamename", "Game No", ... in that order.
bool appendGame(CDS_CIni& db, const Gamerec& game);

// A whole database with games 1..N in the given order, as the rewrites write it.
std::string buildDatabaseText(const std::vector<GameView>& games);
std::string buildDatabaseText(const std::vector<Gamerec>& games);

// Step hook for the replacement, so each step can be reported as it happens.
enum class RewriteStep { ScratchWritten, DatabaseReplaced };

// Writes `games` to `scratchFile` and replaces the database with it. The
// scratch file stays as a copy of the new database.
bool replaceDatabase(const std::vector<GameView>& games, const std::string& scratchFile, std::string& error,
                     const std::function<void(RewriteStep)>& onStep = {});
bool replaceDatabase(const std::vector<Gamerec>& games, const std::string& scratchFile, std::string& error,
                     const std::function<void(RewriteStep)>& onStep = {});

}  // namespace vantor::gamesdb
