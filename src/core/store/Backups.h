#pragma once
// The last-known-good history of the games database: before every whole
// rewrite the database as it was is kept in the "backups" folder of the data
// directory as "vtrgames-YYYYMMDD-HHMMSS-mmm.ini" (local time of the
// rewrite). A hard link to the old file costs nothing, since every write
// replaces the database by a new file; where a link cannot be made the file
// is copied. The newest ten are kept.
#include <string>
#include <vector>

namespace vantor::backups {

inline constexpr const char* kFolder = "backups";
inline constexpr int kKept = 10;

// Keeps `database` (a path) as the newest dated copy and removes copies
// beyond the newest ten. False when no copy could be made.
bool keepDatedCopy(const std::string& database);

struct Copy {
  std::string path;
  std::string when;  // "2026-12-13 04:15:00", from the name
};
// The dated copies in the data directory, newest first.
std::vector<Copy> datedCopies();

}  // namespace vantor::backups
