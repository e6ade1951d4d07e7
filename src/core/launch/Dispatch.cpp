#include "launch/Dispatch.h"

#include "emulators/Arguments.h"
#include "emulators/Catalogue.h"
#include "emulators/Programs.h"
#include "store/Settings.h"

namespace vantor::launch {

namespace em = vantor::emulators;

const std::vector<DispatchRow>& dispatchTable() {
  using A = Argument;
  using S = WindowStyle;
  static const std::vector<DispatchRow> rows = [] {
    const char* const kNotSetUp = "No Emulator has been set up for this system";
    std::vector<DispatchRow> r = {
        {em::format::kSnes, nullptr, em::section::kDefault, em::defaultkey::kSnes, A::Runfile, S::Normal, kNotSetUp},
        {em::format::kNes, nullptr, em::section::kDefault, em::defaultkey::kNes, A::Runfile, S::Maximised, kNotSetUp},
        {em::format::kN64, nullptr, em::section::kDefault, em::defaultkey::kN64, A::Runfile, S::Maximised, kNotSetUp},
        {em::format::kGameboy, nullptr, em::section::kDefault, em::defaultkey::kGb, A::Runfile, S::Normal,
         "No Gameboy Emulator has been set up"},
        {em::format::kMegadrive, nullptr, em::section::kDefault, em::defaultkey::kMd, A::Runfile, S::Normal,
         "No Megadrive / Genesis Emulator has been set up"},
    };
    // Arcade emulators, by the game's Arcade Type.
    struct Arc {
      const char* type;
      A argument;
      const char* message;
    };
    const Arc arcade[] = {
        {"MAME", A::Runfile, "Mame Emulator has not been set up"},
        {"MAME 32", A::Runfile, "Mame32 Emulator has not been set up"},
        {"Callus", A::BaseName, "Callus Emulator has not been set up"},
        {"Callus 95", A::BaseName, "Callus 95 Emulator has not been set up"},
        {"Nebula", A::BaseName, "Nebula Emulator has not been set up"},
        {"Raine", A::Runfile, "Raine Emulator has not been set up"},
        {"Raine 32", A::Runfile, "Raine32 Emulator has not been set up"},
    };
    for (const Arc& a : arcade)
      for (const em::ArcadeEmulator& e : em::arcadeEmulators())
        if (std::string(a.type) == e.arcadeType)
          r.push_back({em::format::kArcade, e.arcadeType, em::section::kArcade, e.launchKey, a.argument, S::Normal,
                       a.message});
    return r;
  }();
  return rows;
}

std::string Splitpath(const std::string& path) {
  if (path.empty()) return "";
  const size_t a = path.find_last_of("\\/");
  if (a == std::string::npos) return "";
  const size_t b = a + 1;
  const size_t dot = path.find('.', b);
  if (dot == std::string::npos) return "";
  return path.substr(b, dot - b);
}

std::string folderOf(const std::string& path) {
  const size_t a = path.find_last_of("\\/");
  if (a == std::string::npos) return "";
  if (a == 0) return path.substr(0, 1);
  return path.substr(0, a);
}

namespace {

// Fills in the program and its arguments: the words of the emulator's
// template, or its usual argument when it has none.
LaunchPlan withEmulator(LaunchPlan plan, const std::string& emulator, const em::arguments::Game& game,
                        const std::string& argumentTemplate, const std::string& usualArgument,
                        const char* usualWhat) {
  plan.program = emulator;
  plan.workingDirectory = folderOf(emulator);
  plan.cmdline = emulator + kCmdsep + usualArgument;
  auto refuse = [&](const std::string& reason) {
    LaunchPlan refused;
    refused.action = LaunchPlan::Action::ShowMessage;
    refused.message = startFailedMessage(emulator, reason);
    refused.cmdline = plan.cmdline;
    refused.style = plan.style;
    return refused;
  };
  if (argumentTemplate.empty()) {
    if (std::string option = em::arguments::optionLike(game, usualWhat, usualArgument); !option.empty())
      return refuse(option);
    // An empty argument (a base name that could not be found) is no argument.
    if (!usualArgument.empty()) plan.arguments = {usualArgument};
    return plan;
  }
  // The template was checked when it was saved; a file edited by hand may
  // still hold a broken one.
  const Expected<std::vector<std::string>> parsed = em::arguments::parse(argumentTemplate);
  if (!parsed) return refuse(parsed.error().message);
  Expected<std::vector<std::string>> expanded = em::arguments::expand(*parsed, game);
  if (!expanded) return refuse(expanded.error().message);
  plan.arguments = std::move(*expanded);
  plan.cmdline = emulator;
  for (const std::string& a : plan.arguments) plan.cmdline += kCmdsep + a;
  return plan;
}

}  // namespace

const DispatchRow* dispatchRowFor(const std::string& gformat, const std::string& arcadeType) {
  const bool arcade = gformat == em::format::kArcade;
  for (const DispatchRow& r : dispatchTable())
    if (arcade ? r.arcadeType && arcadeType == r.arcadeType : !r.arcadeType && gformat == r.format) return &r;
  return nullptr;
}

LaunchPlan planLaunch(const std::string& gformat, const std::string& runfile, const ArcadeTypeReader& arcadeType,
                      const SettingReader& setting, const SettingReader& templates, const std::string& gameName) {
  LaunchPlan plan;
  if (gformat == em::format::kPc) {
    plan.action = LaunchPlan::Action::Start;
    // An emulator chosen for PC games (DOSBox) starts them; without one a
    // PC game is its own program.
    const std::string emulator = templates ? templates(em::section::kDefault, em::defaultkey::kPc) : std::string();
    if (!emulator.empty() && emulator != settings::kEmpty) {
      plan.style = WindowStyle::Maximised;
      return withEmulator(plan, emulator, {runfile, gameName},
                          templates(em::argumentsSection(em::section::kDefault), em::defaultkey::kPc), runfile,
                          "path");
    }
    plan.program = runfile;
    plan.workingDirectory = folderOf(runfile);
    plan.cmdline = runfile;
    plan.style = WindowStyle::Maximised;
    return plan;
  }
  const bool arcade = gformat == em::format::kArcade;
  const DispatchRow* row = dispatchRowFor(gformat, arcade && arcadeType ? arcadeType() : std::string());
  if (!row) {
    // An arcade type nobody knows starts nothing and says nothing.
    if (arcade) return plan;
    plan.action = LaunchPlan::Action::ShowMessage;
    plan.message = kUnsupported;
    return plan;
  }
  const std::string emulator = setting(row->section, row->key);
  const std::string argument = row->argument == Argument::BaseName ? Splitpath(runfile) : runfile;
  plan.cmdline = emulator + kCmdsep + argument;
  plan.style = row->style;
  if (emulator.empty() || emulator == settings::kEmpty) {
    plan.action = LaunchPlan::Action::ShowMessage;
    plan.message = row->message;
    return plan;
  }
  plan.action = LaunchPlan::Action::Start;
  return withEmulator(plan, emulator, {runfile, gameName},
                      templates ? templates(em::argumentsSection(row->section), row->key) : std::string(), argument,
                      row->argument == Argument::BaseName ? "base name" : "path");
}

LaunchPlan planLaunch(const std::string& gformat, const std::string& gname, const std::string& runfile,
                      CDS_CIni& mainini, CDS_CIni& gamesini) {
  return planLaunch(
      gformat, runfile,
      [&] {
        std::string type;
        gamesini.ReadValue(gname, em::kArcadeTypeKey, type);
        return type;
      },
      [&](const std::string& section, const std::string& key) {
        std::string value;
        mainini.ReadValue(section, key, value);
        return value;
      },
      [&](const std::string& section, const std::string& key) {
        std::string value;
        mainini.ReadValue(section, key, value);
        return value;
      },
      gname);
}

Expected<LaunchPlan> locateProgram(LaunchPlan plan) {
  if (!em::programs::isCommandName(plan.program)) return plan;
  const auto found = em::programs::findOnPath(plan.program);
  if (!found) return Error{kNotOnPath};
  plan.program = *found;
  plan.workingDirectory = folderOf(*found);
  return plan;
}

std::string startFailedMessage(const std::string& program, const std::string& reason) {
  std::string text = "Could not start \"" + program + "\"";
  if (!reason.empty()) text += ": " + reason;
  return text;
}

}  // namespace vantor::launch
