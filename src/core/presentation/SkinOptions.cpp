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

Opener okShows(const std::string& tag) {
  auto v = settings::number(tag);
  if (v == 0) return Opener::Main;
  if (v == 1) return Opener::Setup;
  return Opener::Nobody;
}

Restore restoreFromSortCopy(std::string& error) { return restoreFrom(datadir::resolve(gamesdb::kSortScratch), error); }

Restore restoreFrom(const std::string& copy, std::string& error) {
  std::string bytes;
  if (!safefile::readWhole(copy, bytes, error) || bytes.empty()) return Restore::NoCopy;
  std::string count;
  if (!IniDocument::parse(bytes).value(gamesdb::kMain, gamesdb::kCount, count) || !settings::number(count))
    return Restore::NotADatabase;
  // Write the bytes already checked, so what replaces the database is what was checked.
  if (!gamesdb::restoreDatabase(bytes, error)) return Restore::Failed;
  return Restore::Done;
}

std::vector<std::string> backupChoices(const std::vector<std::string>& times) {
  std::vector<std::string> items{std::string(gamesdb::kSortScratch) + ", the copy the last sort left"};
  for (const std::string& when : times)
    items.push_back(std::string(gamesdb::kFile) + " as it was before the change of " + when);
  return items;
}

std::string restoreMessage(Restore outcome, const std::string& error) {
  switch (outcome) {
    case Restore::Done: return kBackupDone;
    case Restore::NoCopy: return kNoBackupCopy;
    case Restore::NotADatabase: return kBackupCopyNotDatabase;
    case Restore::Failed: return kBackupFailed + error;
  }
  return {};
}

}  // namespace vantor::options
