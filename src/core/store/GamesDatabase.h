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

#include "common/Error.h"
#include "ini/CDS_CIni.h"
#include "ini/IniDocument.h"
#include "store/Backups.h"
#include "store/GameTable.h"
#include "store/Gamerec.h"

namespace vantor::gamesdb {

inline constexpr const char* kFile = "vtrgames.ini";
inline constexpr const char* kSortScratch = "vtrtemp.ini";
inline constexpr const char* kDeleteScratch = "vtrdeleted.ini";
inline constexpr const char* kMain = "main";
inline constexpr const char* kCount = "LG no";
inline constexpr const char* kArcade = "Arcade";
// How a refused rewrite of the database begins its reason.
inline constexpr const char* kNotChanged = "The games database was not changed: ";
// How the user repairs a damaged games list, said wherever a write is refused.
inline constexpr const char* kRepairHint =
    "To repair it, restart Vantor and accept its offer to rebuild the games list from the games in the file, "
    "or bring back an earlier copy with Options, Backup.";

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
Status readAllGames(const std::string& file, GameTable& games);
Status readAllGames(const std::string& file, std::vector<Gamerec>& games);

// The add dialog's write: "LG no" + 1, the new [main] entry, then the game's
// section with "Gamename", "Game No", ... in that order. The count is read
// and written under the file's lock, so two programs adding at once both
// keep their game. Refused, writing nothing, when the games list is damaged
// (the count is not a number, or the entry after it is taken already).
bool appendGame(CDS_CIni& db, const Gamerec& game);

// A whole database with games 1..N in the given order, as the rewrites write
// it (UTF-8). A game read from the file keeps its section's lines as they
// stand, with its new "Game no"; an "Arcade Type" stays only for "Arcade"
// games. Games without a name (a count beyond the listed entries) are not
// written.
std::string buildDatabaseText(const std::vector<GameView>& games);
// The same text handed to `sink` in pieces of about a megabyte, each ending
// at a line's end, so it is never held whole. False when `sink` refused a piece.
bool writeDatabaseText(const std::vector<GameView>& games, const std::function<bool(std::string_view)>& sink);
std::string buildDatabaseText(const std::vector<Gamerec>& games);

// Game sections are every section but [main], a nameless one, a repeated one
// (never read) and one holding "LG no" (a damaged copy of the list).
bool isGameSection(const IniDocument& doc, size_t sectionNo);
// isGameSection of every section (element i for section i), at a fraction
// of the cost of asking section by section.
std::vector<char> gameSectionFlags(const IniDocument& doc);

// What a whole rewrite writes: the games in their new order, and the
// sections the user chose to delete.
struct Rewrite {
  std::vector<GameView> games;
  std::vector<std::string> deleted;
};
// The check before every whole rewrite: every game section of `doc` must be
// written or deleted by the user. Otherwise an error that says what is wrong
// and how to repair it.
Status checkNothingDropped(const IniDocument& doc, const Rewrite& rewrite);

// Step hook for the replacement, so each step can be reported as it happens.
enum class RewriteStep { ScratchWritten, DatabaseReplaced };

// A whole rewrite of the database, as one read-modify-write under the
// database's lock: `plan` gets the games as the file holds them now and
// fills what to write, or returns an error to write nothing. After the check
// above, the result goes to `scratchFile` (which stays as a copy of the new
// database), the old database is kept as a dated copy in the backups folder,
// and the new one replaces it, in the file's own encoding. On failure the
// database is as it was and the error says why. When the old database
// cannot be kept (the backups folder cannot be written), nothing is written.
// `change` names the rewrite in the dated copy's name.
// `known`: a table read earlier (the delete's search); when the file is
// still exactly what it was read from, it stands in for reading it again.
using RewritePlan = std::function<Status(GameTable& current, Rewrite& out)>;
Status rewriteDatabase(const std::string& scratchFile, const RewritePlan& plan,
                       const std::function<void(RewriteStep)>& onStep = {}, const GameTable* known = nullptr,
                       backups::Change change = backups::Change::Unknown);

// A rewrite with exactly `games`, in this order.
Status replaceDatabase(const std::vector<GameView>& games, const std::string& scratchFile,
                       const std::function<void(RewriteStep)>& onStep = {},
                       backups::Change change = backups::Change::Unknown);
Status replaceDatabase(const std::vector<Gamerec>& games, const std::string& scratchFile,
                       const std::function<void(RewriteStep)>& onStep = {},
                       backups::Change change = backups::Change::Unknown);

// Replaces the database with `bytes` (the Options dialog's Backup), under
// the database's lock and after keeping the old one as a dated copy; not
// at all when that copy cannot be kept.
Status restoreDatabase(const std::string& bytes);

// The other data files whose temporary files the start-up may clean up.
std::vector<std::string> dataFileNames();

}  // namespace vantor::gamesdb
