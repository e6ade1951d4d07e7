#pragma once
// The last-known-good history of the games database: before every whole
// rewrite the database as it was is kept in the "backups" folder of the data
// directory. A hard link to the old file costs nothing, since every write
// replaces the database by a new file; where a link cannot be made the file
// is copied. The newest ten are kept.
//
// A copy is named "vtrgames-n<number>-<UTC time>-<change>-<games>.ini": the
// number counts up from the highest number in the folder, so the names keep
// the order in which the copies were made whatever the clock did (a change
// of time zone, the end of summer time, a clock set back), and the name says
// what the copy was kept for and how many games it holds. Copies named by
// earlier versions, "vtrgames-YYYYMMDD-HHMMSS-mmm.ini" (local time), are
// still read, as older than every numbered one.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "common/Error.h"

namespace vantor::backups {

inline constexpr const char* kFolder = "backups";
inline constexpr int kKept = 10;

// What a copy was kept before. `Unknown` for copies named by earlier versions.
enum class Change { Unknown, Sort, Delete, Import, Restore, Rebuild };

// Keeps `database` (a path) as the newest dated copy, before a rewrite of
// the kind `change`; `games` is the number of games it holds. Returns the
// copy's path, or why it could not be kept ("the copy of the database could
// not be kept in backups/: Permission denied"), in which case the rewrite
// must not go ahead. Nothing is pruned here: see pruneDatedCopies.
Expected<std::string> keepDatedCopy(const std::string& database, Change change, int64_t games);

// Removes a copy kept for a rewrite that then did not happen.
void dropDatedCopy(const std::string& copy);

// Removes the oldest copies beyond the newest ten, never `justMade`.
void pruneDatedCopies(const std::string& database, const std::string& justMade = {});

struct Copy {
  std::string path;
  Change change = Change::Unknown;
  int64_t games = -1;   // -1 when the name does not say
  std::time_t made = 0;  // when the copy was made (seconds since 1970, UTC)
};
// The dated copies in the data directory, newest first.
std::vector<Copy> datedCopies();

// The word a copy's name keeps for `change` ("sort", "delete", ...).
const char* changeWord(Change change);

}  // namespace vantor::backups
