#include <gtest/gtest.h>

#include "fixture.h"
#include "maintenance/AddGame.h"
#include "maintenance/LineLog.h"
#include "maintenance/Sort.h"
#include "support/Succeeded.h"

namespace vantor::test {
namespace {

using maintenance::NewGame;

NewGame complete(const std::string& name = "Zeta") {
  NewGame g;
  g.name = name;
  g.format = "SNES";
  g.arcadeType = maintenance::kChooseEmulator;
  g.path = "/roms/zeta.smc";
  g.description = "A game";
  return g;
}

std::string check(NewGame& g) {
  CDS_CIni db(gamesdb::kFile);
  const Status checked = maintenance::checkNewGame(g, db);
  return checked ? "<ok>" : checked.error().message;
}

TEST(AddChecks, EachCheckInItsOrderWithItsMessage) {
  TempDataDir dir;
  writeDatabase(dir, games({"zeta", "Beta"}));
  auto with = [](auto change) {
    NewGame g = complete("Gamma");
    change(g);
    return g;
  };
  const struct {
    NewGame game;
    std::string message;
  } cases[] = {
      {NewGame{}, "Invalid Name"},
      {with([](NewGame& g) { g.name = "   "; }), "Invalid Name"},
      {with([](NewGame& g) { g.format = "Choose"; }), "Invalid Format"},
      {with([](NewGame& g) { g.format = "Choose"; g.path = ""; }), "Invalid Format"},
      {with([](NewGame& g) { g.format = "Arcade"; }), "Invalid Emulator for Arcade"},
      {with([](NewGame& g) { g.path = ""; }), "You HAVE to have a filename"},
      {with([](NewGame& g) { g.description = ""; }), "Please type in a short description"},
      {with([](NewGame& g) { g.name = "Zeta"; }),
       "There is already a game called zeta in the database, please choose another name"},
      {with([](NewGame& g) { g.name = " BETA "; }),
       "There is already a game called Beta in the database, please choose another name"},
      {with([](NewGame& g) { g.name = "\"\""; }), "Invalid Name"},
      {with([](NewGame& g) { g.name = "'Zeta'"; }),
       "There is already a game called zeta in the database, please choose another name"},
      {with([](NewGame& g) { g.name = "main"; }), maintenance::kNameIsMain},
      {with([](NewGame& g) { g.name = "Main "; }), maintenance::kNameIsMain},
      {with([](NewGame& g) { g.name = "Two\nLines"; }), "Line breaks are not allowed in the game name"},
      {with([](NewGame& g) { g.path = "/roms/a\r\nLG no=0"; }), "Line breaks are not allowed in the game path"},
      {with([](NewGame& g) { g.music = "a\nb"; }), "Line breaks are not allowed in the game music"},
      {with([](NewGame& g) { g.map = "a\nb"; }), "Line breaks are not allowed in the map file"},
      {with([](NewGame& g) { g.format = "Arcade"; g.arcadeType = "MAME\n"; }),
       "Line breaks are not allowed in the emulator"},
      {with([](NewGame& g) { g.arcadeType = "ignored\n"; }), "<ok>"},
      {with([](NewGame& g) { g.format = "Lynx"; }), "<ok>"},
      {with([](NewGame& g) { g.format = "Arcade"; g.arcadeType = "MAME"; }), "<ok>"},
  };
  for (auto c : cases) EXPECT_EQ(check(c.game), c.message) << c.game.name << "|" << c.game.path;
}

TEST(AddChecks, FillsMapAndWalkthroughBeforeTheDescriptionCheck) {
  TempDataDir dir;
  NewGame g = complete();
  g.description = "";
  EXPECT_EQ(check(g), maintenance::kNeedDescription);
  EXPECT_EQ(g.map, "Empty");
  EXPECT_EQ(g.walkthrough, "Empty");
}

TEST(AddChecks, DescriptionLinesAreJoinedWithBlanks) {
  TempDataDir dir;
  NewGame g = complete();
  g.description = "First line\r\nsecond\nthird\rfourth";
  EXPECT_EQ(check(g), "<ok>");
  EXPECT_EQ(g.description, "First line second third fourth");
}

TEST(AddGame, AppendsAsTheNextNumberWithEveryKey) {
  TempDataDir dir;
  writeDatabase(dir, games({"B", "C", "D"}));
  NewGame g = complete("Aardvark");
  g.format = "Arcade";
  g.arcadeType = "MAME";
  CDS_CIni db(gamesdb::kFile);
  ASSERT_TRUE(succeeded(maintenance::checkNewGame(g, db)));
  ASSERT_TRUE(succeeded(maintenance::addGame(g, db)));
  EXPECT_EQ(value("main", "LG no"), "4");
  EXPECT_EQ(value("main", "4"), "Aardvark");
  EXPECT_EQ(value("Aardvark", "Game No"), "4");
  EXPECT_EQ(value("Aardvark", "Arcade Type"), "MAME");
  EXPECT_EQ(value("Aardvark", "PicT"), "<missing>");  // written as ""
  EXPECT_NE(dir.read(gamesdb::kFile).find("PicT=\r\n"), std::string::npos);
  EXPECT_EQ(value("Aardvark", "Map"), "Empty");
  EXPECT_EQ(value("Aardvark", "Walkthrough"), "Empty");

  maintenance::LineLog log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));
  EXPECT_EQ(mainList(), (std::vector<std::string>{"Aardvark", "B", "C", "D"}));
  EXPECT_EQ(value("Aardvark", "Game no"), "1");
}

// The database reads a value wrapped in quotes without them: the name the
// list gives must be the one the game's section holds.
TEST(AddGame, QuotesAroundTheNameComeOffSoItReadsBackUnchanged) {
  TempDataDir dir;
  writeDatabase(dir, {});
  NewGame g = complete(" \"Aardvark\" ");
  CDS_CIni db(gamesdb::kFile);
  ASSERT_TRUE(succeeded(maintenance::checkNewGame(g, db)));
  EXPECT_EQ(g.name, "Aardvark");
  ASSERT_TRUE(succeeded(maintenance::addGame(g, db)));
  EXPECT_EQ(value("main", "1"), "Aardvark");
  EXPECT_EQ(value("Aardvark", "Gamename"), "Aardvark");
}

TEST(AddGame, OtherFormatsGetNoArcadeType) {
  TempDataDir dir;
  writeDatabase(dir, {});
  NewGame g = complete();
  g.arcadeType = "MAME";
  CDS_CIni db(gamesdb::kFile);
  ASSERT_TRUE(succeeded(maintenance::checkNewGame(g, db)));
  ASSERT_TRUE(succeeded(maintenance::addGame(g, db)));
  EXPECT_EQ(value("Zeta", "Arcade Type"), "<missing>");
  EXPECT_EQ(value("Zeta", "Game No"), "1");
}

TEST(AddPickers, GameFileFilterOnlyForListedFormats) {
  EXPECT_STREQ(maintenance::gameFileFilter("NES"), "All Files (*.*)|*.*|Nes File|*.nes;*.zip");
  EXPECT_EQ(maintenance::gameFileFilter("Choose"), nullptr);
  EXPECT_EQ(maintenance::gameFileFilter("Lynx"), nullptr);
  for (const std::string& f : maintenance::formats()) EXPECT_NE(maintenance::gameFileFilter(f), nullptr) << f;
}

}  // namespace
}  // namespace vantor::test
