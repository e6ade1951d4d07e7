#pragma once
// The data directory holds every INI file named without a folder
// ("vantor.ini", "vtrgames.ini", ...). It is $XDG_CONFIG_HOME/vantor (by
// default ~/.config/vantor) unless the command line names another one.
#include <cstdint>
#include <string>

namespace vantor::datadir {

// Sets the directory for the rest of the run (the --data-dir option, tests).
void set(const std::string& dir);
// The directory, created on first use. Never ends in '/'.
std::string get();
// Counts the changes of the directory (set()), so that a resolved path can
// be kept until the next one.
uint64_t generation();
// A bare file name resolves in the data directory; a name with a folder part
// is used as given ('\' is taken as a folder separator too).
std::string resolve(const std::string& name);

// Claims the data directory for this program for the rest of the run (a lock
// on ".vantor.lock" in it). A lock file this program may not write (mode
// 0444, another user's) is opened for reading, which locks as well.
struct Claim {
  enum class State { Ours, Taken, Failed };
  State state = State::Ours;
  std::string reason;  // Failed: why the lock file could not be opened or locked
  bool ours() const { return state == State::Ours; }
};
// Ours: claimed (again: it stays claimed); Taken: another running program
// holds it; Failed: the lock file cannot be opened at all (missing in a
// read-only folder, a symbolic link, ...), so whether another program uses
// the folder cannot be told.
Claim claim();
inline constexpr const char* kLockFile = ".vantor.lock";  // hidden: it holds nothing

}  // namespace vantor::datadir
