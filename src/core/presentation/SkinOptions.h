#pragma once
// The Options dialog's rules and texts: the settings it shows and writes, who
// is shown again when it closes, and the restore of the games database from
// the sort's copy.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Error.h"
#include "ini/CDS_CIni.h"
#include "store/Backups.h"

namespace vantor::options {

inline constexpr const char* kCaption = "Options";
inline constexpr const char* kSkinDialogTitle = "Please select a Skin File";
inline constexpr const char* kSkinFilter = "All Files (*.*)|*.*|Vantor Skin File (*.vtr)|*.vtr";
inline constexpr const char* kFolderTitle = "This is the title";
inline constexpr const char* kEmFolderTitle = "Emulator Search Path";
inline constexpr const char* kBackupQuestion = "Only use this button if the sort function failed. Are you sure";
inline constexpr const char* kBackupTitle = "Are You Sure?";
inline constexpr const char* kBackupDone = "Backup Successful";
inline constexpr const char* kNoBackupCopy =
    "There is no copy of the games database to restore from (vtrtemp.ini is missing or empty). "
    "The games database has not been changed.";
inline constexpr const char* kBackupCopyNotDatabase =
    "The copy of the games database (vtrtemp.ini) holds no games list. "
    "The games database has not been changed.";
inline constexpr const char* kBackupFailed = "The games database could not be restored: ";

// The full-screen box from [Options] "Screen" (settings::screenModeOf):
// ticked for full screen, clear for a window, and left as created (nullopt)
// for anything else. The box writes settings::screenValue().
std::optional<bool> screenBox(const std::string& screen);

// Restores the games database from the sort's copy "vtrtemp.ini" in the data
// directory. The copy must exist and hold a games list ([main] with "LG no");
// otherwise the database is left exactly as it was. A failure's message is
// the whole text the user is shown (kNoBackupCopy, kBackupCopyNotDatabase,
// or kBackupFailed and the reason).
Status restoreFromSortCopy();
// The same from another copy (a dated copy of the backups folder). The
// database as it was is kept as a dated copy first.
Status restoreFrom(const std::string& copy);
// When dated copies exist, Backup asks which copy to bring back: the sort's
// copy first, then the dated copies, newest first.
inline constexpr const char* kBackupChoose = "Which copy of the games database should replace it?";
inline constexpr const char* kBackupChooseTitle = "Backup";
// Each dated copy says what it was kept before, when (`date` turns the time
// into the user's own way of writing a date) and how many games it holds:
// "vtrgames.ini as it was before the sort of 14/12/2026 10:37, with 12 games".
std::vector<std::string> backupChoices(const std::vector<backups::Copy>& datedCopies,
                                       const std::function<std::string(std::time_t)>& date);
// The message for a restore's outcome: kBackupDone, or the error's message.
std::string restoreMessage(const Status& outcome);

}  // namespace vantor::options
