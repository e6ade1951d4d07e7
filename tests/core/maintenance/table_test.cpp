#include <gtest/gtest.h>

#include "Fixture.h"
#include "maintenance/Table.h"

namespace vantor::test {
namespace {

// The one-pass reader must give exactly what reading game by game gives.
TEST(Table, ReadsWhatReadingGameByGameReads) {
  TempDataDir dir;
  dir.write(gamesdb::kFile,
            "[main]\r\nLG no=6\r\n1=Alpha\r\n2=beta\r\n4=Nowhere\r\n5=Arc\r\n6=Plain\r\n"
            "[Alpha]\r\nGamename=Alpha\r\nFORMAT=SNES\r\nformat=NES\r\nFilename=\r\nPicT = /a.png \r\n"
            "Map=Empty\r\nArcade Type=MAME\r\n"
            "[BETA]\r\ngamename=beta\r\nWalkthrough=/w.txt\r\nmusic=/m.mp3\r\nGamedesc=one; two = three\r\n"
            "[Arc]\r\nFormat=Arcade\r\nArcade type=Raine\r\nPicu=/u.png\r\n"
            "[Plain]\r\nFormat=arcade\r\nArcade Type=MAME\r\n");
  std::vector<Gamerec> expected, actual;
  std::string error;
  ASSERT_TRUE(gamesdb::readAllGames(gamesdb::kFile, expected, error));
  ASSERT_TRUE(maintenance::readTable(actual, error));
  ASSERT_EQ(actual.size(), 6u);
  EXPECT_EQ(actual, expected);
  EXPECT_EQ(actual[0].Format, "SNES");
  EXPECT_EQ(actual[0].ArcadeType, "");
  EXPECT_EQ(actual[4].ArcadeType, "Raine");
  EXPECT_EQ(actual[4].PicU, "/u.png");

  std::vector<std::string> names;
  ASSERT_TRUE(maintenance::readNames(names, error));
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "beta", "", "Nowhere", "Arc", "Plain"}));
}

}  // namespace
}  // namespace vantor::test
