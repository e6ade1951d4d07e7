#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "emulators/Catalogue.h"
#include "emulators/Setup.h"
#include "store/Settings.h"
#include "support/DefaultSettings.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor::emulators {
namespace {

class SetupRules : public ::testing::Test, protected test::DefaultSettings {};

TEST_F(SetupRules, CatalogueRowsAreConsistent) {
  ASSERT_EQ(setupRows().size(), 18u);
  for (const EmulatorRow& r : setupRows()) {
    // Every box a row clears is a box of the same tab, never itself.
    for (const char* other : r.clears) {
      const EmulatorRow* o = rowByCheckBox(other);
      ASSERT_NE(o, nullptr) << other;
      EXPECT_STREQ(o->tab, r.tab);
      EXPECT_STRNE(o->checkBox, r.checkBox);
    }
  }
  EXPECT_EQ(formatCodeFor("Super Nintendo"), "Snes");
  EXPECT_EQ(formatCodeFor("Atari Lynx"), "Lynx");
  EXPECT_EQ(formatCodeFor("super nintendo"), "super nintendo");
}

TEST_F(SetupRules, BrowseDialogTextsAndCancel) {
  const EmulatorRow& hle = *rowByCheckBox("Hlecheck");
  EXPECT_EQ(setup::browseFilter(hle), "All Files (*.*)|*.*|UltraHLE EXE File (*.exe)|*.exe|Batch (*.bat)|*.bat");
  EXPECT_EQ(setup::browseTitle(hle), "Please select the UltraHLE EXE");

  std::string path = "/opt/uhle";
  ASSERT_TRUE(ini.WriteValue("N64 Emulators", "UltraHLE", path));
  // A cancelled dialog keeps the stored path.
  EXPECT_FALSE(setup::storeBrowsed(ini, hle, "", path));
  EXPECT_EQ(path, "/opt/uhle");
  EXPECT_EQ(value("N64 Emulators", "UltraHLE"), "/opt/uhle");

  EXPECT_TRUE(setup::storeBrowsed(ini, hle, "/opt/new uhle", path));
  EXPECT_EQ(path, "/opt/new uhle");
  EXPECT_EQ(value("N64 Emulators", "UltraHLE"), "/opt/new uhle");
  // The default file's "UtraHLE" is another key.
  EXPECT_EQ(value("N64 Emulators", "UtraHLE"), "Empty");
}

TEST_F(SetupRules, CheckBoxWithoutPath) {
  struct Case {
    const char* box;
    std::vector<std::string> cleared;
    const char* message;
  };
  const std::vector<Case> cases = {
      // Cleared only on success: the other boxes keep their state.
      {"Corncheck", {}, "Corn file not found"},
      {"Nestcheck", {}, "Nesticle file not found"},
      {"KgenCheck", {}, "Kgen file not found"},
      // Cleared first: no box of the tab stays ticked.
      {"Dboycheck", {"Smycheck", "Gb98check", "Vboycheck"}, "DBoy file not found"},
      {"zsCheck", {"s9xwCheck", "s9xCheck"}, "Zsnes Windows file not found"},
  };
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/keep"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    std::string path;
    const setup::CheckOutcome o = setup::checkClicked(ini, *rowByCheckBox(c.box), path);
    EXPECT_EQ(o.cleared, c.cleared);
    EXPECT_TRUE(o.clearSelf);
    EXPECT_EQ(o.message, c.message);
    EXPECT_EQ(o.title, "Error");
    EXPECT_FALSE(o.storedDefault);
  }
  EXPECT_EQ(value("Default", "N64"), "/opt/keep");
}

TEST_F(SetupRules, Snes9xDosTreatsEnterLocationAsMissing) {
  std::string path = setup::kEnterLocation;
  const setup::CheckOutcome o = setup::checkClicked(ini, *rowByCheckBox("s9xCheck"), path);
  EXPECT_EQ(o.message, "You need to enter a value to use this");
  EXPECT_EQ(value("Default", "Snes"), "Empty");
  // Only that box: for the others "Enter Location" is a command name, which
  // is looked up on the PATH and not found there.
  path = setup::kEnterLocation;
  const setup::CheckOutcome zs = setup::checkClicked(ini, *rowByCheckBox("zsCheck"), path);
  EXPECT_FALSE(zs.storedDefault);
  EXPECT_EQ(zs.message, "Zsnes Windows file not found");
}

TEST_F(SetupRules, CheckBoxWithPathBecomesTheDefault) {
  ASSERT_TRUE(ini.WriteValue("N64 Emulators", "Corn", "/opt/corn"));
  std::string path = "/opt/stale";  // re-read from the file before it is stored
  const setup::CheckOutcome o = setup::checkClicked(ini, *rowByCheckBox("Corncheck"), path);
  EXPECT_EQ(o.cleared, (std::vector<std::string>{"Hlecheck", "nemu64check", "Trwcheck"}));
  EXPECT_FALSE(o.clearSelf);
  EXPECT_TRUE(o.message.empty());
  EXPECT_EQ(path, "/opt/corn");
  EXPECT_EQ(value("Default", "N64"), "/opt/corn");

  // A stored "Empty" names no program: refused like a missing path, and the
  // default stays as it was.
  ASSERT_TRUE(ini.WriteValue("Default", "MD", "/opt/gens"));
  std::string kgen = "Empty";
  const setup::CheckOutcome refused = setup::checkClicked(ini, *rowByCheckBox("KgenCheck"), kgen);
  EXPECT_TRUE(refused.clearSelf);
  EXPECT_EQ(refused.message, "Kgen file not found");
  EXPECT_EQ(value("Default", "MD"), "/opt/gens");
}

TEST_F(SetupRules, OpeningTicksTheDefaultsAndWritesNothing) {
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Dboy", "/opt/dboy"));
  ASSERT_TRUE(ini.WriteValue("Default", "GB", "/opt/dboy"));
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/other"));
  const std::string before = dir.read(settings::kFile);
  const setup::Opening o = setup::readOpening(ini);
  EXPECT_EQ(dir.read(settings::kFile), before);
  for (size_t i = 0; i < setupRows().size(); ++i) {
    const std::string box = setupRows()[i].checkBox;
    SCOPED_TRACE(box);
    // The default file leaves rows and defaults "Empty": equal, but a row
    // without a program is never the default. Only Dboy matches its default.
    EXPECT_EQ(o.ticked[i], box == "Dboycheck") << o.paths[i];
  }
}

TEST_F(SetupRules, OkStoresWindowsSnesDefaultsSecondWins) {
  ASSERT_TRUE(ini.WriteValue("SNES Emulators", "Zsnes", "/opt/zsnes"));
  std::string zs, s9xw;
  setup::applyOk(ini, true, zs, true, "/opt/snes9x-gtk", s9xw);
  EXPECT_EQ(zs, "/opt/zsnes");
  EXPECT_EQ(value("Default", "Snes"), "/opt/snes9x-gtk");
  setup::applyOk(ini, true, zs, false, "/opt/snes9x-gtk", s9xw);
  EXPECT_EQ(value("Default", "Snes"), "/opt/zsnes");
}

TEST_F(SetupRules, OkNeverReplacesAChosenDefaultWithEmpty) {
  // Boxes ticked with "Empty" paths (as an old file could leave them).
  ASSERT_TRUE(ini.WriteValue("Default", "Snes", "/usr/games/snes9x"));
  std::string zs, s9xw;
  setup::applyOk(ini, true, zs, true, "Empty", s9xw);
  EXPECT_EQ(value("Default", "Snes"), "/usr/games/snes9x");
  setup::applyOk(ini, true, zs, true, "", s9xw);
  EXPECT_EQ(value("Default", "Snes"), "/usr/games/snes9x");
  // A ticked box whose path is set still writes.
  ASSERT_TRUE(ini.WriteValue("SNES Emulators", "Zsnes", "/opt/zsnes"));
  setup::applyOk(ini, true, zs, true, "Empty", s9xw);
  EXPECT_EQ(value("Default", "Snes"), "/opt/zsnes");
}

// A folder on PATH holding one program, for the command-name checks.
class OnPath : public SetupRules {
 protected:
  OnPath() {
    const char* saved = std::getenv("PATH");
    savedPath_ = saved ? saved : "";
    const std::string bin = dir.path() + "/bin";
    ::mkdir(bin.c_str(), 0755);
    std::ofstream(bin + "/vantor-test-nes") << "#!/bin/sh\n";
    ::chmod((bin + "/vantor-test-nes").c_str(), 0755);
    ::setenv("PATH", bin.c_str(), 1);
  }
  ~OnPath() override { ::setenv("PATH", savedPath_.c_str(), 1); }
  std::string savedPath_;
};

TEST_F(OnPath, CheckBoxLooksCommandNamesUpOnThePath) {
  ASSERT_TRUE(ini.WriteValues({{"NES Emulators", "Nesticle", "vantor-test-nes"},
                               {"NES Emulators", "NesTen", "vantor-test-missing"},
                               {"Default", "NES", "/opt/keep"}}));
  std::string path = "vantor-test-missing";
  setup::CheckOutcome o = setup::checkClicked(ini, *rowByCheckBox("Ntencheck"), path);
  EXPECT_EQ(o.message, "NesTen file not found");
  EXPECT_TRUE(o.clearSelf);
  EXPECT_EQ(value("Default", "NES"), "/opt/keep");
  // Found: stored as typed, so it keeps working wherever the PATH finds it.
  path = "vantor-test-nes";
  o = setup::checkClicked(ini, *rowByCheckBox("Nestcheck"), path);
  EXPECT_TRUE(o.message.empty());
  EXPECT_EQ(value("Default", "NES"), "vantor-test-nes");
}

TEST_F(SetupRules, RowTemplatesTravelWithTheDefault) {
  ASSERT_TRUE(ini.WriteValues({{"NES Emulators", "Nesticle", "/usr/bin/retroarch"},
                               {"NES Emulators", "NesTen", "/usr/games/fceux"}}));
  const EmulatorRow& nest = *rowByCheckBox("Nestcheck");
  EXPECT_TRUE(
      test::succeeded(setup::storeRowArguments(ini, nest, "-L /cores/nestopia_libretro.so {game}", false)));
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "-L /cores/nestopia_libretro.so {game}");
  EXPECT_EQ(value("Default Arguments", "NES"), "");
  // Refused with the reason; nothing is written.
  const std::string before = dir.read(settings::kFile);
  EXPECT_EQ(test::errorOf(setup::storeRowArguments(ini, nest, "-L {core} {game}", false)),
            "The arguments use the unknown name {core}: use {game}, {name}, {file}, {folder} or {stem}");
  EXPECT_EQ(dir.read(settings::kFile), before);

  std::string path = "/usr/bin/retroarch";  // as the screen shows it
  setup::checkClicked(ini, nest, path);
  EXPECT_EQ(value("Default", "NES"), "/usr/bin/retroarch");
  EXPECT_EQ(value("Default Arguments", "NES"), "-L /cores/nestopia_libretro.so {game}");
  // Reopening ticks the row whose program and template are the default.
  const setup::Opening o = setup::readOpening(ini);
  for (size_t i = 0; i < setupRows().size(); ++i) {
    if (std::string(setupRows()[i].defaultKey) == "NES") {
      EXPECT_EQ(o.ticked[i], setupRows()[i].checkBox == nest.checkBox);
    }
  }
  // Editing the default row's template moves the default's along.
  EXPECT_TRUE(
      test::succeeded(setup::storeRowArguments(ini, nest, "-f -L /cores/nestopia_libretro.so {game}", true)));
  EXPECT_EQ(value("Default Arguments", "NES"), "-f -L /cores/nestopia_libretro.so {game}");
  // Another row without a template clears the default's.
  path = "/usr/games/fceux";
  setup::checkClicked(ini, *rowByCheckBox("Ntencheck"), path);
  EXPECT_EQ(value("Default", "NES"), "/usr/games/fceux");
  EXPECT_EQ(value("Default Arguments", "NES"), "");
}

setup::Finder fakeFinder() {
  return setup::Finder{[](const std::string& program) -> std::optional<std::string> {
                         if (program == "fceux") return "/usr/games/fceux";
                         if (program == "retroarch") return "/usr/bin/retroarch";
                         return std::nullopt;
                       },
                       [](const std::string& core) -> std::optional<std::string> {
                         if (core == "nestopia_libretro.so") return "/usr/lib/x86_64-linux-gnu/libretro/" + core;
                         return std::nullopt;
                       }};
}

size_t presetIndex(const std::string& id) {
  for (size_t i = 0; i < presets().size(); ++i)
    if (id == presets()[i].id) return i;
  ADD_FAILURE() << id;
  return 0;
}

TEST_F(SetupRules, PresetsAreFilledInFromWhatIsInstalled) {
  const std::string before = dir.read(settings::kFile);
  std::vector<setup::PresetState> states = setup::readPresets(ini, fakeFinder());
  EXPECT_EQ(dir.read(settings::kFile), before);
  ASSERT_EQ(states.size(), presets().size());
  const size_t fceux = presetIndex("FceuxNes"), ra = presetIndex("RetroArchNes"), gb = presetIndex("RetroArchGb"),
               mednafen = presetIndex("MednafenNes"), mame = presetIndex("MameArcade");
  EXPECT_EQ(states[fceux].path, "/usr/games/fceux");
  EXPECT_EQ(states[fceux].arguments, "{game}");
  EXPECT_EQ(states[ra].path, "/usr/bin/retroarch");
  EXPECT_EQ(states[ra].arguments, "-L /usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so {game}");
  EXPECT_EQ(states[gb].path, "");  // RetroArch is there, its core is not
  EXPECT_EQ(states[mednafen].path, "");
  for (const setup::PresetState& s : states) EXPECT_FALSE(s.ticked);

  // Not installed: refused, naming what is missing and the package that
  // brings it; a missing core is not a missing RetroArch.
  setup::CheckOutcome o = setup::presetClicked(ini, presets()[mednafen], states[mednafen], true);
  EXPECT_TRUE(o.clearSelf);
  EXPECT_EQ(o.message, "mednafen is not installed: install the Debian package mednafen");
  o = setup::presetClicked(ini, presets()[gb], states[gb], true);
  EXPECT_TRUE(o.clearSelf);
  EXPECT_EQ(o.message,
            "The core gambatte_libretro.so that retroarch needs is missing: install the Debian package "
            "libretro-gambatte");
  EXPECT_EQ(setup::notInstalledLabel(presets()[gb], states[gb]), "Core missing (Debian package libretro-gambatte)");
  EXPECT_EQ(dir.read(settings::kFile), before);
  {
    // RetroArch itself missing, with or without its core.
    setup::PresetState neither;
    neither.programMissing = neither.coreMissing = true;
    EXPECT_EQ(setup::notInstalledMessage(presets()[gb], neither),
              "retroarch is not installed, nor the core gambatte_libretro.so it needs: install the Debian packages "
              "retroarch and libretro-gambatte");
    setup::PresetState noProgram;
    noProgram.programMissing = true;
    EXPECT_EQ(setup::notInstalledMessage(presets()[gb], noProgram),
              "retroarch is not installed: install the Debian package retroarch");
    EXPECT_EQ(setup::notInstalledLabel(presets()[gb], noProgram), "Not installed (Debian package retroarch)");
  }
  // What a system without an emulator can be offered: the installed ready
  // rows of that system only.
  EXPECT_EQ(setup::readyOffers(states, "Default", "nes"), (std::vector<size_t>{fceux, ra}));
  EXPECT_TRUE(setup::readyOffers(states, "Default", "GB").empty());
  for (const Preset& p : presets()) EXPECT_TRUE(std::string(p.name).size() > 0) << p.id;
  EXPECT_STREQ(presets()[ra].name, "RetroArch (Nestopia)");

  // Ticked: stored with its template and made the default; the other NES
  // boxes are cleared.
  o = setup::presetClicked(ini, presets()[ra], states[ra], true);
  EXPECT_TRUE(o.message.empty());
  EXPECT_EQ(value("NES Emulators", "RetroArch"), "/usr/bin/retroarch");
  EXPECT_EQ(value("NES Arguments", "RetroArch"), states[ra].arguments);
  EXPECT_EQ(value("Default", "NES"), "/usr/bin/retroarch");
  EXPECT_EQ(value("Default Arguments", "NES"), states[ra].arguments);
  EXPECT_EQ(o.cleared, (std::vector<std::string>{"Nestcheck", "Nest95check", "Ntencheck", "FceuxNescheck",
                                                 "MednafenNescheck"}));
  states = setup::readPresets(ini, fakeFinder());
  EXPECT_TRUE(states[ra].ticked);
  EXPECT_FALSE(states[fceux].ticked);

  // A ticked row wins over the preset, and clears its box.
  std::string nesticle = "/opt/nesticle";
  ASSERT_TRUE(ini.WriteValue("NES Emulators", "Nesticle", nesticle));
  o = setup::checkClicked(ini, *rowByCheckBox("Nestcheck"), nesticle);
  EXPECT_EQ(o.cleared, (std::vector<std::string>{"Nest95check", "Ntencheck", "FceuxNescheck", "MednafenNescheck",
                                                 "RetroArchNescheck"}));
  EXPECT_EQ(value("Default Arguments", "NES"), "");

  // Unticking the default preset leaves its system without an emulator;
  // unticking one that is not the default changes nothing.
  states = setup::readPresets(ini, fakeFinder());
  setup::presetClicked(ini, presets()[fceux], states[fceux], true);
  EXPECT_EQ(value("Default", "NES"), "/usr/games/fceux");
  const std::string ticked = dir.read(settings::kFile);
  setup::presetClicked(ini, presets()[ra], states[ra], false);
  EXPECT_EQ(dir.read(settings::kFile), ticked);
  setup::presetClicked(ini, presets()[fceux], states[fceux], false);
  EXPECT_EQ(value("Default", "NES"), "Empty");

  // MAME keeps its program where launching reads it.
  ASSERT_TRUE(ini.WriteValue("ARCADE Emulators", "MAME", "/usr/games/mame"));
  states = setup::readPresets(ini, fakeFinder());
  EXPECT_EQ(states[mame].path, "/usr/games/mame");
  EXPECT_TRUE(
      test::succeeded(setup::storePresetArguments(ini, presets()[mame], states[mame], "{stem} -rompath {folder}")));
  EXPECT_EQ(value("ARCADE Arguments", "MAME"), "{stem} -rompath {folder}");
  EXPECT_EQ(test::errorOf(setup::storePresetArguments(ini, presets()[mame], states[mame], "-rompath {folder")),
            "The arguments have a \"{\" without its \"}\"");
}

TEST(SetupInicheck, ReportsMissingFilesAndCreatesThemEmpty) {
  test::TempDataDir dir;
  EXPECT_EQ(setup::inicheckMessage(), "oops! both ini files missing");
  EXPECT_TRUE(dir.exists("vantor.ini"));
  EXPECT_TRUE(dir.exists("vtrgames.ini"));
  dir.write("vantor.ini", "[Options]\r\nScreen=0\r\n");
  EXPECT_EQ(setup::inicheckMessage(), "games ini not found");
  dir.write("vtrgames.ini", "[main]\r\nLG no=0\r\n");
  dir.write("vantor.ini", "");
  EXPECT_EQ(setup::inicheckMessage(), "Main ini not found");
  dir.write("vantor.ini", "[Options]\r\nScreen=0\r\n");
  EXPECT_EQ(setup::inicheckMessage(), "");
}

}  // namespace
}  // namespace vantor::emulators
