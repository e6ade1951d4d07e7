#include "ini/CDS_CIni.h"

#include <cerrno>
#include <cstring>

#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "ini/Text.h"

namespace vantor {

const std::string& CDS_CIni::path() const {
  const uint64_t now = datadir::generation();
  if (now != resolvedIn_ || filename != resolvedName_) {
    resolved_ = datadir::resolve(filename);
    resolvedName_ = filename;
    resolvedIn_ = now;
  }
  return resolved_;
}

bool CDS_CIni::CheckFilename() {
  if (filename.empty()) {
    lastError_ = kNoFilename;
    return false;
  }
  return true;
}

void CDS_CIni::StoreLastError(int code) { lastError_ = code != 0 ? std::strerror(code) : kUnknownError; }

bool CDS_CIni::checkWrite(const std::string& section, const std::string& key, const std::string& value) {
  using text::hasLineBreakOrNul;
  if (hasLineBreakOrNul(section) || hasLineBreakOrNul(key) || hasLineBreakOrNul(value)) {
    lastError_ = "Section names, keys and values cannot contain line breaks";
    return false;
  }
  if (key.find('=') != std::string::npos) {
    lastError_ = "A key cannot contain \"=\"";
    return false;
  }
  std::string_view k = text::trim(key);
  if (k.empty() || k.front() == '[' || k.front() == ';') {
    lastError_ = "A key cannot be empty or start with \"[\" or \";\"";
    return false;
  }
  if (text::trim(section).empty()) {
    lastError_ = "A section name cannot be empty";
    return false;
  }
  return true;
}

bool CDS_CIni::ReadValue(const std::string& section, const std::string& key, std::string& value) {
  if (!CheckFilename()) return false;
  const Expected<inistore::Snapshot> now = inistore::snapshot(path());
  if (!now) {
    lastError_ = now.error().message;
    return false;
  }
  if (now->missing) {
    StoreLastError(ENOENT);
    return false;
  }
  // Names are trimmed as WriteValue trims them, so what was written reads back.
  if (!now->doc->nonEmptyValue(text::trim(section), text::trim(key), value)) {
    StoreLastError(0);
    return false;
  }
  return true;
}

bool CDS_CIni::ReadSection(const std::string& section, std::vector<std::string>& keys,
                           std::vector<std::string>& values) {
  if (!CheckFilename()) return false;
  const Expected<inistore::Snapshot> now = inistore::snapshot(path());
  if (!now || now->missing) {
    if (!now) lastError_ = now.error().message;
    else StoreLastError(ENOENT);
    return false;
  }
  std::vector<std::pair<std::string, std::string>> entries;
  if (!now->doc->entries(text::trim(section), entries) || entries.empty()) {
    StoreLastError(0);
    return false;
  }
  keys.clear();
  values.clear();
  keys.reserve(entries.size());
  values.reserve(entries.size());
  for (auto& [k, v] : entries) {
    keys.push_back(std::move(k));
    values.push_back(std::move(v));
  }
  return true;
}

bool CDS_CIni::WriteValue(const std::string& section, const std::string& key, const std::string& value) {
  return WriteValues({{section, key, value}});
}

bool CDS_CIni::WriteValues(const std::vector<Write>& writes) {
  if (!CheckFilename()) return false;
  for (const auto& w : writes)
    if (!checkWrite(w.section, w.key, w.value)) return false;
  return UpdateValues([&](const IniDocument&, std::vector<Write>& planned) {
    planned = writes;
    return Status();
  });
}

bool CDS_CIni::UpdateValues(const Plan& plan) {
  if (!CheckFilename()) return false;
  const Status updated = inistore::update(path(), [&](IniDocument& doc) {
    std::vector<Write> writes;
    if (Status planned = plan(doc, writes); !planned) return planned;
    for (const auto& w : writes)
      if (!checkWrite(w.section, w.key, w.value)) return Status(Error{lastError_});
    for (const auto& w : writes) doc.setValue(text::trim(w.section), text::trim(w.key), text::trim(w.value));
    return Status();
  });
  if (!updated) {
    lastError_ = updated.error().message.empty() ? kUnknownError : updated.error().message;
    return false;
  }
  return true;
}

bool CDS_CIni::WriteSection(const std::string& section, const std::vector<std::string>& keys,
                            const std::vector<std::string>& values) {
  if (!CheckFilename()) return false;
  if (keys.size() != values.size()) {
    lastError_ = kArraySizeMismatch;
    return false;
  }
  std::vector<std::pair<std::string, std::string>> entries;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!checkWrite(section, keys[i], values[i])) return false;
    entries.emplace_back(std::string(text::trim(keys[i])), std::string(text::trim(values[i])));
  }
  if (text::hasLineBreakOrNul(section) || text::trim(section).empty()) return checkWrite(section, "k", "");
  const Status written =
      inistore::modify(path(), [&](IniDocument& doc) { doc.replaceSection(text::trim(section), entries); });
  if (!written) {
    lastError_ = written.error().message.empty() ? kUnknownError : written.error().message;
    return false;
  }
  return true;
}

bool CDS_CIni::Enum_SectionNames(std::vector<std::string>& names) {
  if (!CheckFilename()) return false;
  const Expected<inistore::Snapshot> now = inistore::snapshot(path());
  if (!now || now->missing) {
    if (!now) lastError_ = now.error().message;
    else StoreLastError(ENOENT);
    return false;
  }
  auto found = now->doc->sectionNames();
  if (found.empty()) {
    StoreLastError(0);
    return false;
  }
  names = std::move(found);
  return true;
}

}  // namespace vantor
