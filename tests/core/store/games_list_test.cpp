// The start-up check of the games list, its rebuild from the game sections,
// and the add's refusal to write into a damaged list.
#include <gtest/gtest.h>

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
