#pragma once
// The one form of every message about a save that failed: what was being
// saved, then why ("The game's details could not be saved: No space left on
// device"), so the user knows what is lost and what to put right.
#include <string>
#include <string_view>

namespace vantor::saving {

inline std::string notSaved(std::string_view what, std::string_view reason) {
  std::string text(what);
  text += " could not be saved: ";
  text += reason;
  return text;
}

// What is being saved, as the messages name it.
inline constexpr const char* kGameDetails = "The game's details (file, pictures, music, description, map, walkthrough)";
inline constexpr const char* kEmulatorPath = "The emulator's path";
inline constexpr const char* kSkinChoice = "The chosen skin";
inline constexpr const char* kScreenChoice = "The full-screen setting";
inline constexpr const char* kFolderChoice = "The folder";

}  // namespace vantor::saving
