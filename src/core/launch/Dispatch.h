#pragma once
// "Run Game": which emulator starts the current game and with what.
//
// The dispatch table maps a game's Format (and, for arcade games, its Arcade
// Type) to the "vantor.ini" entry holding the emulator and to the argument
// the emulator gets. planLaunch() turns a game into a LaunchPlan: a program,
// its arguments and its working directory, started without a shell so a
// path with blanks, quotes or ";" stays one argument, plus the command line
// text (`Cmdline`) kept for display. The main window only carries it out.
//
// The emulator's argument template (emulators/Arguments.h), stored beside
// its entry, replaces the usual argument; without one the emulator gets the
// game's path (or base name) alone. A program given as a command name is
// looked up on the PATH just before it starts (locateProgram).
#include <functional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "ini/CDS_CIni.h"

namespace vantor::launch {

inline constexpr const char* kUnsupported = "Emulation type not supported or not set up";
inline constexpr const char* kCmdsep = " ";

enum class Argument { Runfile, BaseName };
enum class WindowStyle { Normal, Maximised };

struct DispatchRow {
  const char* format;
  const char* arcadeType;  // nullptr for the non-arcade rows
  const char* section;
  const char* key;
  Argument argument;
  WindowStyle style;
  const char* message;  // shown when the emulator is not set up
};

// Every row with an emulator, in the order they are tested ("PC" has none:
// the game file starts itself).
const std::vector<DispatchRow>& dispatchTable();

// The row that starts games of this format: for arcade games the row of
// their arcade type. nullptr when no row does.
const DispatchRow* dispatchRowFor(const std::string& gformat, const std::string& arcadeType);

// Base name of a file path: no folder, no extension. "" for a path without
// a folder part or without a "." after its last folder separator. Both "\"
// and "/" separate folders.
std::string Splitpath(const std::string& path);

struct LaunchPlan {
  enum class Action { Start, ShowMessage, Nothing };
  Action action = Action::Nothing;
  std::string program;
  std::vector<std::string> arguments;
  std::string workingDirectory;
  std::string cmdline;  // what the user would type, for display only
  WindowStyle style = WindowStyle::Normal;
  std::string message;
};

// The settings reader gets a section and a key and returns the value, ""
// when it is missing. The arcade type is read only for arcade games.
using SettingReader = std::function<std::string(const std::string& section, const std::string& key)>;
using ArcadeTypeReader = std::function<std::string()>;

// `templates` reads the keys of our own: the argument templates, and the
// emulator chosen for "PC" games ("Default" / "PC"). Without it every
// emulator gets its usual argument and a PC game starts itself.
// `gameName` is the game's name as shown, for {name}.
// A game whose path, base name or template value would reach the emulator
// as an option (it begins with "-") is refused with a message.
LaunchPlan planLaunch(const std::string& gformat, const std::string& runfile, const ArcadeTypeReader& arcadeType,
                      const SettingReader& setting, const SettingReader& templates = {},
                      const std::string& gameName = {});

// The same, reading "vantor.ini" through `mainini` and the game's arcade
// type from its section `gname` through `gamesini`; `gname`, the name the
// window shows, is also {name}.
LaunchPlan planLaunch(const std::string& gformat, const std::string& gname, const std::string& runfile,
                      CDS_CIni& mainini, CDS_CIni& gamesini);

// The error panel's text when a program could not be started: the program
// once, then the reason.
std::string startFailedMessage(const std::string& program, const std::string& reason);

// The plan with a command name turned into the program's full path (its
// folder becomes the working directory); a plan naming a path comes back as
// it is. Fails, with kNotOnPath, when the command is not on the PATH.
inline constexpr const char* kNotOnPath = "no program of that name was found on the PATH";
Expected<LaunchPlan> locateProgram(LaunchPlan plan);

// The folder part of a path ("" when it has none).
std::string folderOf(const std::string& path);

}  // namespace vantor::launch
