#include "store/Settings.h"

#include <charconv>
#include <memory>

#include "emulators/Catalogue.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "ini/Text.h"

namespace vantor::settings {

std::optional<int64_t> number(std::string_view text) {
  text = text::trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // from_chars takes no sign of its own here: "+-1" and "--1" are not numbers.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  uint64_t magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr uint64_t kMax = static_cast<uint64_t>(INT64_MAX);
  if (magnitude > kMax + (negative ? 1 : 0)) return std::nullopt;
  if (!negative) return static_cast<int64_t>(magnitude);
  return magnitude == kMax + 1 ? INT64_MIN : -static_cast<int64_t>(magnitude);
}

ScreenMode screenModeOf(std::string_view text) {
  const auto n = number(text);
  if (n == 0) return ScreenMode::Window;
  if (n == 1) return ScreenMode::FullScreen;
  return ScreenMode::Other;
}

ScreenMode screenMode(CDS_CIni& ini) {
  std::string value;
  if (!ini.ReadValue(kScreen.section, kScreen.name, value)) return ScreenMode::Other;
  return screenModeOf(value);
}

const char* screenValue(bool fullScreen) { return fullScreen ? "1" : "0"; }

std::string read(CDS_CIni& ini, Key key) {
  std::string value;
  ini.ReadValue(key.section, key.name, value);
  return value;
}

bool write(CDS_CIni& ini, Key key, const std::string& value) { return ini.WriteValue(key.section, key.name, value); }

std::optional<std::string> folder(CDS_CIni& ini, Key key) {
  std::string value = read(ini, key);
  if (value.empty() || value == kEmpty) return std::nullopt;
  return value;
}

const std::vector<Entry>& defaults() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> e;
    e.push_back({kSkin.section, kSkin.name, kEmpty});
    e.push_back({kStartup.section, kStartup.name, "snd\\startup.wav"});
    e.push_back({kScreen.section, kScreen.name, screenValue(false)});
    for (const Key& k : {kRomsDir, kPicturesDir, kMusicDir, kEmDir}) e.push_back({k.section, k.name, kEmpty});
    for (const emulators::DefaultEntry& d : emulators::settingsDefaults()) e.push_back({d.section, d.key, d.value});
    return e;
  }();
  return entries;
}

bool writeDefaults(CDS_CIni& ini) {
  std::vector<CDS_CIni::Write> writes;
  for (const Entry& e : defaults()) writes.push_back({e.section, e.key, e.value});
  return ini.WriteValues(writes);
}

std::string unreadableNotice() {
  const Expected<inistore::Snapshot> now = inistore::snapshot(datadir::resolve(kFile));
  if (now) return {};
  return std::string("The settings file ") + kFile + " cannot be read: " + now.error().message +
         ". Vantor goes on without its settings; put a regular settings file in its place (or remove the item named " +
         kFile + " from the data folder to start with the default settings) and start Vantor again.";
}

}  // namespace vantor::settings
