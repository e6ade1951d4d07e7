#include "emulators/Setup.h"

#include <filesystem>

#include "emulators/Arguments.h"
#include "emulators/Programs.h"
#include "ini/DataDirectory.h"
#include "store/GamesDatabase.h"
#include "store/Repair.h"
#include "ini/Text.h"
#include "store/Settings.h"

namespace vantor::emulators::setup {

namespace {

std::string readValue(CDS_CIni& ini, const std::string& section, const std::string& key) {
  std::string v;
  ini.ReadValue(section, key, v);
  return v;
}

std::string presetBox(const Preset& p) { return std::string(p.id) + "check"; }

// The boxes of presets that launching reads from `section` / `key`, but `self`.
void addPresetBoxes(std::vector<std::string>& boxes, const std::string& section, const std::string& key,
                    const Preset* self) {
  for (const Preset& p : presets())
    if (&p != self && section == p.defaultSection && text::equalsNoCase(key, p.defaultKey))
      boxes.push_back(presetBox(p));
}

// Double quotes around a word that holds blanks, for a template.
std::string templateWord(const std::string& word) {
  return word.find_first_of(" \t'") == std::string::npos ? word : "\"" + word + "\"";
}

std::optional<std::string> findCore(const std::string& coreFile) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // Debian keeps the cores in its multiarch folder, /usr/lib/<triplet>/libretro.
  for (const fs::directory_entry& e : fs::directory_iterator("/usr/lib", ec)) {
    const fs::path candidate = e.path() / "libretro" / coreFile;
    std::error_code fec;
    if (fs::is_regular_file(candidate, fec)) return candidate.string();
  }
  std::error_code fec;
  if (fs::is_regular_file(fs::path("/usr/lib/libretro") / coreFile, fec)) return "/usr/lib/libretro/" + coreFile;
  return std::nullopt;
}

}  // namespace

Opening readOpening(CDS_CIni& ini) {
  Opening o;
  const auto& rows = setupRows();
  o.paths.assign(rows.size(), std::string());
  o.arguments.assign(rows.size(), std::string());
  o.ticked.assign(rows.size(), false);
  for (size_t i = 0; i < rows.size(); ++i) {
    ini.ReadValue(rows[i].section, rows[i].key, o.paths[i]);
    ini.ReadValue(argumentsSection(rows[i].section), rows[i].key, o.arguments[i]);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    std::string def, defArguments;
    ini.ReadValue(section::kDefault, rows[i].defaultKey, def);
    ini.ReadValue(argumentsSection(section::kDefault), rows[i].defaultKey, defArguments);
    // A row without a program is never shown as the default, even where the
    // default is "Empty" too (as in a fresh file).
    o.ticked[i] = pathSet(o.paths[i]) && o.paths[i] == def && o.arguments[i] == defArguments;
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
  // "Empty" names no program: making it the default would leave the system
  // without an emulator while its box looked ticked.
  if (!pathSet(path)) return true;
  return std::string(row.checkBox) == "s9xCheck" && path == kEnterLocation;
}

bool commandNotFound(const std::string& path) {
  return pathSet(path) && programs::isCommandName(path) && !programs::findOnPath(path);
}

bool pathSet(const std::string& path) { return !path.empty() && path != settings::kEmpty; }

std::vector<CDS_CIni::Write> defaultWrites(CDS_CIni& ini, const std::string& section, const std::string& key,
                                           const std::string& path, const std::string& arguments) {
  std::vector<CDS_CIni::Write> writes = {{section, key, path}};
  // A file without templates gets none: the entry is written only to set
  // one or to clear one that is there.
  const std::string argSection = argumentsSection(section);
  if (!arguments.empty() || !readValue(ini, argSection, key).empty()) writes.push_back({argSection, key, arguments});
  return writes;
}

CheckOutcome checkClicked(CDS_CIni& ini, const EmulatorRow& row, std::string& path) {
  CheckOutcome out;
  const bool missing = pathMissing(row, path) || commandNotFound(path);
  if (row.when == ClearWhen::First || !missing) out.cleared.assign(row.clears.begin(), row.clears.end());
  if (missing) {
    out.clearSelf = true;
    out.message = row.missingMessage;
    out.title = row.messageTitle ? row.messageTitle : "";
    return out;
  }
  ini.ReadValue(row.section, row.key, path);
  const std::string arguments = readValue(ini, argumentsSection(row.section), row.key);
  out.storedDefault = ini.WriteValues(defaultWrites(ini, section::kDefault, row.defaultKey, path, arguments));
  // The ready rows of the same system were the default until now.
  addPresetBoxes(out.cleared, section::kDefault, row.defaultKey, nullptr);
  return out;
}

void applyOk(CDS_CIni& ini, bool zsTicked, std::string& zsPath, bool s9xwTicked, const std::string& s9xwCaption,
             std::string& s9xwPath) {
  if (zsTicked) {
    ini.ReadValue(section::kSnes, "Zsnes", zsPath);
    if (pathSet(zsPath))
      ini.WriteValues(defaultWrites(ini, section::kDefault, defaultkey::kSnes, zsPath,
                                    readValue(ini, argumentsSection(section::kSnes), "Zsnes")));
  }
  if (s9xwTicked && pathSet(s9xwCaption)) {
    s9xwPath = s9xwCaption;
    ini.WriteValues(defaultWrites(ini, section::kDefault, defaultkey::kSnes, s9xwPath,
                                  readValue(ini, argumentsSection(section::kSnes), "Snes9xw")));
  }
}

Status storeRowArguments(CDS_CIni& ini, const EmulatorRow& row, const std::string& arguments, bool isDefault) {
  if (Status usable = arguments::check(arguments); !usable) return usable;
  std::vector<CDS_CIni::Write> writes = {{argumentsSection(row.section), row.key, arguments}};
  if (isDefault) writes.push_back({argumentsSection(section::kDefault), row.defaultKey, arguments});
  if (!ini.WriteValues(writes)) return Error{ini.LastErrorDescription()};
  return {};
}

Finder systemFinder() {
  return Finder{[](const std::string& program) { return programs::findOnPath(program); }, findCore};
}

std::string notInstalledMessage(const Preset& preset, const PresetState& state) {
  const std::string program = preset.program;
  if (!preset.core) return program + " is not installed: install the Debian package " + preset.package;
  // The program's own package has the program's name (retroarch); the
  // preset's package is its core's.
  const std::string core = preset.core;
  if (state.programMissing && state.coreMissing)
    return program + " is not installed, nor the core " + core + " it needs: install the Debian packages " +
           program + " and " + preset.package;
  if (state.coreMissing)
    return "The core " + core + " that " + program + " needs is missing: install the Debian package " +
           preset.package;
  return program + " is not installed: install the Debian package " + program;
}

std::string notInstalledLabel(const Preset& preset, const PresetState& state) {
  if (!preset.core) return std::string("Not installed (Debian package ") + preset.package + ")";
  if (state.programMissing && state.coreMissing)
    return std::string("Not installed (Debian packages ") + preset.program + " and " + preset.package + ")";
  if (state.coreMissing) return std::string("Core missing (Debian package ") + preset.package + ")";
  return std::string("Not installed (Debian package ") + preset.program + ")";
}

std::vector<size_t> readyOffers(const std::vector<PresetState>& states, const std::string& section,
                                const std::string& key) {
  std::vector<size_t> offers;
  const auto& all = presets();
  for (size_t i = 0; i < all.size() && i < states.size(); ++i)
    if (!states[i].path.empty() && text::equalsNoCase(section, all[i].defaultSection) &&
        text::equalsNoCase(key, all[i].defaultKey))
      offers.push_back(i);
  return offers;
}

std::vector<PresetState> readPresets(CDS_CIni& ini, const Finder& finder) {
  std::vector<PresetState> states;
  for (const Preset& p : presets()) {
    PresetState s;
    const std::string stored = readValue(ini, p.section, p.key);
    if (pathSet(stored)) {
      s.path = stored;
      s.arguments = readValue(ini, argumentsSection(p.section), p.key);
    } else {
      const auto program = finder.program ? finder.program(p.program) : std::nullopt;
      const auto core = p.core && finder.core ? finder.core(p.core) : std::nullopt;
      s.programMissing = !program;
      s.coreMissing = p.core && !core;
      if (program && !s.coreMissing) {
        s.path = *program;
        s.arguments = p.arguments;
        const std::string marker = "{core}";
        if (const size_t at = s.arguments.find(marker); at != std::string::npos)
          s.arguments.replace(at, marker.size(), templateWord(core.value_or("")));
      }
    }
    s.ticked = !s.path.empty() && readValue(ini, p.defaultSection, p.defaultKey) == s.path &&
               readValue(ini, argumentsSection(p.defaultSection), p.defaultKey) == s.arguments;
    states.push_back(std::move(s));
  }
  return states;
}

CheckOutcome presetClicked(CDS_CIni& ini, const Preset& preset, PresetState& state, bool checked) {
  CheckOutcome out;
  if (!checked) {
    // Leaving the system without an emulator, unless it has another one now.
    state.ticked = false;
    const std::string current = readValue(ini, preset.defaultSection, preset.defaultKey);
    const std::string currentArguments = readValue(ini, argumentsSection(preset.defaultSection), preset.defaultKey);
    if (current == state.path && currentArguments == state.arguments)
      out.storedDefault =
          ini.WriteValues(defaultWrites(ini, preset.defaultSection, preset.defaultKey, settings::kEmpty, ""));
    return out;
  }
  if (state.path.empty()) {
    out.clearSelf = true;
    out.message = notInstalledMessage(preset, state);
    out.title = "Error";
    return out;
  }
  std::vector<CDS_CIni::Write> writes = defaultWrites(ini, preset.section, preset.key, state.path, state.arguments);
  if (std::string(preset.section) != preset.defaultSection || !text::equalsNoCase(preset.key, preset.defaultKey)) {
    const auto more = defaultWrites(ini, preset.defaultSection, preset.defaultKey, state.path, state.arguments);
    writes.insert(writes.end(), more.begin(), more.end());
  }
  out.storedDefault = ini.WriteValues(writes);
  if (!out.storedDefault) {
    out.clearSelf = true;
    out.message = ini.LastErrorDescription();
    return out;
  }
  state.ticked = true;
  if (std::string(preset.defaultSection) == section::kDefault)
    for (const EmulatorRow& r : setupRows())
      if (text::equalsNoCase(r.defaultKey, preset.defaultKey)) out.cleared.emplace_back(r.checkBox);
  addPresetBoxes(out.cleared, preset.defaultSection, preset.defaultKey, &preset);
  return out;
}

Status storePresetArguments(CDS_CIni& ini, const Preset& preset, PresetState& state, const std::string& arguments) {
  if (Status usable = arguments::check(arguments); !usable) return usable;
  if (state.path.empty()) return Error{notInstalledMessage(preset, state)};
  std::vector<CDS_CIni::Write> writes = {{preset.section, preset.key, state.path},
                                         {argumentsSection(preset.section), preset.key, arguments}};
  if (state.ticked) writes.push_back({argumentsSection(preset.defaultSection), preset.defaultKey, arguments});
  if (!ini.WriteValues(writes)) return Error{ini.LastErrorDescription()};
  state.arguments = arguments;
  return {};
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
