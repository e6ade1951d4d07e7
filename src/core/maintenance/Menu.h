#pragma once
// The texts of the game maintenance menu.
namespace vantor::maintenance {

inline constexpr const char* kMenuCaption = "Game Maintainence";
inline constexpr const char* kMenuHeading = "G a m e   M a i n t e n a n c e . . .";
inline constexpr const char* kAddButton = "Add";
inline constexpr const char* kAddTip = "Add a new game to the database";
inline constexpr const char* kAddExplained = "Adds a new game to the Vantor database.";
inline constexpr const char* kDeleteButton = "Delete";
inline constexpr const char* kDeleteTip = "Delete a game";
inline constexpr const char* kDeleteExplained =
    "Caution! This option can severely damage Vantor's vital files if you are unsure what youu are doing";
inline constexpr const char* kSortButton = "Sort";
inline constexpr const char* kSortTip = "Sorts the games";
inline constexpr const char* kSortExplained =
    "Sorts the games in the database into alphabetical order... one day this will be automated";
inline constexpr const char* kDoneButton = "D o n e";
inline constexpr const char* kDoneTip = "Return to menu";

}  // namespace vantor::maintenance
