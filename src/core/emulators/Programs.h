#pragma once
// Finding an emulator's program. A location without "/" is a command name,
// as Debian's emulators are installed ("fceux", "mednafen"): it is looked up
// in the folders of PATH, and after them in Debian's game folders, which an
// administrator's PATH leaves out.
#include <optional>
#include <string>

namespace vantor::emulators::programs {

// True for a location that names a command rather than a file.
bool isCommandName(const std::string& location);

// True for an executable regular file (a link is followed).
bool isExecutableFile(const std::string& path);

// The full path of the command `name` among the folders of `searchPath`
// (":"-separated, as PATH), then /usr/local/games and /usr/games.
std::optional<std::string> findOnPath(const std::string& name, const std::string& searchPath);
// The same with the PATH of this process.
std::optional<std::string> findOnPath(const std::string& name);

// Where `location` runs from: a command name is looked up, any other
// location is taken as it is. Nothing when a command name is not found.
std::optional<std::string> locate(const std::string& location);

}  // namespace vantor::emulators::programs
