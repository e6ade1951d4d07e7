#include "presentation/SkinOptions.h"

#include <charconv>

#include "ini/DataDirectory.h"
#include "ini/IniDocument.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"

namespace vantor::options {

namespace {
std::optional<long long> number(const std::string& text) {
  std::string_view s = text::trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}
}  // namespace

std::optional<bool> screenBox(const std::string& screen) {
  auto v = number(screen);
  if (v == 1) return true;
  if (v == 0) return false;
  return std::nullopt;
}

Opener okShows(const std::string& tag) {
  auto v = number(tag);
  if (v == 0) return Opener::Main;
  if (v == 1) return Opener::Setup;
  return Opener::Nobody;
}

Restore restoreFromSortCopy(std::string& error) { return restoreFrom(datadir::resolve(gamesdb::kSortScratch), error); }

Restore restoreFrom(const std::string& copy, std::string& error) {
  std::string bytes;
  if (!safefile::readWhole(copy, bytes, error) || bytes.empty()) return Restore::NoCopy;
  std::string count;
  if (!IniDocument::parse(bytes).value(gamesdb::kMain, gamesdb::kCount, count) || !number(count))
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
