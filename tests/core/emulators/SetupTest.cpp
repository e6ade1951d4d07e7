#include <gtest/gtest.h>

#include "emulators/Catalogue.h"
#include "emulators/Setup.h"
#include "store/Settings.h"
#include "support/DefaultSettings.h"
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
  // Only that box: for the others "Enter Location" is a path.
  path = setup::kEnterLocation;
  EXPECT_TRUE(setup::checkClicked(ini, *rowByCheckBox("zsCheck"), path).storedDefault);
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

  // A stored "Empty" is a path here and becomes the default.
  ASSERT_TRUE(ini.WriteValue("Default", "MD", "/opt/gens"));
  std::string kgen = "Empty";
  setup::checkClicked(ini, *rowByCheckBox("KgenCheck"), kgen);
  EXPECT_EQ(value("Default", "MD"), "Empty");
}

TEST_F(SetupRules, OpeningTicksTheDefaultsAndWritesNothing) {
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Dboy", "/opt/dboy"));
  ASSERT_TRUE(ini.WriteValue("Default", "GB", "/opt/dboy"));
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/other"));
  const std::string before = dir.read(settings::kFile);
  const setup::Opening o = setup::readOpening(ini);
  EXPECT_EQ(dir.read(settings::kFile), before);
  EXPECT_EQ(o.screenMode, "0");
  for (size_t i = 0; i < setupRows().size(); ++i) {
    const std::string box = setupRows()[i].checkBox;
    SCOPED_TRACE(box);
    // The default file leaves rows and defaults "Empty", which are equal;
    // no N64 row matches "/opt/other", and only Dboy matches the GB default.
    const bool n64 = std::string(setupRows()[i].defaultKey) == "N64";
    const bool gb = std::string(setupRows()[i].defaultKey) == "GB";
    EXPECT_EQ(o.ticked[i], gb ? box == "Dboycheck" : !n64) << o.paths[i];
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
