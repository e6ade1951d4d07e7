// The start-up check of the games list, its rebuild from the game sections,
// and the add's refusal to write into a damaged list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ini/CDS_CIni.h"
#include "store/Backups.h"
#include "store/GamesDatabase.h"
#include "store/GamesList.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

using gamesdb::ListState;

constexpr const char* kSections =
    "[Gamma]\r\nGamename=Gamma\r\nGame No=1\r\n"
    "[Alpha]\r\nGamename=Alpha\r\nGame No=2\r\nRating=5\r\n";

TEST(GamesList, StartUpCheckFindsEveryKindOfDamage) {
  const struct {
    std::string list;
    ListState state;
  } cases[] = {
      {"[main]\r\nLG no=2\r\n1=Gamma\r\n2=Alpha\r\n", ListState::Ok},
      {"[main]\r\nLG no=3\r\n1=Gamma\r\n2=Alpha\r\n3=gamma\r\n", ListState::Ok},  // a name listed twice
      {"\xEF\xBB\xBF[main]\r\nLG no=2\r\n1=Gamma\r\n2=Alpha\r\n", ListState::Ok},
      // Sections that are no games need no entry: a repeated name (never
      // read), a nameless one, an old copy of the list.
      {"[main]\r\nLG no=2\r\n1=Gamma\r\n2=Alpha\r\n[GAMMA]\r\nk=v\r\n[]\r\nk=v\r\n[Old]\r\nLG no=9\r\n",
       ListState::Ok},
      {"[main]\r\nLG no=3\r\n1=Gamma\r\n2=Alpha\r\n3=Caf\xE9\r\n[Caf\xE9]\r\nk=v\r\n[caf\xE9]\r\nk=v\r\n",
       ListState::Ok},  // Windows-1252
      {std::string("[ma\0n]\r\nLG no=2\r\n1=Gamma\r\n2=Alpha\r\n", 35), ListState::MainMissing},
      {"", ListState::MainMissing},
      {"[main]\r\nLG no=-5\r\n1=Gamma\r\n2=Alpha\r\n", ListState::CountDamaged},
      {"[main]\r\nLG no=abc\r\n1=Gamma\r\n2=Alpha\r\n", ListState::CountDamaged},
      {"[main]\r\n1=Gamma\r\n2=Alpha\r\n", ListState::CountDamaged},
      {"[main]\r\nLG no=0\r\n1=Gamma\r\n2=Alpha\r\n", ListState::Disagrees},
      {"[main]\r\nLG no=50\r\n1=Gamma\r\n2=Alpha\r\n", ListState::Disagrees},
      {"[main]\r\nLG no=99999999999\r\n1=Gamma\r\n2=Alpha\r\n", ListState::Disagrees},
      {"[main]\r\nLG no=1\r\n1=Gamma\r\n", ListState::Disagrees},
      {"[main]\r\nLG no=2\r\n1=Gamma\r\n2=Nowhere\r\n", ListState::Disagrees},
  };
  for (const auto& c : cases) {
    test::TempDataDir dir;
    dir.write(gamesdb::kFile, c.list + kSections);
    const gamesdb::ListCheck check = gamesdb::checkGamesList();
    EXPECT_EQ(check.state, c.state) << c.list << check.problem;
    if (c.state == ListState::Ok) continue;
    EXPECT_EQ(check.games, 2) << c.list;
    EXPECT_TRUE(gamesdb::canRebuild(check));
    EXPECT_NE(gamesdb::listNotice(check).find("Rebuild the games list"), std::string::npos);

    const Expected<int64_t> games = gamesdb::rebuildGamesList();
    ASSERT_TRUE(test::succeeded(games));
    EXPECT_EQ(*games, 2);
    EXPECT_EQ(gamesdb::checkGamesList().state, ListState::Ok) << c.list;
    CDS_CIni db(gamesdb::kFile);
    std::string v;
    ASSERT_TRUE(db.ReadValue("main", "1", v));
    EXPECT_EQ(v, "Gamma") << "file order";
    ASSERT_TRUE(db.ReadValue("main", "2", v));
    EXPECT_EQ(v, "Alpha");
    EXPECT_NE(dir.read(gamesdb::kFile).find(kSections), std::string::npos) << "the sections stay as they are";
    EXPECT_EQ(backups::datedCopies().size(), 1u);
  }
}

// A long file's sections are judged, and its list compared with the game
// sections in file order, half of each on a second thread; a list in another
// order, or one that names a game the file lacks far down, is judged as a
// short one is.
TEST(GamesList, ALongListIsJudgedWhateverItsOrder) {
  constexpr int kGames = 120000;
  std::string sections;
  for (int i = 0; i < kGames; ++i) sections += "[Game " + std::to_string(i) + "]\r\nGamename=x\r\n";
  // Sections that are no games, far down: an old copy of the list, a
  // nameless one, a second [main].
  sections += "[Old]\r\nLG no=9\r\n[]\r\nk=v\r\n[MAIN]\r\nk=v\r\n";
  // Entry k + 1 names game order[k]; the entry at `missingAt` names no game
  // of the file, and the one at `repeatedAt` repeats the entry before it.
  auto listOf = [&](const std::vector<int>& order, int missingAt, int repeatedAt = -1) {
    std::string list = "[main]\r\nLG no=" + std::to_string(order.size()) + "\r\n";
    for (size_t k = 0; k < order.size(); ++k) {
      const int at = static_cast<int>(k);
      const size_t as = at == repeatedAt ? k - 1 : k;
      list += std::to_string(as + 1) + "=" +
              (at == missingAt ? std::string("Nowhere") : "GAME " + std::to_string(order[as])) + "\r\n";
    }
    return list;
  };
  std::vector<int> inOrder(kGames);
  for (int i = 0; i < kGames; ++i) inOrder[static_cast<size_t>(i)] = i;
  std::vector<int> secondHalfReversed = inOrder;
  std::reverse(secondHalfReversed.begin() + kGames / 2, secondHalfReversed.end());
  const struct {
    const char* what;
    std::string list;
    ListState state;
    const char* problem;
  } cases[] = {
      {"in file order", listOf(inOrder, -1), ListState::Ok, ""},
      {"second half reversed", listOf(secondHalfReversed, -1), ListState::Ok, ""},
      {"a game missing far down", listOf(inOrder, kGames - 10), ListState::Disagrees,
       "but 1 entry names a game that is not in the file and 1 game in the file is missing from it"},
      // The first entry of the list's second half (the line at its middle)
      // repeats the entry before it: each half rises, and the count of
      // entries is right, yet one number is missing.
      {"a number twice where the halves meet", listOf(inOrder, -1, kGames / 2 - 1), ListState::Disagrees,
       "but 1 of its numbers names no game and 1 game in the file is missing from it"},
      {"a number twice far down", listOf(inOrder, -1, kGames - 10), ListState::Disagrees,
       "but 1 of its numbers names no game and 1 game in the file is missing from it"},
  };
  for (const auto& c : cases) {
    test::TempDataDir dir;
    dir.write(gamesdb::kFile, c.list + sections);
    const gamesdb::ListCheck check = gamesdb::checkGamesList();
    EXPECT_EQ(check.state, c.state) << c.what << ": " << check.problem;
    EXPECT_EQ(check.games, kGames) << c.what;
    EXPECT_NE(check.problem.find(c.problem), std::string::npos) << c.what << ": " << check.problem;
  }
}

// The repair question says each fault once, in plain words, in the
// singular where it is one.
TEST(GamesList, TheRepairQuestionReadsPlainly) {
  const struct {
    const char* list;
    const char* problem;
  } cases[] = {
      {"[main]\r\nLG no=2\r\n1=Gamma\r\n",
       "its games list should name 2 games, but 1 of its numbers names no game and 1 game in the file is missing "
       "from it"},
      {"[main]\r\nLG no=1\r\n1=Nowhere\r\n2=Gamma\r\n3=Beta\r\n",
       "its games list should name 1 game, but 1 entry names a game that is not in the file, 2 entries have numbers "
       "past that count and 2 games in the file are missing from it"},
  };
  for (const auto& c : cases) {
    test::TempDataDir dir;
    dir.write(gamesdb::kFile, std::string(c.list) + kSections);
    const gamesdb::ListCheck check = gamesdb::checkGamesList();
    EXPECT_EQ(check.problem, c.problem);
  }
  test::TempDataDir dir;
  dir.write(gamesdb::kFile, std::string("[main]\r\nLG no=2\r\n1=Gamma\r\n") +
                                "[Gamma]\r\nGamename=Gamma\r\n[Alpha]\r\nGamename=Alpha\r\n");
  EXPECT_EQ(gamesdb::listNotice(gamesdb::checkGamesList()),
            "The games database vtrgames.ini needs repair: its games list should name 2 games, but 1 of its numbers "
            "names no game and 1 game in the file is missing from it. The file holds 2 games in its own sections. "
            "Rebuild the games list from them, in the order they stand in the file? The games themselves stay as "
            "they are, and the file as it is now is kept in the backups folder first.");
}

TEST(GamesList, NoFileOrNoGamesNeedsNothingAndAnUnreadableFileIsNamed) {
  test::TempDataDir dir;
  EXPECT_EQ(gamesdb::checkGamesList().state, ListState::Ok);
  dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
  EXPECT_EQ(gamesdb::checkGamesList().state, ListState::Ok);
  std::filesystem::remove(dir.file(gamesdb::kFile));
  std::filesystem::create_symlink("/dev/zero", dir.file(gamesdb::kFile));
  const gamesdb::ListCheck check = gamesdb::checkGamesList();
  EXPECT_EQ(check.state, ListState::Unreadable);
  EXPECT_FALSE(gamesdb::canRebuild(check));
  EXPECT_NE(gamesdb::listNotice(check).find("not a regular file"), std::string::npos) << gamesdb::listNotice(check);
}

// Adding to a damaged list would overwrite a listed game or hide the
// others; it is refused and nothing is written.
TEST(GamesList, AddRefusesADamagedList) {
  for (const char* list : {"[main]\r\nLG no=abc\r\n1=Gamma\r\n2=Alpha\r\n", "[main]\r\nLG no=1\r\n1=Gamma\r\n2=Alpha\r\n",
                           "[main]\r\nLG no=-5\r\n1=Gamma\r\n2=Alpha\r\n", "; no list\r\n"}) {
    test::TempDataDir dir;
    const std::string before = std::string(list) + kSections;
    dir.write(gamesdb::kFile, before);
    CDS_CIni db(gamesdb::kFile);
    Gamerec g;
    g.Section = g.Gamename = "New";
    EXPECT_FALSE(gamesdb::appendGame(db, g)) << list;
    EXPECT_NE(db.LastErrorDescription().find("is damaged"), std::string::npos) << db.LastErrorDescription();
    EXPECT_EQ(dir.read(gamesdb::kFile), before);
  }
}

}  // namespace
}  // namespace vantor
