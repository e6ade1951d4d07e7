#include "presentation/SkinOptions.h"

#include "ini/DataDirectory.h"
#include "ini/IniDocument.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"

namespace vantor::options {

std::optional<bool> screenBox(const std::string& screen) {
  switch (settings::screenModeOf(screen)) {
    case settings::ScreenMode::FullScreen: return true;
    case settings::ScreenMode::Window: return false;
    case settings::ScreenMode::Other: break;
  }
  return std::nullopt;
}

Status restoreFromSortCopy() { return restoreFrom(datadir::resolve(gamesdb::kSortScratch)); }

Status restoreFrom(const std::string& copy) {
  const Expected<std::string> bytes = safefile::readWhole(copy);
  if (!bytes || bytes->empty()) return Error{kNoBackupCopy};
  std::string count;
  if (!IniDocument::parse(*bytes).value(gamesdb::kMain, gamesdb::kCount, count) || !settings::number(count))
    return Error{kBackupCopyNotDatabase};
  // Write the bytes already checked, so what replaces the database is what was checked.
  if (Status restored = gamesdb::restoreDatabase(*bytes); !restored)
    return Error{kBackupFailed + restored.error().message, restored.error().code};
  return {};
}

std::vector<std::string> backupChoices(const std::vector<backups::Copy>& copies,
                                       const std::function<std::string(std::time_t)>& date) {
  std::vector<std::string> items{std::string(gamesdb::kSortScratch) + ", the copy the last sort left"};
  for (const backups::Copy& c : copies) {
    const char* change = c.change == backups::Change::Rebuild ? "list rebuild" : backups::changeWord(c.change);
    std::string item = std::string(gamesdb::kFile) + " as it was before the " + change + " of " + date(c.made);
    if (c.games >= 0) item += ", with " + std::to_string(c.games) + (c.games == 1 ? " game" : " games");
    items.push_back(std::move(item));
  }
  return items;
}

std::string restoreMessage(const Status& outcome) { return outcome ? kBackupDone : outcome.error().message; }

}  // namespace vantor::options
