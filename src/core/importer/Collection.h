#pragma once
// Bringing over a collection that another front-end describes. How the
// pieces fit:
//
//   readers (src/collection, Qt)  EmulationStation "gamelist.xml", Pegasus
//                                 "metadata.pegasus.txt" and RetroArch ".lpl"
//                                 files become ForeignGames, paths made
//                                 absolute; a faulty file becomes a
//                                 FileProblem and gives no games
//   checkFiles                    which game files and pictures exist
//   formatFor / unknownSystems    our format for each game, from the names its
//                                 file gives for its system; the systems no
//                                 name maps are asked of the user, once each
//   planCollection                what becomes of each game: added, or skipped
//                                 with its reason (a name already taken, a
//                                 missing file, a system nobody chose)
//   recordsToAdd                  the games to add, which go to the database
//                                 through the folder import's one sorted
//                                 rewrite (importer::addGamesSorted)
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "importer/Import.h"
#include "store/Gamerec.h"

namespace vantor::collection {

inline constexpr const char* kTitle = "Import Collection";

// One game as another front-end's file describes it.
struct ForeignGame {
  std::string source;  // the file that describes it
  int64_t line = 0;    // where its entry starts there (0: not known)
  // The system as the file names it (a collection's name, a playlist's
  // database name, the system folder's name); the user is asked by it.
  std::string system;
  // Further names that may tell the system, most telling first: a short
  // name, the folder's name, a core's or emulator's file name.
  std::vector<std::string> systemHints;
  std::string launch;  // a launch command or core path, whose program may tell the system
  std::string name, description, path, titlePicture, inGamePicture, music;
  bool fileFound = false;  // set by checkFiles
};

// A file that could not be read, reported by name and line and skipped.
struct FileProblem {
  std::string file;
  int64_t line = 0;  // 0 when the fault has no line
  std::string reason;
};
// "<file>, line 4: <reason>" (without the line part when there is none).
std::string describe(const FileProblem& problem);

// Our format for a name another front-end gives a system: its folder or
// short name ("snes"), its full name ("Nintendo - Super Nintendo
// Entertainment System"), or an emulator core ("snes9x_libretro.so").
// Letter case, blanks and punctuation do not count.
std::optional<std::string> formatForName(std::string_view name);
// The first of the game's system, hints and launch program that maps.
std::optional<std::string> formatFor(const ForeignGame& game);

// Systems that none of their games' names map, each once (letter case
// ignored), in the order they first appear, with the number of games.
struct UnknownSystem {
  std::string name;
  int64_t games = 0;
};
std::vector<UnknownSystem> unknownSystems(const std::vector<ForeignGame>& games);

// Marks the games whose file is there (a regular file, links followed) and
// drops pictures and music that are not, reporting each game by its name
// and a last report of all of them with no name. Returns false when
// `progress` called it off.
bool checkFiles(std::vector<ForeignGame>& games, Progress& progress = Progress::none());

enum class Verdict { Add, BadName, MissingFile, NoSystem, InDatabase, ListedTwice };
// The preview's text for a verdict ("Will be added", "Skipped: ...").
const char* verdictText(Verdict verdict);

struct PlannedGame {
  std::string name;    // as it will be stored
  std::string format;  // "" when no system was found or chosen
  Verdict verdict = Verdict::Add;
};

struct Plan {
  std::vector<PlannedGame> games;  // one per ForeignGame, in the same order
  int64_t adding = 0;
  int64_t skipped = 0;
};

// Systems the user answered for, by name (letter case ignored); an empty
// answer skips the system's games.
using SystemAnswers = std::map<std::string, std::string>;
void answer(SystemAnswers& answers, const std::string& system, const std::string& format);

// The verdict of every game: its name must be storable as a section name,
// its file must be there, its system must map or have been answered, and its
// name (letter case and surrounding blanks ignored) may be neither in the
// database nor taken by an earlier game of the import.
Plan planCollection(const std::vector<ForeignGame>& games, const SystemAnswers& answers,
                    const std::vector<std::string>& databaseNames);

// The records of the games the plan adds. A game without a description gets
// "<name> - <format>", as the folder import gives; arcade games get
// `arcadeType`.
std::vector<Gamerec> recordsToAdd(const std::vector<ForeignGame>& games, const Plan& plan,
                                  const std::string& arcadeType);

// The section names of the games in "vtrgames.ini".
Expected<std::vector<std::string>> databaseNames();

// The summary message after an import (importer::addGamesSorted); the
// names the database took since the preview count as skipped.
std::string summaryText(const importer::Added& added, int64_t skipped, int64_t unreadableFiles);

}  // namespace vantor::collection
