// Play history and favourites on real files: recording a run, the star, the
// views of the game list, and a sort that keeps the history keys.
#include <gtest/gtest.h>

#include <limits>

#include "history/History.h"
#include "ini/CDS_CIni.h"
#include "maintenance/LineLog.h"
#include "maintenance/Sort.h"
#include "store/GamesDatabase.h"
#include "support/TempDataDir.h"
#include "support/Succeeded.h"

namespace vantor::history {
namespace {

// [main] lists the games in the order given; each section holds `extra`.
struct Game {
  std::string name, extra;
};
std::string database(const std::vector<Game>& games) {
  std::string out = "[main]\r\nLG no=" + std::to_string(games.size()) + "\r\n";
  for (size_t i = 0; i < games.size(); ++i) out += std::to_string(i + 1) + "=" + games[i].name + "\r\n";
  for (size_t i = 0; i < games.size(); ++i)
    out += "[" + games[i].name + "]\r\nGamename=" + games[i].name + "\r\nGame no=" + std::to_string(i + 1) +
           "\r\nFormat=SNES\r\nFilename=/roms/" + games[i].name + "\r\n" + games[i].extra;
  return out;
}

class HistoryTest : public ::testing::Test {
 protected:
  std::string value(const std::string& section, const std::string& key) {
    std::string v = "<missing>";
    games.ReadValue(section, key, v);
    return v;
  }
  test::TempDataDir dir;
  CDS_CIni games{gamesdb::kFile};
};

TEST(PlayCount, NextCountAndDamagedValues) {
  struct Case {
    std::string current, next;
    int64_t asNumber;
  };
  const std::string top = std::to_string(std::numeric_limits<int64_t>::max());
  const Case cases[] = {{"", "1", 0},       {"0", "1", 0},        {"1", "2", 1},     {" 41 ", "42", 41},
                        {"abc", "1", 0},    {"12abc", "1", 0},    {"-3", "1", 0},    {"3.5", "1", 0},
                        {"99999999999999999999", "1", 0},         {top, top, std::numeric_limits<int64_t>::max()}};
  for (const Case& c : cases) {
    EXPECT_EQ(nextPlayCount(c.current), c.next) << "'" << c.current << "'";
    EXPECT_EQ(playCount(c.current), c.asNumber) << "'" << c.current << "'";
  }
}

TEST(PlayCount, TimestampIsIsoLocalTimeThatSortsAsText) {
  const std::string a = isoTimestamp(1'700'000'000);
  const std::string b = isoTimestamp(1'700'000'000 + 86'400 * 40);
  ASSERT_EQ(a.size(), 19u) << a;
  EXPECT_EQ(a[4], '-');
  EXPECT_EQ(a[10], 'T');
  EXPECT_EQ(a[13], ':');
  EXPECT_LT(a, b);
}

TEST_F(HistoryTest, FirstRunThenEachRunCountsAndStampsOnlyThatGame) {
  dir.write(gamesdb::kFile, database({{"Zelda", ""}, {"Sonic", ""}}));
  ASSERT_TRUE(test::succeeded(recordRun(games, "Sonic", "2026-01-02T10:00:00")));
  EXPECT_EQ(value("Sonic", kLastPlayed), "2026-01-02T10:00:00");
  EXPECT_EQ(value("Sonic", kPlayCount), "1");
  ASSERT_TRUE(test::succeeded(recordRun(games, "Sonic", "2026-01-03T11:30:00")));
  EXPECT_EQ(value("Sonic", kLastPlayed), "2026-01-03T11:30:00");
  EXPECT_EQ(value("Sonic", kPlayCount), "2");
  EXPECT_EQ(value("Zelda", kPlayCount), "<missing>");
  // The game's other values and the list are as they were.
  EXPECT_EQ(value("Sonic", "Filename"), "/roms/Sonic");
  EXPECT_EQ(value("main", "LG no"), "2");
  EXPECT_EQ(value("main", "2"), "Sonic");
}

TEST_F(HistoryTest, DamagedCountStartsAgainAndHandEditedCaseIsKept) {
  dir.write(gamesdb::kFile, database({{"Zelda", "play count=lots\r\n"}}));
  ASSERT_TRUE(test::succeeded(recordRun(games, "zelda", "2026-01-02T10:00:00")));
  EXPECT_EQ(value("Zelda", kPlayCount), "1");
  // The key already there is rewritten in place, not added a second time.
  const std::string file = dir.read(gamesdb::kFile);
  EXPECT_EQ(file.find("Play Count="), std::string::npos) << file;
  EXPECT_NE(file.find("play count=1\r\n"), std::string::npos) << file;
}

TEST_F(HistoryTest, GameNotInTheFileIsRefusedAndNothingWritten) {
  const std::string before = database({{"Zelda", ""}});
  dir.write(gamesdb::kFile, before);
  for (const std::string& section : {std::string("Gone"), std::string("main"), std::string()}) {
    const Status recorded = recordRun(games, section, "2026-01-02T10:00:00");
    ASSERT_FALSE(recorded) << section;
    EXPECT_FALSE(recorded.error().message.empty()) << section;
    EXPECT_FALSE(toggleFavourite(games, section)) << section;
  }
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(HistoryTest, StarTogglesTheFavouriteFlag) {
  dir.write(gamesdb::kFile, database({{"Zelda", ""}, {"Sonic", "Favourite=junk\r\n"}}));
  Expected<bool> fav = toggleFavourite(games, "Zelda");
  ASSERT_TRUE(test::succeeded(fav));
  EXPECT_TRUE(*fav);
  EXPECT_EQ(value("Zelda", kFavourite), "1");
  fav = toggleFavourite(games, "Zelda");
  ASSERT_TRUE(test::succeeded(fav));
  EXPECT_FALSE(*fav);
  EXPECT_EQ(value("Zelda", kFavourite), "0");
  // Anything but "1" is not a favourite, so the first press marks it.
  fav = toggleFavourite(games, "Sonic");
  ASSERT_TRUE(test::succeeded(fav));
  EXPECT_TRUE(*fav);
  EXPECT_EQ(value("Sonic", kFavourite), "1");
}

std::vector<std::string> names(const std::vector<ListedGame>& list) {
  std::vector<std::string> out;
  for (const ListedGame& g : list) out.push_back(g.name + "@" + std::to_string(g.position));
  return out;
}

TEST_F(HistoryTest, ViewsFilterAndOrderACopyOfTheFileOrder) {
  dir.write(gamesdb::kFile,
            database({{"tetris", "Play Count=2\r\nLast Played=2026-01-01T09:00:00\r\n"},
                      {"Zelda", "Favourite=1\r\nPlay Count=7\r\nLast Played=2025-12-31T23:59:59\r\n"},
                      {"Asteroids", ""},
                      {"Mario", "Favourite=1\r\nPlay Count=2\r\nLast Played=2026-02-01T08:00:00\r\n"},
                      {"Sonic", "Play Count=oops\r\n"},
                      {"\xc3\x89lite", ""}}));
  const std::vector<ListedGame> all = listedGames(games);
  using V = std::vector<std::string>;
  struct Case {
    View view;
    V expected;
  };
  const Case cases[] = {
      {View::All, {"tetris@1", "Zelda@2", "Asteroids@3", "Mario@4", "Sonic@5", "\xc3\x89lite@6"}},
      {View::Favourites, {"Zelda@2", "Mario@4"}},
      {View::LastPlayed, {"Mario@4", "tetris@1", "Zelda@2", "Asteroids@3", "Sonic@5", "\xc3\x89lite@6"}},
      {View::MostPlayed, {"Zelda@2", "tetris@1", "Mario@4", "Asteroids@3", "Sonic@5", "\xc3\x89lite@6"}},
      // The sort's order: an accented name among its letter, not after "Z".
      {View::Name, {"Asteroids@3", "\xc3\x89lite@6", "Mario@4", "Sonic@5", "tetris@1", "Zelda@2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(applyView(all, c.view)), c.expected) << viewKey(c.view);
}

TEST(Views, RememberedKeyRoundTripsAndUnknownIsAll) {
  for (const ViewChoice& c : viewChoices()) EXPECT_EQ(viewFromKey(viewKey(c.view)), c.view) << c.key;
  EXPECT_EQ(viewFromKey("most played"), View::MostPlayed);
  for (const char* junk : {"", "Empty", "Favorites", "3"}) EXPECT_EQ(viewFromKey(junk), View::All) << junk;
}

TEST_F(HistoryTest, ListKeepsTheOldRuleForAMissingEntry) {
  // Entry 2 is missing: the list repeats the name before it, as it always did.
  dir.write(gamesdb::kFile, "[main]\r\nLG no=3\r\n1=A\r\n3=C\r\n[A]\r\nGamename=A\r\nFavourite=1\r\n[C]\r\n"
                            "Gamename=C\r\n");
  EXPECT_EQ(names(listedGames(games)), (std::vector<std::string>{"A@1", "A@2", "C@3"}));
}

TEST_F(HistoryTest, SortKeepsEveryHistoryKey) {
  dir.write(gamesdb::kFile,
            database({{"Zelda", ""}, {"Mario", "Favourite=1\r\n"}}));
  ASSERT_TRUE(test::succeeded(recordRun(games, "Zelda", "2026-03-04T05:06:07")));
  ASSERT_TRUE(test::succeeded(recordRun(games, "Zelda", "2026-03-05T05:06:07")));
  maintenance::LineLog log;
  ASSERT_TRUE(test::succeeded(maintenance::sortDatabase(log)));
  EXPECT_EQ(value("main", "1"), "Mario");
  EXPECT_EQ(value("main", "2"), "Zelda");
  EXPECT_EQ(value("Zelda", "Game no"), "2");
  EXPECT_EQ(value("Zelda", kLastPlayed), "2026-03-05T05:06:07");
  EXPECT_EQ(value("Zelda", kPlayCount), "2");
  EXPECT_EQ(value("Mario", kFavourite), "1");
}

}  // namespace
}  // namespace vantor::history
