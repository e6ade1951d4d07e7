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
  // What the preview tells about the entry beside its verdict: a field whose
  // bytes were not UTF-8, a name cut to length ("; " between them).
  std::string note;
  // Set when the file's relative paths start at a folder that is not there
  // (EmulationStation keeps its game lists away from the games): that
  // folder, and why it was taken. The user is asked where the games are.
  std::string missingBase, missingBaseReason;
  // Why the entry names no game file at all ("virtual:" entries, web
  // addresses, pictures of a picture history); such entries are skipped.
  std::string notAGame;
  bool fileFound = false;  // set by checkFiles
};

// Appends a note to the game's notes.
void addNote(ForeignGame& game, std::string_view note);

// A file that could not be read, reported by name and line and skipped.
struct FileProblem {
  std::string file;
  int64_t line = 0;  // 0 when the fault has no line
  std::string reason;
  // A file that was read and holds no games (RetroArch's history of viewed
  // pictures, for example): passed over with its reason, not a fault.
  bool passedOver = false;
};

// Bounds on what one entry brings, whatever its file holds: a name longer
// than any real title is cut (at a character, with a note), a description
// longer than any real one too.
inline constexpr size_t kMaxNameChars = 250;
inline constexpr size_t kMaxDescriptionBytes = 64 * 1024;
// The text a file's games bring may exceed the file's own size only by this
// factor (escapes and entities make text grow; no real list grows more).
inline constexpr size_t kMaxGrowth = 4;
// Cuts the game's name and description to the bounds above, noting it;
// false when the games of a file of `fileBytes` bytes bring more text than
// kMaxGrowth times that.
void boundGame(ForeignGame& game);
bool withinGrowth(const std::vector<ForeignGame>& games, size_t from, size_t fileBytes);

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
// ignored), in the order they first appear, with the number of games; with
// `foundOnly`, only the games whose file is there count.
struct UnknownSystem {
  std::string name;
  int64_t games = 0;
};
std::vector<UnknownSystem> unknownSystems(const std::vector<ForeignGame>& games, bool foundOnly = false);

// Marks the games whose file is there (a regular file, links followed) and
// drops pictures and music that are not, reporting each game by its name
// and a last report of all of them with no name. Returns false when
// `progress` called it off.
bool checkFiles(std::vector<ForeignGame>& games, Progress& progress = Progress::none());

enum class Verdict { Add, BadName, MissingFile, NoSystem, InDatabase, ListedTwice, NotAGame };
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

// A game of the database: its section name and game file.
struct OwnedGame {
  std::string name, path;
};

// The verdict of every game: its name must be storable as a section name,
// its file must be there and its system must map or have been answered. A
// file the database or an earlier game of the import already holds is not
// added again. A name (letter case and surrounding blanks ignored) that the
// database or an earlier game gives another file is told apart by the game
// file's stem: "All American Football [aafbd2p]".
Plan planCollection(const std::vector<ForeignGame>& games, const SystemAnswers& answers,
                    const std::vector<OwnedGame>& owned);

// A list copied from another machine names files where they were there
// ("/home/pi/RetroPie/roms/snes/Hacks/x.smc"). When `path` is not a file
// here, the same file under `folder` (the system's game folder here): the
// part of the path after the system folder's name ("Hacks/x.smc"; `system`,
// by default `folder`'s own name), else its file name. Empty when neither
// is there, or `path` is there or under `folder`.
std::string sameTailUnder(const std::string& path, const std::string& folder, std::string system = {});
// Takes the game's file, and its pictures and music, from under `folder`
// as above, with a note for the preview; false when its file is not there.
bool moveHere(ForeignGame& game, const std::string& folder, const std::string& system = {});

// Takes the games whose relative paths started at the missing folder
// `missingBase` to `folder` instead and checks their files again; files
// the list names by another machine's absolute paths are looked for under
// `folder` too (moveHere).
void rebase(std::vector<ForeignGame>& games, const std::string& missingBase, const std::string& folder);

// The records of the games the plan adds. A game without a description gets
// "<name> - <format>", as the folder import gives; arcade games get
// `arcadeType`.
std::vector<Gamerec> recordsToAdd(const std::vector<ForeignGame>& games, const Plan& plan,
                                  const std::string& arcadeType);

// The games in "vtrgames.ini", by section name and game file.
Expected<std::vector<OwnedGame>> databaseGames();

// The summary message after an import (importer::addGamesSorted); the
// names the database took since the preview count as skipped.
std::string summaryText(const importer::Added& added, int64_t skipped, int64_t unreadableFiles);

}  // namespace vantor::collection
