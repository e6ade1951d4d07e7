#include <gtest/gtest.h>

#include "fixture.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "maintenance/Table.h"
#include "support/Succeeded.h"

namespace vantor::test {
namespace {

// Reading every game: letter case of keys ignored, the first of two equal
// keys wins, missing keys and sections give empty fields, "Arcade Type" only
// for games whose Format is exactly "Arcade".
TEST(Table, ReadsEveryGameByTheFileRules) {
  TempDataDir dir;
  dir.write(gamesdb::kFile,
            "[main]\r\nLG no=6\r\n1=Alpha\r\n2=beta\r\n4=Nowhere\r\n5=Arc\r\n6=Plain\r\n"
            "[Alpha]\r\nGamename=Alpha\r\nFORMAT=SNES\r\nformat=NES\r\nFilename=\r\nPicT = /a.png \r\n"
            "Map=Empty\r\nArcade Type=MAME\r\n"
            "[BETA]\r\ngamename=beta\r\nWalkthrough=/w.txt\r\nmusic=/m.mp3\r\nGamedesc=one; two = three\r\n"
            "[Arc]\r\nFormat=Arcade\r\nArcade type=Raine\r\nPicu=/u.png\r\n"
            "[Plain]\r\nFormat=arcade\r\nArcade Type=MAME\r\n");
  const Expected<GameTable> table = maintenance::readTable();
  ASSERT_TRUE(succeeded(table));
  std::vector<Gamerec> actual;
  for (const GameView& g : table->rows()) actual.push_back(recordOf(g));
  ASSERT_EQ(actual.size(), 6u);
  EXPECT_EQ(actual[0].Format, "SNES");
  EXPECT_EQ(actual[0].Filename, "");
  EXPECT_EQ(actual[0].PicT, "/a.png");
  EXPECT_EQ(actual[1].Section, "beta");
  EXPECT_EQ(actual[1].Gamename, "beta");
  EXPECT_EQ(actual[1].Music, "/m.mp3");
  EXPECT_EQ(actual[1].Gamedesc, "one; two = three");
  EXPECT_EQ(actual[2], Gamerec{}) << "a missing [main] entry";
  EXPECT_EQ(actual[3].Section, "Nowhere");
  EXPECT_EQ(actual[3].Format, "") << "a section that does not exist";
  EXPECT_EQ(actual[5].ArcadeType, "") << "\"arcade\" is not \"Arcade\"";
  EXPECT_EQ(actual[0].ArcadeType, "");
  EXPECT_EQ(actual[4].ArcadeType, "Raine");
  EXPECT_EQ(actual[4].PicU, "/u.png");

  std::vector<std::string> names;
  for (const Gamerec& g : actual) names.push_back(g.Section);
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "", "Nowhere", "Arc", "Plain"}));
}

// The table hands out views into the file it read: they must stay what was
// read while the file changes afterwards, and come out as UTF-8 from a file
// in Windows-1252.
TEST(Table, ViewsOutliveChangesAndComeOutAsUtf8) {
  TempDataDir dir;
  dir.write(gamesdb::kFile, "[main]\r\nLG no=1\r\n1=Caf\xE9\r\n[Caf\xE9]\r\nGamename=Caf\xE9 Racer\r\nFormat=SNES\r\n");
  const Expected<GameTable> read = maintenance::readTable();
  ASSERT_TRUE(succeeded(read));
  const GameTable& table = *read;
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0].Section, "Caf\u00e9");
  EXPECT_EQ(table[0].Gamename, "Caf\u00e9 Racer");

  CDS_CIni db(gamesdb::kFile);
  ASSERT_TRUE(db.WriteValue("Caf\u00e9", "Gamename", "Renamed"));
  dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
  inistore::forget(datadir::resolve(gamesdb::kFile));
  EXPECT_EQ(table[0].Gamename, "Caf\u00e9 Racer");
  EXPECT_EQ(recordOf(table[0]).Format, "SNES");
}

// A damaged count far beyond the file's lines must not make the reader
// allocate a row for every number it claims.
TEST(Table, DamagedCountIsHeldToWhatTheFileHolds) {
  TempDataDir dir;
  dir.write(gamesdb::kFile, "[main]\r\nLG no=999999999999\r\n1=Alpha\r\n2=Beta\r\n[Alpha]\r\nFormat=NES\r\n");
  const Expected<GameTable> read = maintenance::readTable();
  ASSERT_TRUE(succeeded(read));
  const GameTable& table = *read;
  ASSERT_GE(table.size(), 2u);
  EXPECT_LE(table.size(), 7u);
  EXPECT_EQ(table[0].Format, "NES");
  EXPECT_EQ(table[1].Section, "Beta");
  EXPECT_EQ(table[2].Section, "");
}

}  // namespace
}  // namespace vantor::test
