#include "emulators/Setup.h"

#include "ini/DataDirectory.h"
#include "store/GamesDatabase.h"
#include "store/Repair.h"
#include "store/Settings.h"

namespace vantor::emulators::setup {

Opening readOpening(CDS_CIni& ini) {
  Opening o;
  ini.ReadValue(section::kOptions, option::kScreen, o.screenMode);
  const auto& rows = setupRows();
  o.paths.assign(rows.size(), std::string());
  o.ticked.assign(rows.size(), false);
  for (size_t i = 0; i < rows.size(); ++i) ini.ReadValue(rows[i].section, rows[i].key, o.paths[i]);
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string def;
    ini.ReadValue(section::kDefault, rows[i].defaultKey, def);
    o.ticked[i] = o.paths[i] == def;
  }
  return o;
}

std::string browseFilter(const EmulatorRow& row) {
  return std::string("All Files (*.*)|*.*|") + row.exeFilter + "|" + row.thirdFilter;
}

std::string browseTitle(const EmulatorRow& row) { return std::string("Please select the ") + row.titleName + " EXE"; }

bool storeBrowsed(CDS_CIni& ini, const EmulatorRow& row, const std::string& chosen, std::string& path) {
  if (chosen.empty()) return false;
  if (!ini.WriteValue(row.section, row.key, chosen)) return false;
  path = chosen;
  return true;
}

bool pathMissing(const EmulatorRow& row, const std::string& path) {
  if (path.empty()) return true;
  return std::string(row.checkBox) == "s9xCheck" && path == kEnterLocation;
}

CheckOutcome checkClicked(CDS_CIni& ini, const EmulatorRow& row, std::string& path) {
  CheckOutcome out;
  const bool missing = pathMissing(row, path);
  if (row.when == ClearWhen::First || !missing) out.cleared.assign(row.clears.begin(), row.clears.end());
  if (missing) {
    out.clearSelf = true;
    out.message = row.missingMessage;
    out.title = row.messageTitle ? row.messageTitle : "";
    return out;
  }
  ini.ReadValue(row.section, row.key, path);
  out.storedDefault = ini.WriteValue(section::kDefault, row.defaultKey, path);
  return out;
}

void applyOk(CDS_CIni& ini, bool zsTicked, std::string& zsPath, bool s9xwTicked, const std::string& s9xwCaption,
             std::string& s9xwPath) {
  if (zsTicked) {
    ini.ReadValue(section::kSnes, "Zsnes", zsPath);
    ini.WriteValue(section::kDefault, defaultkey::kSnes, zsPath);
  }
  if (s9xwTicked) {
    s9xwPath = s9xwCaption;
    ini.WriteValue(section::kDefault, defaultkey::kSnes, s9xwPath);
  }
}

std::string inicheckMessage() {
  const int64_t s1 = repair::touchAndSize(datadir::resolve(settings::kFile));
  const int64_t s2 = repair::touchAndSize(datadir::resolve(gamesdb::kFile));
  if (s1 < 1 && s2 < 1) return kBothMissing;
  if (s1 < 1) return kMainMissing;
  if (s2 < 1) return kGamesMissing;
  return "";
}

}  // namespace vantor::emulators::setup
