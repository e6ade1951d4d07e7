// Start-up: the repair of missing files, the timed reveal and quitting.
#include <QProgressBar>
#include <QTimer>

#include "MainFixture.h"
#include "browse/Browse.h"
#include "store/Repair.h"

namespace vantor::test {
namespace {

TEST_F(MainTest, FirstStartCreatesBothFilesAndShowsNoGames) {
  Main& m = open(false);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_NE(dir.read("vantor.ini").find("[Options]"), std::string::npos);
  EXPECT_EQ(prompter.messages(), (QStringList{QString::fromLatin1(repair::kMainMissing),
                                              QString::fromLatin1(repair::kGamesMissing)}));
  EXPECT_EQ(emusetupShown, 0);
  EXPECT_TRUE(m.Loadstate->isVisibleTo(&m));
  // The count label follows the repaired database.
  EXPECT_EQ(text(m.gcnt[2]), "0");
  EXPECT_TRUE(m.gcnt[2]->isVisibleTo(&m));
  EXPECT_EQ(text(m.Gamename), browse::kNoGamesName);
  EXPECT_TRUE(m.brwBrowser->isVisibleTo(&m));

  m.finishStartup();
  EXPECT_TRUE(m.revealed());
  EXPECT_FALSE(m.Timer1->isActive());
  EXPECT_FALSE(m.gcnt[2]->isVisibleTo(&m));
  EXPECT_FALSE(m.brwBrowser->isVisibleTo(&m));
  EXPECT_FALSE(m.nextbut->isVisibleTo(&m));
  EXPECT_EQ(text(m.Gamename), browse::kNoGamesName);
  EXPECT_EQ(prompter.messages().size(), 2);  // later checks find both files in place
}

TEST_F(MainTest, OnlyTheGamesFileMissing) {
  dir.write("vantor.ini", settingsFile());
  Main& m = open();
  EXPECT_EQ(prompter.messages(), QStringList{QString::fromLatin1(repair::kGamesMissing)});
  EXPECT_EQ(text(m.Loadstate), repair::kGamesCreating);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_EQ(emusetupShown, 0);
}

TEST_F(MainTest, OnlyTheSettingsFileMissingOpensEmulatorSetUp) {
  dir.write("vtrgames.ini", gamesFile({{.section = "Zelda", .name = "Zelda"}}));
  open();
  EXPECT_EQ(emusetupShown, 1);
  EXPECT_EQ(prompter.messages(), QStringList{QString::fromLatin1(repair::kMainMissing)});
  EXPECT_NE(dir.read("vantor.ini").find("[Options]"), std::string::npos);
}

}  // namespace
}  // namespace vantor::test
