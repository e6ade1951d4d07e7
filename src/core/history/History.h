#pragma once
// Play history and favourites: keys of our own in each game's section of the
// games database, and the views of the game list built from them.
//
// "Run Game" records a run (recordRun: "Last Played" and "Play Count" in one
// locked write); the star toggles "Favourite". The views (applyView) reorder
// or filter a copy of the list; the file's own order is never touched. The
// whole rewrites (sort, delete, import) keep these keys because they keep
// every line of a game's section.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "common/Error.h"
#include "ini/CDS_CIni.h"

namespace vantor::history {

inline constexpr const char* kLastPlayed = "Last Played";  // local time, "2026-12-13T05:40:00"
inline constexpr const char* kPlayCount = "Play Count";    // decimal
inline constexpr const char* kFavourite = "Favourite";     // "1" or "0"

// The chosen view is remembered in vantor.ini as settings::kGameListView.

// A date-time as "Last Played" holds it (ISO 8601, local time, no zone), so
// that text order is time order.
std::string isoTimestamp(std::time_t when);

// The count after one more run: a missing, damaged or negative count starts
// again at 1; a count at the top of the range stays there.
std::string nextPlayCount(const std::string& current);
// "Play Count" as a number for ordering; 0 when missing or damaged.
int64_t playCount(const std::string& value);
bool isFavourite(const std::string& value);

// Records one run of the game in `section`: "Last Played" = `now` and
// "Play Count" + 1, read and written under the file's lock as one write.
// Refused, writing nothing, when the section is not in the file (a game
// removed meanwhile) — a new stray section would not be a listed game.
Status recordRun(CDS_CIni& games, const std::string& section, const std::string& now);

// Turns the game's "Favourite" over under the file's lock; gives the new
// state. Refused like recordRun for a section that is not there.
Expected<bool> toggleFavourite(CDS_CIni& games, const std::string& section);

// ---- Views of the game list ----

enum class View { All, Favourites, LastPlayed, MostPlayed, Name };

struct ViewChoice {
  View view;
  const char* key;    // the value kept in vantor.ini
  const char* label;  // what the view box shows
};
// Every view, in the order the view box lists them ("All" first).
const std::vector<ViewChoice>& viewChoices();
// The view a remembered value names; All for anything unknown.
View viewFromKey(const std::string& key);
const char* viewKey(View view);

// One game of the list with what the views need.
struct ListedGame {
  std::string name;        // its [main] entry, as the list shows it
  int64_t position = 0;    // its key in [main]
  std::string lastPlayed;  // "" when never played
  int64_t plays = 0;
  bool favourite = false;
};

// The games 1..LG no of the database as the list shows them (a missing
// entry repeats the previous name, as the list always did), with their
// history, from one read of the file.
std::vector<ListedGame> listedGames(CDS_CIni& games);

// The list as `view` shows it:
//   All         the file's order;
//   Favourites  favourites only, in the file's order;
//   LastPlayed  latest run first, never-played games after, in the file's order;
//   MostPlayed  most runs first, ties in the file's order;
//   Name        by name, letter case ignored, ties in the file's order.
std::vector<ListedGame> applyView(std::vector<ListedGame> games, View view);

}  // namespace vantor::history
