#pragma once
// The main window's rules, without the window: which game is current, what
// Gameload reads, how the game list is filled and searched, the random pick,
// the start-up counter and the panels' lock list. The window (screens/Main)
// keeps a WindowState, calls these functions and shows what they leave in it.
//
// Every value is text, as in the files. Positions are decimal text and are
// turned into numbers only to step them; a missing key never fails, it leaves
// the variable as it was (CDS_CIni::ReadValue), and the window relies on that.
#include <cstdint>
#include <string>
#include <vector>

#include "ini/CDS_CIni.h"
#include "names/NameList.h"

namespace vantor::browse {

// The program's own texts of the main window.
inline constexpr const char* kCaption = "Vantor";
inline constexpr const char* kCountCaption = "C u r r e n t  G a m e  C o u n t  :  ";
inline constexpr const char* kLoadingCaption = "L o a d i n g  .  .  .";
inline constexpr const char* kNoGamesName = "No Games To Display";
inline constexpr const char* kNoGamesDesc =
    "Please use the game maintenence menu to add games to the user database or push the ? button for some "
    "help";
// "Run Game" while the collection is empty.
inline constexpr const char* kNoGameToRun =
    "There is no game to run yet: please use the game maintenence menu to add one";
inline constexpr const char* kDone = "Done";
inline constexpr const char* kNotFound = "ERROR: GAME NOT FOUND!";
inline constexpr const char* kNodataPage = "/data/nodata.htm";
inline constexpr const char* kWhatsNewFile = "data\\wndat.dat";
inline constexpr const char* kStartupSound = "snd\\startup.wav";
// Design texts of the set-up mode's boxes; they count as "no file".
inline constexpr const char* kWalkDesign = "Walkdat";
inline constexpr const char* kMapDesign = "Mapdat";

// The start-up: Timer1 ticks every 50 ms and adds 4; the tick that passes
// 100 (the 26th) reveals the window.
inline constexpr int kTickMs = 50;
inline constexpr long kTickStep = 4;
inline constexpr long kRevealAbove = 100;

// Window-level state shared by the main window's procedures and the screens
// that call into it.
struct WindowState {
  std::string Windir;      // where the bare INI names live
  std::string Scrmode;     // [Options] Screen: "1" full screen, "0" window
  std::string Startcount;  // [main] lg no as read at load
  std::string Gamepos;     // position of the current game, a key of [main]
  std::string Gamesec;     // section of the current game
  std::string Gamecount;   // [main] lg no, re-read before steps, list fills and searches
  std::string Cmdsep;      // separator between an emulator and its argument
  // The current game's values and the copies other screens use.
  std::string Gname, Gformat, Gdesc, Gfile, GpicT, GpicU, Gmusic, Gwalk, Gmap;
  std::string Runfile, Walkfile, Mapfile;
  std::string Apppath, Nodataurl;
  // Message panels.
  std::string Messtext;
  std::string Foundpos;
};

// "Error # 53 File not found": the notice of a failed start-up step.
std::string errorNotice(long number, const std::string& description);

// Position arithmetic on decimal text ("" and junk count as 0).
std::string addToPosition(const std::string& pos, int64_t delta);
// Where the window stays after games were deleted and `remaining` are left:
// at `pos`, or at the new last game when `pos` is gone (1 when none is left),
// so it never shows a deleted game.
std::string positionAfterDelete(const std::string& pos, int64_t remaining);

// A file value names a file unless it is "", "Empty" or the box's design text.
bool namesFile(const std::string& value, const char* designText);
// Whether the game's music value asks for music to play.
bool hasMusic(const std::string& music);
// Whether a PicT or PicU value names a picture ("" and "Empty" name none).
bool hasPicture(const std::string& picture);

enum class Display { Game, NoGames };

// Gameload, the data side: clears the game's file values (pictures, music,
// walkthrough and map), so a game without them -- an empty entry or no key --
// never shows the previous game's; looks up the section at Gamepos and, unless the state is "no games"
// (no section, section "main", or a count caption of "0"), reads the game.
Display Gameload(CDS_CIni& games, WindowState& w, const std::string& countCaption);
// Reads the current section's values in Gameload's order, including Game no
// into Gamepos, and copies the file values for the launcher and viewers.
void readCurrentGame(CDS_CIni& games, WindowState& w);
// The title and in-game pictures of the game at `position` ("" where it has
// none, or there is no such game): what the window decodes ahead of a step.
struct GamePictures {
  std::string title, inGame;
};
GamePictures picturesAt(CDS_CIni& games, int64_t position);
// The same for several positions, from one look at the file.
std::vector<GamePictures> picturesAt(CDS_CIni& games, const std::vector<int64_t>& positions);
// "Yes" on the found message: makes the game at Foundpos current and reads it
// (no no-games test).
void takeFoundGame(CDS_CIni& games, WindowState& w);

// The game list: the [main] entries of positions 1..lg no, in order; a
// position without an entry is left out. Leaves Gamepos at lg no + 1.
std::vector<std::string> gameList(CDS_CIni& games, WindowState& w);
// The same list held in one buffer (a million names, two allocations).
names::NameList gameNames(CDS_CIni& games, WindowState& w);
// A choice in the list: finds the first position whose [main] entry equals
// `chosen` exactly and makes it Gamepos. False (and Gamepos past the end)
// when no entry matches.
bool findListed(CDS_CIni& games, WindowState& w, const std::string& chosen);
// The step buttons: re-read the count and move Gamepos by `delta` to the
// next position in that direction whose entry names a game, stepping over
// numbers that name none; true when one was found. Past either end there is
// none: Gamepos is moved by `delta`, with no bound, and Gameload keeps the
// shown game.
bool stepPosition(CDS_CIni& games, WindowState& w, int64_t delta);
// The long step (a controller's shoulder buttons): like stepPosition, but
// held to 1..count, so a jump past either end lands on the first or last game.
void jumpPosition(CDS_CIni& games, WindowState& w, int64_t delta);

// Exact whole-name search over every game's Gamename (letter case and blanks
// count). Sets Gamepos, Gamecount, Foundpos and Messtext as the window
// expects; Nothing for an empty text.
enum class SearchOutcome { Nothing, Found, NotFound };
SearchOutcome Searchproc(CDS_CIni& games, WindowState& w, const std::string& text);
std::string foundMessage(const std::string& text, const std::string& position);

// A position drawn uniformly from 1..Gamecount (1 when there are no games),
// with a generator seeded from the clock on every use.
std::string randomPosition(const std::string& gamecount);

// Controls a message panel disables while it is up, in this order.
const std::vector<const char*>& lockList();
// Controls EnableButtons enables, in this order.
const std::vector<const char*>& enableList();

}  // namespace vantor::browse
