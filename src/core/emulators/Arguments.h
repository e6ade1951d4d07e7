#pragma once
// Argument templates: what an emulator gets on its command line besides its
// own name. A template is a list of words separated by blanks; quotes ("..."
// or '...') keep blanks inside one word. The names {game} (the game file's
// path), {name} (the game's name as the window shows it), {file} (the game
// file's name), {folder} (its folder) and {stem} (its file name without the
// last ending) are replaced inside a word after the words are split, so
// each word stays exactly one argument whatever the game's path holds. No
// shell ever sees them.
//
// A value that would start an argument with "-" (a file named "-L.zip" in
// "{stem} -rompath {folder}") would reach the emulator as an option, not as
// the game: such a game is refused, with the reason, and nothing starts.
//
// An empty template means the emulator's usual argument (the game's path,
// or its base name for the emulators that take one), as without templates.
#include <string>
#include <vector>

#include "common/Error.h"

namespace vantor::emulators::arguments {

inline constexpr const char* kGame = "game";
inline constexpr const char* kName = "name";
inline constexpr const char* kFolder = "folder";
inline constexpr const char* kStem = "stem";
inline constexpr const char* kFile = "file";

// The game the names stand for.
struct Game {
  std::string path;  // the game file
  std::string name;  // the game's name as shown
};

// The words of `text`, or the reason it is refused: a quote or "{" left
// open, a "}" without its "{", an unknown name in braces, a line break, or
// no name of the game at all (every game would start the same way).
Expected<std::vector<std::string>> parse(const std::string& text);

// Succeeds when `text` may be saved (a blank one too), else the error's
// message refuses it.
Status check(const std::string& text);

// The arguments for `game`: each word with its names replaced. Refused when
// an argument would begin with a "-" that one of the game's values brought.
Expected<std::vector<std::string>> expand(const std::vector<std::string>& words, const Game& game);

// The reason an argument made of the game's `value` (for `what`, such as
// "{stem}" or "base name") would be taken for an option, or "" when it is safe.
std::string optionLike(const Game& game, const std::string& what, const std::string& value);

// Parts of a game file's path ("/" and "\" both separate folders).
std::string fileName(const std::string& path);
std::string fileStem(const std::string& path);
std::string folderOf(const std::string& path);

}  // namespace vantor::emulators::arguments
