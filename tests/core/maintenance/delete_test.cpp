#include <gtest/gtest.h>

#include "fixture.h"
#include "maintenance/Delete.h"
#include "maintenance/LineLog.h"
#include "support/Succeeded.h"

namespace vantor::test {
namespace {

using maintenance::LineLog;
using Names = std::vector<std::string>;

struct Deleted {
  maintenance::DeleteSearch search;
  maintenance::DeleteResult result;
  LineLog log;
};

// Searches for `name` and, when found, rewrites the database without it.
Deleted deleteGame(const std::string& name) {
  Deleted d;
  Expected<maintenance::DeleteSearch> search = maintenance::searchGame(name, d.log);
  EXPECT_TRUE(succeeded(search));
  if (!search) return d;
  d.search = std::move(*search);
  if (d.search.found != 0) {
    const Expected<maintenance::DeleteResult> result = maintenance::rewriteWithout(d.search.table, name, d.log);
    EXPECT_TRUE(succeeded(result));
    if (result) d.result = *result;
  }
  return d;
}

TEST(Delete, RemovesTheGameAndClosesUpTheOthers) {
  const struct {
    Names before;
    std::string target;
    Names after;
  } cases[] = {
      {{"A", "B", "C"}, "B", {"A", "C"}},
      {{"A", "B", "C"}, "C", {"A", "B"}},
      {{"A", "B", "C"}, "A", {"B", "C"}},
      {{"Only"}, "Only", {}},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    writeDatabase(dir, games(c.before));
    const Deleted d = deleteGame(c.target);
    EXPECT_EQ(mainList(), c.after) << c.target;
    EXPECT_EQ(value("main", "LG no"), std::to_string(c.after.size()));
    EXPECT_EQ(value(c.target, "Gamename"), "<missing>");
    for (size_t k = 1; k <= c.after.size(); ++k) {
      const Gamerec g = game(c.after[k - 1]);
      EXPECT_EQ(value(g.Section, "Game no"), std::to_string(k));
      EXPECT_EQ(value(g.Section, "Map"), g.Map);
      EXPECT_EQ(value(g.Section, "Walkthrough"), g.Walkthrough);
    }
    EXPECT_EQ(dir.read(gamesdb::kDeleteScratch), dir.read(gamesdb::kFile));
  }
}

TEST(Delete, LogsTheSearchAndTheDeletion) {
  TempDataDir dir;
  writeDatabase(dir, games({"A", "B", "C"}));
  const Deleted d = deleteGame("B");
  EXPECT_EQ(d.log.lines(), (Names{"Searching for: B", "Read A at position no: 1", "Read B at position no: 2",
                                  "Read C at position no: 3", "Game: B Found at position number: 2",
                                  "Deleted at position 2"}));
}

TEST(Delete, NameNotInTheListIsNotFoundAndNothingIsWritten) {
  for (const std::string target : {"D", ""}) {
    TempDataDir dir;
    writeDatabase(dir, games({"A", "B"}));
    const std::string before = dir.read(gamesdb::kFile);
    const Deleted d = deleteGame(target);
    EXPECT_EQ(d.search.found, 0);
    EXPECT_EQ(d.log.back(), maintenance::kNotFound);
    EXPECT_EQ(dir.read(gamesdb::kFile), before);
    EXPECT_FALSE(dir.exists(gamesdb::kDeleteScratch));
  }
}

TEST(Delete, SearchIgnoresCaseButOnlyTheExactNameIsDropped) {
  TempDataDir dir;
  writeDatabase(dir, games({"Zeta", "Alpha"}));
  Deleted d = deleteGame("ZETA");
  EXPECT_EQ(d.search.found, 1);
  EXPECT_EQ(d.result.removed, 0);
  EXPECT_EQ(mainList(), (Names{"Zeta", "Alpha"}));
  EXPECT_EQ(value("main", "LG no"), "2");
}

TEST(Delete, LastOfTwoMatchesIsReported) {
  TempDataDir dir;
  writeDatabase(dir, games({"zeta", "Beta", "Zeta"}));
  LineLog log;
  const Expected<maintenance::DeleteSearch> s = maintenance::searchGame("Zeta", log);
  ASSERT_TRUE(succeeded(s));
  EXPECT_EQ(s->found, 3);
}

TEST(Delete, CountIsTheNumberOfGamesWrittenWhenANameIsListedTwice) {
  TempDataDir dir;
  writeDatabase(dir, games({"Twice", "Other", "Twice"}));
  const Deleted d = deleteGame("Twice");
  EXPECT_EQ(d.result.removed, 2);
  EXPECT_EQ(value("main", "LG no"), "1");
  EXPECT_EQ(mainList(), (Names{"Other"}));
  EXPECT_EQ(value("main", "2"), "<missing>");
}

TEST(Delete, SecondDeleteReadsWhatTheFirstLeft) {
  TempDataDir dir;
  writeDatabase(dir, games({"A", "B", "C", "D"}));
  deleteGame("B");
  const Deleted second = deleteGame("D");
  EXPECT_EQ(second.search.table.size(), 3u);
  EXPECT_EQ(second.search.found, 3);
  EXPECT_EQ(mainList(), (Names{"A", "C"}));
  EXPECT_EQ(value("C", "Game no"), "2");
}

TEST(Delete, HandlesMoreThanAThousandGames) {
  TempDataDir dir;
  Names names;
  for (int i = 1; i <= 1200; ++i) names.push_back("Game " + std::to_string(i));
  writeDatabase(dir, games(names));
  deleteGame("Game 1100");
  EXPECT_EQ(value("main", "LG no"), "1199");
  EXPECT_EQ(value("main", "1100"), "Game 1101");
  EXPECT_EQ(value("Game 1200", "Game no"), "1199");
}

}  // namespace
}  // namespace vantor::test
