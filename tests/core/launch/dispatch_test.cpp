#include <gtest/gtest.h>

#include <map>

#include "ini/CDS_CIni.h"
#include "emulators/Catalogue.h"
#include "launch/Dispatch.h"
#include "store/Settings.h"
#include "support/TempDataDir.h"

namespace vantor::launch {
namespace {

using Action = LaunchPlan::Action;

// A settings file held in memory: section/key -> value.
struct FakeSettings {
  std::map<std::pair<std::string, std::string>, std::string> values;
  std::vector<std::pair<std::string, std::string>> asked;
  SettingReader reader() {
    return [this](const std::string& s, const std::string& k) {
      asked.emplace_back(s, k);
      auto it = values.find({s, k});
      return it == values.end() ? std::string() : it->second;
    };
  }
};

ArcadeTypeReader arcade(const std::string& type) {
  return [type] { return type; };
}

struct Row {
  std::string format, arcadeType, section, key, runfile, argument;
  WindowStyle style;
  std::string message;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"SNES", "", "Default", "Snes", "/roms/Mario World.smc", "/roms/Mario World.smc", WindowStyle::Normal,
       "No Emulator has been set up for this system"},
      {"NES", "", "Default", "NES", "/roms/zelda.nes", "/roms/zelda.nes", WindowStyle::Maximised,
       "No Emulator has been set up for this system"},
      {"N64", "", "Default", "N64", "/roms/mk.v64", "/roms/mk.v64", WindowStyle::Maximised,
       "No Emulator has been set up for this system"},
      {"Gameboy", "", "Default", "GB", "/roms/tetris.gb", "/roms/tetris.gb", WindowStyle::Normal,
       "No Gameboy Emulator has been set up"},
      {"Megadrive / Genesis", "", "Default", "MD", "/roms/sonic.bin", "/roms/sonic.bin", WindowStyle::Normal,
       "No Megadrive / Genesis Emulator has been set up"},
      {"Arcade", "MAME", "ARCADE Emulators", "Mame", "/roms/pacman.zip", "/roms/pacman.zip", WindowStyle::Normal,
       "Mame Emulator has not been set up"},
      {"Arcade", "MAME 32", "ARCADE Emulators", "Mame 32", "/roms/galaga.zip", "/roms/galaga.zip",
       WindowStyle::Normal, "Mame32 Emulator has not been set up"},
      {"Arcade", "Callus", "ARCADE Emulators", "Callus", "C:\\ROMS\\SF2.ZIP", "SF2", WindowStyle::Normal,
       "Callus Emulator has not been set up"},
      {"Arcade", "Callus 95", "ARCADE Emulators", "Callus 95", "/roms/ffight.zip", "ffight", WindowStyle::Normal,
       "Callus 95 Emulator has not been set up"},
      {"Arcade", "Nebula", "ARCADE Emulators", "Nebula", "/roms/neogeo/mslug.zip", "mslug", WindowStyle::Normal,
       "Nebula Emulator has not been set up"},
      {"Arcade", "Raine", "ARCADE Emulators", "Raine", "/roms/rastan.zip", "/roms/rastan.zip", WindowStyle::Normal,
       "Raine Emulator has not been set up"},
      {"Arcade", "Raine 32", "ARCADE Emulators", "Raine 32", "/roms/bubble.zip", "/roms/bubble.zip",
       WindowStyle::Normal, "Raine32 Emulator has not been set up"},
  };
  return r;
}

TEST(Dispatch, EveryRowStartsItsEmulatorWithItsArgument) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.format + "/" + row.arcadeType);
    FakeSettings s;
    s.values[{row.section, row.key}] = "/opt/emu/bin/emulator";
    const LaunchPlan p = planLaunch(row.format, row.runfile, arcade(row.arcadeType), s.reader());
    ASSERT_EQ(p.action, Action::Start);
    EXPECT_EQ(s.asked, (std::vector<std::pair<std::string, std::string>>{{row.section, row.key}}));
    EXPECT_EQ(p.program, "/opt/emu/bin/emulator");
    EXPECT_EQ(p.arguments, std::vector<std::string>{row.argument});
    EXPECT_EQ(p.workingDirectory, "/opt/emu/bin");
    EXPECT_EQ(p.cmdline, "/opt/emu/bin/emulator " + row.argument);
    EXPECT_EQ(p.style, row.style);
  }
}

TEST(Dispatch, EmulatorNotSetUpShowsTheRowsMessage) {
  for (const Row& row : rows())
    for (const char* stored : {"", "Empty"}) {
      SCOPED_TRACE(row.format + "/" + row.arcadeType + " stored='" + stored + "'");
      FakeSettings s;
      if (*stored) s.values[{row.section, row.key}] = stored;
      const LaunchPlan p = planLaunch(row.format, row.runfile, arcade(row.arcadeType), s.reader());
      EXPECT_EQ(p.action, Action::ShowMessage);
      EXPECT_EQ(p.message, row.message);
      EXPECT_TRUE(p.program.empty());
    }
}

TEST(Dispatch, ComparisonsAreExact) {
  struct Case {
    std::string format, arcadeType;
    Action action;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"snes", "", Action::ShowMessage, kUnsupported},
      {"SNES ", "", Action::ShowMessage, kUnsupported},
      {"Megadrive", "", Action::ShowMessage, kUnsupported},
      {"Amiga", "", Action::ShowMessage, kUnsupported},
      {"", "", Action::ShowMessage, kUnsupported},
      {"arcade", "MAME", Action::ShowMessage, kUnsupported},
      // An arcade type nobody knows starts nothing and says nothing.
      {"Arcade", "Mame", Action::Nothing, ""},
      {"Arcade", "MAME32", Action::Nothing, ""},
      {"Arcade", "", Action::Nothing, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + "/" + c.arcadeType);
    FakeSettings s;
    for (const Row& row : rows()) s.values[{row.section, row.key}] = "/opt/emu";
    const LaunchPlan p = planLaunch(c.format, "/roms/game.zip", arcade(c.arcadeType), s.reader());
    EXPECT_EQ(p.action, c.action);
    EXPECT_EQ(p.message, c.message);
    EXPECT_TRUE(s.asked.empty());
  }
}

TEST(Dispatch, ArcadeTypeIsReadOnlyForArcadeGames) {
  FakeSettings s;
  s.values[{"Default", "Snes"}] = "/opt/snes";
  bool read = false;
  planLaunch("SNES", "/roms/a.smc", [&] { read = true; return std::string("MAME"); }, s.reader());
  EXPECT_FALSE(read);
}

TEST(Dispatch, PcGameStartsItsOwnFileMaximised) {
  FakeSettings s;
  const LaunchPlan p = planLaunch("PC", "/home/me/Games/Doom II/doom2", arcade(""), s.reader());
  EXPECT_EQ(p.action, Action::Start);
  EXPECT_EQ(p.program, "/home/me/Games/Doom II/doom2");
  EXPECT_TRUE(p.arguments.empty());
  EXPECT_EQ(p.workingDirectory, "/home/me/Games/Doom II");
  EXPECT_EQ(p.cmdline, "/home/me/Games/Doom II/doom2");
  EXPECT_EQ(p.style, WindowStyle::Maximised);
  EXPECT_TRUE(s.asked.empty());
}

TEST(Dispatch, PathsWithBlanksQuotesAndSemicolonsStayOneArgument) {
  for (const std::string runfile :
       {"/roms/Super Mario World (E).smc", "/roms/it's \"quoted\".smc", "/roms/a; rm -rf ~.smc", "/roms/$(id).smc"}) {
    SCOPED_TRACE(runfile);
    FakeSettings s;
    s.values[{"Default", "Snes"}] = "/opt/my emulators/snes9x";
    const LaunchPlan p = planLaunch("SNES", runfile, arcade(""), s.reader());
    EXPECT_EQ(p.program, "/opt/my emulators/snes9x");
    EXPECT_EQ(p.arguments, std::vector<std::string>{runfile});
    EXPECT_EQ(p.workingDirectory, "/opt/my emulators");
    // The display text is the plain join, no quotes added.
    EXPECT_EQ(p.cmdline, "/opt/my emulators/snes9x " + runfile);
  }
}

TEST(Dispatch, NebulaGameWithoutDotGetsCommandAndOneBlank) {
  FakeSettings s;
  s.values[{"ARCADE Emulators", "Nebula"}] = "/opt/nebula";
  const LaunchPlan p = planLaunch("Arcade", "/roms/neogeo/mslug", arcade("Nebula"), s.reader());
  EXPECT_EQ(p.action, Action::Start);
  EXPECT_EQ(p.cmdline, "/opt/nebula ");
  EXPECT_TRUE(p.arguments.empty());
}

TEST(Dispatch, TemplatesReplaceTheUsualArgument) {
  struct Case {
    std::string format, arcadeType, section, key, runfile, stored;
    std::vector<std::string> arguments;
  };
  const std::vector<Case> cases = {
      {"NES", "", "Default Arguments", "NES", "/roms/My Zelda.nes", "-L /cores/nestopia_libretro.so {game}",
       {"-L", "/cores/nestopia_libretro.so", "/roms/My Zelda.nes"}},
      {"Arcade", "MAME", "ARCADE Arguments", "Mame", "/roms/neogeo/mslug.zip", "{stem} -rompath {folder}",
       {"mslug", "-rompath", "/roms/neogeo"}},
      // No template: the usual argument, base name included.
      {"Arcade", "Nebula", "ARCADE Arguments", "Nebula", "/roms/neogeo/mslug.zip", "", {"mslug"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format + "/" + c.arcadeType);
    FakeSettings s, templates;
    for (const Row& row : rows()) s.values[{row.section, row.key}] = "/opt/emu";
    if (!c.stored.empty()) templates.values[{c.section, c.key}] = c.stored;
    const LaunchPlan p = planLaunch(c.format, c.runfile, arcade(c.arcadeType), s.reader(), templates.reader());
    ASSERT_EQ(p.action, Action::Start);
    EXPECT_EQ(p.arguments, c.arguments);
    EXPECT_EQ(templates.asked, (std::vector<std::pair<std::string, std::string>>{{c.section, c.key}}));
  }
  // A template broken by hand in the file is reported, nothing starts.
  FakeSettings s, templates;
  s.values[{"Default", "Snes"}] = "/opt/snes";
  templates.values[{"Default Arguments", "Snes"}] = "{rom}";
  const LaunchPlan p = planLaunch("SNES", "/roms/a.smc", arcade(""), s.reader(), templates.reader());
  EXPECT_EQ(p.action, Action::ShowMessage);
  EXPECT_EQ(p.message,
            "Could not start \"/opt/snes\": The arguments use the unknown name {rom}: use {game}, {name}, {file}, "
            "{folder} or {stem}");
}

// Each preset's template, as its row fills it in, gives its emulator what
// that emulator's command line expects: the game file for mednafen, FCEUX
// and DOSBox, the core then the game for RetroArch, the set's name and the
// folder holding it for MAME.
TEST(Dispatch, EveryPresetGivesItsEmulatorWhatItExpects) {
  struct Expect {
    const char* format;
    const char* arcadeType;
    std::string runfile;
    std::vector<std::string> arguments;  // "CORE" stands for the core's path
  };
  const std::string snes = "/roms/Super Mario World.smc", nes = "/roms/-zelda/Zelda.nes", gb = "/roms/Tetris.gb",
                    md = "/roms/Sonic.md", mame = "/roms/neogeo/mslug.zip", dos = "/dos/DOOM.EXE";
  const std::map<std::string, Expect> expected = {
      {"MednafenSnes", {"SNES", nullptr, snes, {snes}}},
      {"RetroArchSnes", {"SNES", nullptr, snes, {"-L", "CORE", snes}}},
      {"FceuxNes", {"NES", nullptr, nes, {nes}}},
      {"MednafenNes", {"NES", nullptr, nes, {nes}}},
      {"RetroArchNes", {"NES", nullptr, nes, {"-L", "CORE", nes}}},
      {"MednafenGb", {"Gameboy", nullptr, gb, {gb}}},
      {"RetroArchGb", {"Gameboy", nullptr, gb, {"-L", "CORE", gb}}},
      {"MednafenMd", {"Megadrive / Genesis", nullptr, md, {md}}},
      {"MameArcade", {"Arcade", "MAME", mame, {"mslug", "-rompath", "/roms/neogeo"}}},
      {"DosboxPc", {"PC", nullptr, dos, {dos}}},
  };
  for (const emulators::Preset& preset : emulators::presets()) {
    SCOPED_TRACE(preset.id);
    const auto e = expected.find(preset.id);
    ASSERT_NE(e, expected.end()) << "a new preset: say what its emulator expects";
    const std::string core = preset.core ? std::string("/usr/lib/libretro/") + preset.core : "";
    std::string words = preset.arguments;
    if (const size_t at = words.find("{core}"); at != std::string::npos) words.replace(at, 6, core);
    FakeSettings s, own;
    // Launching reads an arcade emulator under its launch key ("Mame"; the file ignores letter case).
    std::string key = preset.defaultKey;
    for (const emulators::ArcadeEmulator& a : emulators::arcadeEmulators())
      if (e->second.arcadeType && std::string(a.arcadeType) == e->second.arcadeType) key = a.launchKey;
    s.values[{preset.defaultSection, key}] = "/usr/games/emu";
    own.values[{preset.defaultSection, preset.defaultKey}] = "/usr/games/emu";
    own.values[{emulators::argumentsSection(preset.defaultSection), key}] = words;
    const LaunchPlan p = planLaunch(e->second.format, e->second.runfile, arcade(e->second.arcadeType ? e->second.arcadeType : ""),
                                    s.reader(), own.reader(), "Shown Name");
    ASSERT_EQ(p.action, Action::Start) << p.message;
    std::vector<std::string> want = e->second.arguments;
    for (std::string& w : want)
      if (w == "CORE") w = core;
    EXPECT_EQ(p.arguments, want);
  }
}

// A base name or path that begins with "-" would be an option: refused,
// nothing starts, and the message names the file.
TEST(Dispatch, UsualArgumentsThatLookLikeOptionsAreRefused) {
  FakeSettings s;
  s.values[{"ARCADE Emulators", "Nebula"}] = "/opt/nebula";
  s.values[{"Default", "Snes"}] = "/opt/snes";
  LaunchPlan p = planLaunch("Arcade", "/roms/neogeo/-L.zip", arcade("Nebula"), s.reader());
  EXPECT_EQ(p.action, Action::ShowMessage);
  EXPECT_EQ(p.message,
            "Could not start \"/opt/nebula\": the game file \"/roms/neogeo/-L.zip\" cannot be given to the emulator: "
            "its base name \"-L\" begins with \"-\", so the emulator would take it for an option. Rename the file.");
  EXPECT_TRUE(p.arguments.empty());
  p = planLaunch("SNES", "-L.smc", arcade(""), s.reader());
  EXPECT_EQ(p.action, Action::ShowMessage);
  p = planLaunch("SNES", "/roms/-L.smc", arcade(""), s.reader());
  EXPECT_EQ(p.action, Action::Start) << "an absolute path is never an option";
}

TEST(Dispatch, PcGamesStartThroughTheChosenEmulator) {
  FakeSettings s, own;
  own.values[{"Default", "PC"}] = "/usr/bin/dosbox";
  LaunchPlan p = planLaunch("PC", "/home/me/Dos Games/DOOM.EXE", arcade(""), s.reader(), own.reader());
  EXPECT_EQ(p.action, Action::Start);
  EXPECT_EQ(p.program, "/usr/bin/dosbox");
  EXPECT_EQ(p.arguments, std::vector<std::string>{"/home/me/Dos Games/DOOM.EXE"});
  EXPECT_EQ(p.workingDirectory, "/usr/bin");
  EXPECT_EQ(p.style, WindowStyle::Maximised);
  own.values[{"Default Arguments", "PC"}] = "{game} -exit";
  p = planLaunch("PC", "/home/me/Dos Games/DOOM.EXE", arcade(""), s.reader(), own.reader());
  EXPECT_EQ(p.arguments, (std::vector<std::string>{"/home/me/Dos Games/DOOM.EXE", "-exit"}));
  // "Empty" (the box cleared): the game starts itself again.
  own.values[{"Default", "PC"}] = "Empty";
  p = planLaunch("PC", "/home/me/Games/doom2", arcade(""), s.reader(), own.reader());
  EXPECT_EQ(p.program, "/home/me/Games/doom2");
  EXPECT_TRUE(p.arguments.empty());
  EXPECT_TRUE(s.asked.empty());
}

TEST(Splitpath, BaseNames) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"C:\\ROMS\\NEOGEO\\mslug.zip", "mslug"},
      {"C:\\ROMS\\a.b.zip", "a"},
      {"mslug.zip", ""},
      {"", ""},
      {"C:\\ROMS\\mslug", ""},
      {"C:\\ROMS.OLD\\mslug", ""},
      {"/roms/neogeo/mslug.zip", "mslug"},
      {"/roms/Metal Slug 2.zip", "Metal Slug 2"},
      {"/roms/.hidden.zip", ""},
      {"/roms.d/kof98.zip", "kof98"},
  };
  for (const auto& [path, base] : cases) EXPECT_EQ(Splitpath(path), base) << path;
}

TEST(Dispatch, ReadsTheSettingsAndGamesFiles) {
  test::TempDataDir dir;
  CDS_CIni mainini(settings::kFile), gamesini("vtrgames.ini");
  settings::writeDefaults(mainini);
  // The default file writes the NES default as "Nes"; keys match in any case.
  ASSERT_TRUE(mainini.WriteValue("Default", "Nes", "/opt/nestopia"));
  ASSERT_TRUE(mainini.WriteValue("ARCADE Emulators", "MAME 32", "/usr/games/mame"));
  ASSERT_TRUE(gamesini.WriteValue("Galaga", "Arcade Type", "MAME 32"));
  ASSERT_TRUE(gamesini.WriteValue("Pacman", "Arcade Type", "Mame"));

  LaunchPlan p = planLaunch("NES", "Zelda", "/roms/zelda.nes", mainini, gamesini);
  EXPECT_EQ(p.action, Action::Start);
  EXPECT_EQ(p.program, "/opt/nestopia");

  p = planLaunch("Arcade", "Galaga", "/roms/galaga.zip", mainini, gamesini);
  EXPECT_EQ(p.program, "/usr/games/mame");
  EXPECT_EQ(p.arguments, std::vector<std::string>{"/roms/galaga.zip"});

  p = planLaunch("Arcade", "Pacman", "/roms/pacman.zip", mainini, gamesini);
  EXPECT_EQ(p.action, Action::Nothing);

  // The default file leaves every emulator "Empty".
  p = planLaunch("SNES", "Mario", "/roms/mario.smc", mainini, gamesini);
  EXPECT_EQ(p.action, Action::ShowMessage);
  EXPECT_EQ(p.message, "No Emulator has been set up for this system");
}

}  // namespace
}  // namespace vantor::launch
