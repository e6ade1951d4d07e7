#include "emulators/Registration.h"

#include <algorithm>

#include "emulators/Catalogue.h"
#include "ini/Text.h"

namespace vantor::emulators::registry {

namespace {

constexpr int kMaxListEntries = 32767;

bool takenBy(const std::string& name, const std::vector<std::string>& sections) {
  const std::string_view n = text::trim(name);
  return std::any_of(sections.begin(), sections.end(),
                     [&](const std::string& s) { return text::equalsNoCase(text::trim(s), n); });
}

std::vector<std::string> reservedNames() {
  std::vector<std::string> names = fixedSections();
  for (const SystemName& s : systemNames()) names.emplace_back(s.formatCode);
  return names;
}

}  // namespace

int wholeNumber(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  long long n = 0;
  bool any = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    any = true;
    n = std::min<long long>(n * 10 + (text[i] - '0'), kMaxListEntries);
  }
  return any ? static_cast<int>(n) : 0;
}

int listTotal(CDS_CIni& ini, const std::string& formatCode) {
  std::string total;
  ini.ReadValue(formatCode, regkey::kTotal, total);
  return wholeNumber(total);
}

Registration registerEmulator(CDS_CIni& ini, const std::string& name, const std::string& location,
                              const std::string& formatText) {
  Registration r;
  if (name.empty()) {
    r.message = kNoName;
    return r;
  }
  if (location.empty()) {
    r.message = kNoLocation;
    return r;
  }
  if (formatText.empty() || formatText == kSelectFormat) {
    r.message = kNoFormat;
    return r;
  }
  if (text::hasLineBreakOrNul(name) || text::hasLineBreakOrNul(location) || text::hasLineBreakOrNul(formatText)) {
    r.message = kLineBreak;
    return r;
  }
  const std::string code = formatCodeFor(formatText);
  std::vector<std::string> sections;
  ini.Enum_SectionNames(sections);
  const std::vector<std::string> reserved = reservedNames();
  if (takenBy(name, sections) || takenBy(name, reserved) || text::equalsNoCase(text::trim(name), text::trim(code))) {
    r.message = kNameTaken;
    return r;
  }
  // A typed format becomes a list section; it may not be one of the file's
  // own sections or an emulator's record.
  if (takenBy(code, fixedSections())) {
    r.message = kFormatReserved;
    return r;
  }
  if (!takenBy(code, reserved)) {
    std::string recordName;
    for (const std::string& s : sections)
      if (text::equalsNoCase(text::trim(s), text::trim(code)) && ini.ReadValue(s, regkey::kName, recordName)) {
        r.message = kFormatReserved;
        return r;
      }
  }
  const std::string number = std::to_string(listTotal(ini, code) + 1);
  if (!ini.WriteValues({{code, number, name},
                        {name, regkey::kName, name},
                        {name, regkey::kEmNo, number},
                        {name, regkey::kFormat, code},
                        {name, regkey::kFilename, location},
                        {code, regkey::kTotal, number}})) {
    r.message = "Error: " + ini.LastErrorDescription();
    return r;
  }
  r.ok = true;
  r.formatCode = code;
  r.number = number;
  return r;
}

SnesLists readSnesLists(CDS_CIni& ini) {
  SnesLists lists;
  const int total = listTotal(ini, kSnesList);
  // A number missing from the list repeats the name before it.
  std::string listName;
  for (int n = 1; n <= total; ++n) {
    ini.ReadValue(kSnesList, std::to_string(n), listName);
    lists.names.push_back(listName);
  }
  ini.ReadValue(section::kDefault, defaultkey::kSnes, lists.listDefault);
  for (int n = 1; n <= total; ++n) {
    std::string recordName, recordFile;
    ini.ReadValue(kSnesList, std::to_string(n), recordName);
    ini.ReadValue(recordName, regkey::kFilename, recordFile);
    if (recordFile == lists.listDefault) {
      lists.current = recordName;
      break;
    }
  }
  return lists;
}

std::optional<Record> findRecord(CDS_CIni& ini, const std::string& selected) {
  const int total = listTotal(ini, kSnesList);
  for (int n = 1; n <= total; ++n) {
    std::string listName;
    ini.ReadValue(kSnesList, std::to_string(n), listName);
    if (listName != selected) continue;
    Record rec;
    ini.ReadValue(selected, regkey::kName, rec.name);
    ini.ReadValue(selected, regkey::kFormat, rec.format);
    ini.ReadValue(selected, regkey::kFilename, rec.filename);
    return rec;
  }
  return std::nullopt;
}

bool makeSnesDefault(CDS_CIni& ini, const std::string& selected, std::string& listDefault) {
  if (!selected.empty()) ini.ReadValue(selected, regkey::kFilename, listDefault);
  return ini.WriteValue(section::kDefault, defaultkey::kSnes, listDefault);
}

}  // namespace vantor::emulators::registry
