#include <gtest/gtest.h>

#include "fixture.h"
#include "maintenance/SetupMode.h"
#include "support/Succeeded.h"

namespace vantor::test {
namespace {

using maintenance::SetupValues;

TEST(SetupMode, OnlyARealGameSectionCanBeEdited) {
  for (const char* s : {"", "  ", "main", "Main", " MAIN "}) EXPECT_FALSE(maintenance::canEditSection(s)) << s;
  for (const char* s : {"Zeta", "mainframe"}) EXPECT_TRUE(maintenance::canEditSection(s)) << s;
}

TEST(SetupMode, RoundTripChangesOnlyTheSevenKeysOfThatGame) {
  TempDataDir dir;
  writeDatabase(dir, games({"A", "B"}));
  CDS_CIni db(gamesdb::kFile);
  SetupValues v;
  maintenance::readSetup(db, "B", v);
  const std::string before = dir.read(gamesdb::kFile);
  ASSERT_TRUE(succeeded(maintenance::checkSetup(v)));
  ASSERT_TRUE(succeeded(maintenance::writeSetup(db, "B", v)));
  EXPECT_EQ(dir.read(gamesdb::kFile), before);

  v.Map = "";
  v.PicT = "/new/title.png";
  v.Gamedesc = "two\nlines";
  ASSERT_TRUE(succeeded(maintenance::checkSetup(v)));
  ASSERT_TRUE(succeeded(maintenance::writeSetup(db, "B", v)));
  EXPECT_EQ(value("B", "PicT"), "/new/title.png");
  EXPECT_EQ(value("B", "Map"), "<missing>");
  EXPECT_NE(dir.read(gamesdb::kFile).find("Map=\r\n"), std::string::npos);
  EXPECT_EQ(value("B", "Gamedesc"), "two lines");
  EXPECT_EQ(value("A", "PicT"), "/pics/A-t.png");
  EXPECT_EQ(value("B", "Format"), "SNES");
}

TEST(SetupMode, MissingKeysKeepThePreviousValues) {
  TempDataDir dir;
  dir.write(gamesdb::kFile, "[main]\r\nLG no=1\r\n1=A\r\n[A]\r\nGamename=A\r\nFilename=/a\r\n");
  CDS_CIni db(gamesdb::kFile);
  SetupValues v;
  v.Walkthrough = "";
  v.Music = "kept";
  maintenance::readSetup(db, "A", v);
  EXPECT_EQ(v.Filename, "/a");
  EXPECT_EQ(v.Music, "kept");
  EXPECT_EQ(v.Walkthrough, "");
}

TEST(SetupMode, PathsWithLineBreaksAreRefused) {
  SetupValues v;
  v.Walkthrough = "/docs/a.txt\n[main]";
  const Status checked = maintenance::checkSetup(v);
  ASSERT_FALSE(checked);
  EXPECT_EQ(checked.error().message, "Line breaks are not allowed in the walkthrough file");
}

}  // namespace
}  // namespace vantor::test
