#pragma once
// Importing a whole folder of games at once. Every file under the folder
// whose extension belongs to the chosen format (the format's own entry of
// the add dialog's file filter, and always "zip") becomes a game named after
// the file; pictures and music with the same base name are picked up from
// the picture and music folders. Names already in the database are skipped,
// never overwritten. The new games are added to the database and the whole
// is sorted once, through the same safe replacement as the sort, so a
// cancelled or failed import leaves the database as it was.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Error.h"
#include "common/Progress.h"
#include "store/Gamerec.h"

namespace vantor::importer {

inline constexpr const char* kTitle = "Import Folder";

// Lower-case extensions (without the dot) that a format's games have.
std::vector<std::string> extensionsFor(const std::string& format);

// The game name for a file's base name: underscores become blanks, runs of
// blanks one blank, quotes around the whole name come off; tags like "(USA)"
// or "[!]" stay, since they tell versions apart.
std::string tidyName(std::string_view baseName);

struct Request {
  std::string folder;
  std::string format;
  std::string arcadeType;   // for "Arcade"
  std::string picturesDir;  // "" or "Empty" for none
  std::string musicDir;
};

struct Summary {
  int64_t added = 0;
  int64_t duplicates = 0;
  int64_t unreadable = 0;
  bool cancelled = false;
};

// The games an import would add, in file order; duplicates and unreadable
// files are counted in `summary`. Progress: the files looked at so far with
// the current game's name, and a last report of all of them with no name
// once the looking is done. When `progress` asks to stop, nothing is planned
// and `summary.cancelled` is set.
std::vector<Gamerec> planImport(const Request& request, const std::vector<std::string>& existingNames,
                                Summary& summary, Progress& progress);

// The whole import into "vtrgames.ini", reporting as planImport does. A
// cancelled import adds nothing and is no failure. On failure the database
// is unchanged.
Expected<Summary> importFolder(const Request& request, Progress& progress = Progress::none());

// Adds `games` to "vtrgames.ini" and sorts the whole once, through the
// sort's safe replacement: the ending of every import (a folder, another
// front-end's collection). The database is read afresh; a name it holds
// already (letter case and surrounding blanks aside) is not overwritten but
// counted in `duplicates`. `progress`, asked once before anything is
// written, can still call the import off: then nothing is written and
// `cancelled` is set. On failure the database is unchanged.
struct Added {
  int64_t added = 0;
  int64_t duplicates = 0;
  bool cancelled = false;
};
Expected<Added> addGamesSorted(const std::vector<Gamerec>& games, Progress& progress = Progress::none());

// "Added: 3 games ..." for the summary message.
std::string summaryText(const Summary& summary);

}  // namespace vantor::importer
