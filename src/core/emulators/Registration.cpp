#include "emulators/Registration.h"

#include <algorithm>

#include "emulators/Arguments.h"
#include "emulators/Catalogue.h"
#include "emulators/Setup.h"
#include "ini/IniStore.h"
#include "ini/Text.h"
#include "store/Settings.h"

namespace vantor::emulators::registry {

namespace {

constexpr int kMaxListEntries = 32767;

bool takenBy(const std::string& name, const std::vector<std::string>& sections) {
  const std::string_view n = text::trim(name);
  return std::any_of(sections.begin(), sections.end(),
                     [&](const std::string& s) { return text::equalsNoCase(text::trim(s), n); });
}

// The file's own sections: the catalogue's and [Options].
std::vector<std::string> ownSections() {
  std::vector<std::string> names = fixedSections();
  names.emplace_back(settings::kOptions);
  return names;
}

std::vector<std::string> reservedNames() {
  std::vector<std::string> names = ownSections();
  for (const SystemName& s : systemNames()) names.emplace_back(s.formatCode);
  return names;
}

}  // namespace

int wholeNumber(const std::string& text) {
  const auto n = settings::number(text);
  if (!n || *n < 0) return 0;
  return static_cast<int>(std::min<int64_t>(*n, kMaxListEntries));
}

int listTotal(CDS_CIni& ini, const std::string& formatCode) {
  std::string total;
  ini.ReadValue(formatCode, regkey::kTotal, total);
  return wholeNumber(total);
}

namespace {

// The checks of the location, the system and the template; "" when they pass.
std::string fieldError(const std::string& location, const std::string& formatText, const std::string& arguments) {
  if (location.empty()) return kNoLocation;
  if (formatText.empty() || formatText == kSelectFormat) return kNoFormat;
  if (text::hasLineBreakOrNul(location) || text::hasLineBreakOrNul(formatText)) return kLineBreak;
  const Status usable = arguments::check(arguments);
  return usable ? std::string() : usable.error().message;
}

// A typed format becomes a list section; it may not be one of the file's
// own sections or an emulator's record.
bool formatReserved(CDS_CIni& ini, const std::string& code) {
  if (takenBy(code, ownSections())) return true;
  if (takenBy(code, reservedNames())) return false;
  std::vector<std::string> sections;
  ini.Enum_SectionNames(sections);
  std::string recordName;
  for (const std::string& s : sections)
    if (text::equalsNoCase(text::trim(s), text::trim(code)) && ini.ReadValue(s, regkey::kName, recordName))
      return true;
  return false;
}

using Entries = std::vector<std::pair<std::string, std::string>>;

std::string entryValue(const Entries& entries, const std::string& key) {
  for (const auto& [k, v] : entries)
    if (text::equalsNoCase(k, key)) return v;
  return "";
}

// The list section `code` without the emulator `name`, renumbered; the
// records of the names that moved up get their new numbers.
void dropFromList(IniDocument& doc, const std::string& code, const std::string& name) {
  Entries entries;
  if (!doc.entries(code, entries)) return;
  const int total = wholeNumber(entryValue(entries, regkey::kTotal));
  std::vector<std::string> names;
  for (int n = 1; n <= total; ++n) {
    const std::string listName = entryValue(entries, std::to_string(n));
    if (!listName.empty() && listName != name) names.push_back(listName);
  }
  Entries kept;
  for (const auto& [k, v] : entries) {
    const int n = wholeNumber(k);
    const bool numbered = n >= 1 && n <= total && std::to_string(n) == text::trim(k);
    if (!numbered && !text::equalsNoCase(k, regkey::kTotal)) kept.emplace_back(k, v);
  }
  for (size_t i = 0; i < names.size(); ++i) kept.emplace_back(std::to_string(i + 1), names[i]);
  kept.emplace_back(regkey::kTotal, std::to_string(names.size()));
  doc.replaceSection(code, kept);
  for (size_t i = 0; i < names.size(); ++i)
    if (doc.hasSection(names[i])) doc.setValue(names[i], regkey::kEmNo, std::to_string(i + 1));
}

// Runs `change` on the file's content and stores it in one replacement.
Status rewrite(CDS_CIni& ini, const std::function<void(IniDocument&)>& change) {
  const Status written = inistore::modify(ini.path(), change);
  if (!written) return Error{"Error: " + written.error().message, written.error().code};
  return {};
}

// The record of a listed emulator, or why there is none.
bool recordOf(CDS_CIni& ini, const std::string& name, std::string& code) {
  if (name.empty() || !ini.ReadValue(name, regkey::kFormat, code)) return false;
  const int total = listTotal(ini, code);
  for (int n = 1; n <= total; ++n) {
    std::string listName;
    if (ini.ReadValue(code, std::to_string(n), listName) && listName == name) return true;
  }
  return false;
}

}  // namespace

Expected<Registration> updateEmulator(CDS_CIni& ini, const std::string& name, const std::string& location,
                                      const std::string& formatText, const std::string& arguments) {
  std::string oldCode;
  if (!recordOf(ini, name, oldCode)) return Error{kNotRegistered};
  if (std::string refused = fieldError(location, formatText, arguments); !refused.empty())
    return Error{std::move(refused)};
  const std::string code = formatCodeFor(formatText);
  if (text::equalsNoCase(text::trim(name), text::trim(code)) || formatReserved(ini, code))
    return Error{kFormatReserved};
  std::string oldFile, listDefault;
  ini.ReadValue(name, regkey::kFilename, oldFile);
  ini.ReadValue(section::kDefault, defaultkey::kSnes, listDefault);
  const bool wasSnesDefault = text::equalsNoCase(oldCode, kSnesList) && !oldFile.empty() && oldFile == listDefault;
  const bool moves = oldCode != code;
  std::string number;
  ini.ReadValue(name, regkey::kEmNo, number);
  if (moves) number = std::to_string(listTotal(ini, code) + 1);
  const std::string oldArguments = [&] {
    std::string a;
    ini.ReadValue(name, kArgumentsKey, a);
    return a;
  }();
  const std::string defaultArgSection = argumentsSection(section::kDefault);
  std::string storedDefaultArguments;
  ini.ReadValue(defaultArgSection, defaultkey::kSnes, storedDefaultArguments);
  const Status written = rewrite(ini, [&](IniDocument& doc) {
    if (moves) {
      dropFromList(doc, oldCode, name);
      doc.setValue(code, number, name);
      doc.setValue(code, regkey::kTotal, number);
    }
    doc.setValue(name, regkey::kEmNo, number);
    doc.setValue(name, regkey::kFormat, code);
    doc.setValue(name, regkey::kFilename, location);
    if (!arguments.empty() || !oldArguments.empty()) doc.setValue(name, kArgumentsKey, arguments);
    if (wasSnesDefault && !moves) {
      doc.setValue(section::kDefault, defaultkey::kSnes, location);
      if (!arguments.empty() || !storedDefaultArguments.empty())
        doc.setValue(defaultArgSection, defaultkey::kSnes, arguments);
    }
  });
  if (!written) return written.error();
  return Registration{code, number};
}

Expected<Registration> removeEmulator(CDS_CIni& ini, const std::string& name) {
  std::string code;
  if (!recordOf(ini, name, code)) return Error{kNotRegistered};
  const Status written = rewrite(ini, [&](IniDocument& doc) {
    dropFromList(doc, code, name);
    doc.removeSection(name);
  });
  if (!written) return written.error();
  return Registration{code, {}};
}

Expected<Registration> registerEmulator(CDS_CIni& ini, const std::string& name, const std::string& location,
                                        const std::string& formatText, const std::string& arguments) {
  if (name.empty()) return Error{kNoName};
  if (location.empty()) return Error{kNoLocation};
  if (formatText.empty() || formatText == kSelectFormat) return Error{kNoFormat};
  if (text::hasLineBreakOrNul(name) || text::hasLineBreakOrNul(location) || text::hasLineBreakOrNul(formatText))
    return Error{kLineBreak};
  const std::string code = formatCodeFor(formatText);
  std::vector<std::string> sections;
  ini.Enum_SectionNames(sections);
  const std::vector<std::string> reserved = reservedNames();
  if (takenBy(name, sections) || takenBy(name, reserved) || text::equalsNoCase(text::trim(name), text::trim(code)))
    return Error{kNameTaken};
  // A typed format becomes a list section; it may not be one of the file's
  // own sections or an emulator's record.
  if (takenBy(code, ownSections())) return Error{kFormatReserved};
  if (!takenBy(code, reserved)) {
    std::string recordName;
    for (const std::string& s : sections)
      if (text::equalsNoCase(text::trim(s), text::trim(code)) && ini.ReadValue(s, regkey::kName, recordName))
        return Error{kFormatReserved};
  }
  if (Status usable = arguments::check(arguments); !usable) return usable.error();
  const std::string number = std::to_string(listTotal(ini, code) + 1);
  std::vector<CDS_CIni::Write> writes = {{code, number, name},
                                         {name, regkey::kName, name},
                                         {name, regkey::kEmNo, number},
                                         {name, regkey::kFormat, code},
                                         {name, regkey::kFilename, location}};
  if (!arguments.empty()) writes.push_back({name, kArgumentsKey, arguments});
  writes.push_back({code, regkey::kTotal, number});
  if (!ini.WriteValues(writes)) return Error{"Error: " + ini.LastErrorDescription()};
  return Registration{code, number};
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
    ini.ReadValue(selected, kArgumentsKey, rec.arguments);
    return rec;
  }
  return std::nullopt;
}

bool makeSnesDefault(CDS_CIni& ini, const std::string& selected, std::string& listDefault) {
  std::string arguments;
  if (!selected.empty()) {
    ini.ReadValue(selected, regkey::kFilename, listDefault);
    ini.ReadValue(selected, kArgumentsKey, arguments);
  }
  return ini.WriteValues(setup::defaultWrites(ini, section::kDefault, defaultkey::kSnes, listDefault, arguments));
}

}  // namespace vantor::emulators::registry
