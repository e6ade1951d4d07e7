#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "fixture.h"
#include "ini/Text.h"
#include "maintenance/LineLog.h"
#include "maintenance/Sort.h"
#include "support/Succeeded.h"

namespace vantor::test {
namespace {

using maintenance::LineLog;
using Names = std::vector<std::string>;

std::vector<std::string> sortedNames(const Names& input) {
  TempDataDir dir;
  writeDatabase(dir, games(input));
  LineLog log;
  EXPECT_TRUE(succeeded(maintenance::sortDatabase(log)));
  const Names list = mainList();
  // Names equal but for letter case share one section, so only distinct
  // names can be checked for their own number.
  std::set<std::string> folded;
  for (const auto& n : input) folded.insert(text::foldCase(n));
  for (size_t k = 1; folded.size() == input.size() && k <= list.size(); ++k) {
    EXPECT_EQ(value(list[k - 1], "Game no"), std::to_string(k)) << list[k - 1];
    EXPECT_EQ(value(list[k - 1], "Gamename"), list[k - 1]);
  }
  EXPECT_EQ(dir.read(gamesdb::kSortScratch), dir.read(gamesdb::kFile));
  return list;
}

TEST(Sort, OrdersByNameIgnoringCaseAndKeepsEqualNamesInOrder) {
  const struct {
    Names input, expected;
  } cases[] = {
      {{"b", "A", "C"}, {"A", "b", "C"}},
      {{"gamma", "beta", "Alpha"}, {"Alpha", "beta", "gamma"}},
      {{"Zeta", "zeta"}, {"Zeta", "zeta"}},
      {{"zeta", "Alpha", "Zeta"}, {"Alpha", "zeta", "Zeta"}},
      {{"Abc", "Ab", "abd", "A"}, {"A", "Ab", "Abc", "abd"}},
      {{"A", "B", "C"}, {"A", "B", "C"}},
      {{"Solo"}, {"Solo"}},
  };
  for (const auto& c : cases) EXPECT_EQ(sortedNames(c.input), c.expected);
}

// Names as collections hold them: letters first without case and accents,
// then accents, then case; equal names keep their order.
TEST(Sort, OrdersNamesBeyondAsciiAsPeopleExpect) {
  const std::string precomposed = "Pok\u00e9mon", decomposed = "Poke\u0301mon";
  const struct {
    const char* what;
    Names input, expected;
  } cases[] = {
      {"accented names among the plain ones",
       {"Zelda", "\u014ckami", "Pok\u00e9mon Stadium", "\u00c7a Plane", "\u00c9lite", "apple", "Okami Den"},
       {"apple", "\u00c7a Plane", "\u00c9lite", "\u014ckami", "Okami Den", "Pok\u00e9mon Stadium", "Zelda"}},
      {"accents count only after the letters", {"ecstasy", "\u00c9clair", "Eagle"}, {"Eagle", "\u00c9clair", "ecstasy"}},
      {"then accents decide", {"\u00e9lite", "Elite"}, {"Elite", "\u00e9lite"}},
      {"then case", {"\u00c9lite", "\u00e9lite"}, {"\u00e9lite", "\u00c9lite"}},
      {"other scripts after Latin", {"\u30bc\u30eb\u30c0", "\u0422\u0435\u0442\u0440\u0438\u0441", "Zelda", "\u03a9 Boost", "1942"},
       {"1942", "Zelda", "\u03a9 Boost", "\u0422\u0435\u0442\u0440\u0438\u0441", "\u30bc\u30eb\u30c0"}},
      {"ASCII case twins are one section and keep their order", {"zeta", "Alpha", "ZETA"}, {"Alpha", "zeta", "ZETA"}},
      {"equal names keep their order", {decomposed, "Mario", precomposed}, {"Mario", decomposed, precomposed}},
      {"equal names keep their order, the other way", {precomposed, decomposed}, {precomposed, decomposed}},
  };
  for (const auto& c : cases) EXPECT_EQ(sortedNames(c.input), c.expected) << c.what;
  EXPECT_EQ(maintenance::compareNames(precomposed, decomposed), 0);
  EXPECT_LT(maintenance::compareNames("\u00e9lite", "\u00c9lite"), 0);
  EXPECT_GT(maintenance::compareNames("Zelda", "\u00c9lite"), 0);
}

TEST(Sort, EmptyNameComesFirst) {
  EXPECT_LT(maintenance::compareNames("", "a"), 0);
  const std::vector<Gamerec> list{game("b"), game("")};
  std::vector<GameView> views{viewOf(list[0]), viewOf(list[1])};
  maintenance::orderGames(views);
  EXPECT_EQ(views[0].Section, "");
}

TEST(Sort, EmptyDatabaseIsWrittenWithCountZero) {
  TempDataDir dir;
  writeDatabase(dir, {});
  LineLog log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));
  EXPECT_EQ(value("main", "LG no"), "0");
  EXPECT_EQ(value("main", "LG no", gamesdb::kSortScratch), "0");
  EXPECT_EQ(log.lines(), (Names{maintenance::kDatabaseDeleted, maintenance::kDatabaseRestored}));
}

// The bar starts empty with the number of games and reaches its end with
// the last game read, before the games are written.
TEST(Sort, ReportsEachGameReadAgainstTheWholeCount) {
  TempDataDir dir;
  writeDatabase(dir, games({"c", "a", "b"}));
  struct Reports : LineLog {
    std::vector<std::string> seen;
    void report(int64_t done, int64_t total, std::string_view label) override {
      seen.push_back(std::to_string(done) + "/" + std::to_string(total) + " " + std::string(label) + " after " +
                     std::to_string(size()) + " lines");
    }
  } log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));
  // Each game logs six lines when it is read.
  EXPECT_EQ(log.seen, (Names{"0/3  after 0 lines", "1/3 c after 6 lines", "2/3 a after 12 lines",
                             "3/3 b after 18 lines"}));
}

TEST(Sort, EveryRecordMovesWholeAndOnlyArcadeGamesKeepAnArcadeType) {
  TempDataDir dir;
  Gamerec arcade = game("Pacman", "Arcade");
  arcade.ArcadeType = "Raine 32";
  Gamerec stray = game("Aladdin", "SNES");
  writeDatabase(dir, {arcade, stray});
  CDS_CIni(gamesdb::kFile).WriteValue("Aladdin", "Arcade Type", "MAME");
  LineLog log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));

  EXPECT_EQ(mainList(), (Names{"Aladdin", "Pacman"}));
  EXPECT_EQ(value("Pacman", "Arcade Type"), "Raine 32");
  EXPECT_EQ(value("Aladdin", "Arcade Type"), "<missing>");
  for (const Gamerec& g : {arcade, stray}) {
    EXPECT_EQ(value(g.Section, "Filename"), g.Filename);
    EXPECT_EQ(value(g.Section, "PicT"), g.PicT);
    EXPECT_EQ(value(g.Section, "PicU"), g.PicU);
    EXPECT_EQ(value(g.Section, "Music"), g.Music);
    EXPECT_EQ(value(g.Section, "Gamedesc"), g.Gamedesc);
    EXPECT_EQ(value(g.Section, "Map"), g.Map);
    EXPECT_EQ(value(g.Section, "Walkthrough"), g.Walkthrough);
  }
}

TEST(Sort, LogsEveryGameReadAndWrittenThenTheSwap) {
  TempDataDir dir;
  Gamerec b = game("Bomberman", "Arcade");
  writeDatabase(dir, {b, game("Asteroids")});
  LineLog log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));
  const Names expected{
      "Reading: Bomberman from number 1", "Format: Arcade", "Filename: /roms/Bomberman.smc",
      "Title Pic: /pics/Bomberman-t.png", "In-Game Pic: /pics/Bomberman-u.png", "Music: /music/Bomberman.mp3",
      "Arcade Type: MAME",
      "Reading: Asteroids from number 2", "Format: SNES", "Filename: /roms/Asteroids.smc",
      "Title Pic: /pics/Asteroids-t.png", "In-Game Pic: /pics/Asteroids-u.png", "Music: /music/Asteroids.mp3",
      "Written - Asteroids to number 1", "Format: SNES", "Filename: /roms/Asteroids.smc",
      "Title Pic: /pics/Asteroids-t.png", "In-Game Pic: /pics/Asteroids-u.png", "Music: /music/Asteroids.mp3",
      "Written - Bomberman to number 2", "Format: Arcade", "Filename: /roms/Bomberman.smc",
      "Title Pic: /pics/Bomberman-t.png", "In-Game Pic: /pics/Bomberman-u.png", "Music: /music/Bomberman.mp3",
      "Arcade Type: MAME",
      "Games INI File deleted - this is normal, dont panic", "Games INI File restored from temp"};
  EXPECT_EQ(log.lines(), expected);
}

// A damaged list refuses the sort: its log reads the games but writes none,
// and the reason says once that nothing was changed.
TEST(Sort, RefusedSortLogsNothingWrittenAndSaysItOnce) {
  TempDataDir dir;
  const std::string damaged =
      "[main]\r\nLG no=1\r\n1=Alpha\r\n[Alpha]\r\nGamename=Alpha\r\nGame no=1\r\nFormat=SNES\r\n"
      "[Beta]\r\nGamename=Beta\r\nGame no=2\r\nFormat=SNES\r\n";
  dir.write(gamesdb::kFile, damaged);
  LineLog log;
  const Status sorted = maintenance::sortDatabase(log);
  ASSERT_FALSE(sorted);
  EXPECT_EQ(dir.read(gamesdb::kFile), damaged);
  for (const std::string& l : log.lines()) EXPECT_NE(l.rfind("Written", 0), 0u) << l;
  const std::string said = maintenance::sortFailedMessage(sorted.error().message);
  EXPECT_EQ(said.rfind("The games could not be sorted, and the games database was left as it was: vtrgames.ini "
                       "holds 1 game (\"Beta\" first)",
                       0),
            0u)
      << said;
  EXPECT_EQ(said.find("not changed"), std::string::npos) << said;
  EXPECT_EQ(log.lines().back(), said);
  // Another reason is told as it is.
  EXPECT_EQ(maintenance::sortFailedMessage("disk full"), "The games could not be sorted: disk full");
}

TEST(Sort, HandlesMoreThanAThousandGames) {
  TempDataDir dir;
  Names names;
  for (int i = 1500; i >= 1; --i) names.push_back("Game " + std::to_string(100000 + i));
  writeDatabase(dir, games(names));
  LineLog log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));
  const Names list = mainList();
  ASSERT_EQ(list.size(), 1500u);
  EXPECT_EQ(list.front(), "Game 100001");
  EXPECT_EQ(list.back(), "Game 101500");
  EXPECT_EQ(value("Game 101500", "Game no"), "1500");
}

// The games are moved into their order in place, cycle by cycle: in a
// shuffled table with long cycles and repeated names every game lands where
// a stable sort puts it, with all of its fields.
TEST(Sort, OrdersAShuffledTableLikeAStableSort) {
  std::vector<std::string> names, files;
  for (int i = 0; i < 3000; ++i) {
    names.push_back((i % 7 == 0 ? "Same" : "Game ") + std::to_string((i * 7919) % 1013));
    files.push_back("/roms/" + std::to_string(i));
  }
  std::vector<GameView> table;
  for (size_t i = 0; i < names.size(); ++i) {
    GameView g;
    g.Section = g.Gamename = names[i];
    g.Filename = files[i];
    table.push_back(g);
  }
  std::vector<GameView> expected = table;
  std::stable_sort(expected.begin(), expected.end(), [](const GameView& a, const GameView& b) {
    return maintenance::compareNames(a.Section, b.Section) < 0;
  });
  maintenance::orderGames(table);
  ASSERT_EQ(table.size(), expected.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].Filename, expected[i].Filename) << "place " << i;
    EXPECT_EQ(table[i].Gamename, table[i].Section) << "place " << i;
  }
}

TEST(Sort, RewritesAScratchFileThatHeldSomethingElse) {
  TempDataDir dir;
  writeDatabase(dir, games({"b", "a"}));
  dir.write(gamesdb::kSortScratch, "[main]\r\nLG no=3\r\n3=Stale\r\n[Stale]\r\nGamename=Stale\r\n");
  LineLog log;
  ASSERT_TRUE(succeeded(maintenance::sortDatabase(log)));
  EXPECT_EQ(value("main", "3"), "<missing>");
  EXPECT_EQ(value("Stale", "Gamename"), "<missing>");
}

}  // namespace
}  // namespace vantor::test
