// The main window's rules on real files: Gameload's reads, the list, the
// search, stepping and the random pick.
#include <gtest/gtest.h>

#include <map>

#include "browse/Browse.h"
#include "ini/CDS_CIni.h"
#include "support/TempDataDir.h"

namespace vantor::browse {
namespace {

std::string database(int count, const std::string& extra = "") {
  std::string out = "[main]\r\nLG no=" + std::to_string(count) + "\r\n";
  for (int i = 1; i <= count; ++i) out += std::to_string(i) + "=S" + std::to_string(i) + "\r\n";
  for (int i = 1; i <= count; ++i)
    out += "[S" + std::to_string(i) + "]\r\nGamename=Game " + std::to_string(i) + "\r\nGame no=" +
           std::to_string(i) + "\r\nFilename=/roms/" + std::to_string(i) + "\r\n";
  return out + extra;
}

class BrowseTest : public ::testing::Test {
 protected:
  test::TempDataDir dir;
  CDS_CIni games{"vtrgames.ini"};
  WindowState w;
};

TEST_F(BrowseTest, GameloadReadsTheGameOrReportsNoGames) {
  dir.write("vtrgames.ini", database(2));
  struct Case {
    std::string pos, countCaption;
    Display expected;
    std::string name;
  };
  const Case cases[] = {{"2", "2", Display::Game, "Game 2"},
                        {"2", "0", Display::NoGames, ""},  // the count label says there are none
                        {"", "2", Display::NoGames, ""}};  // no section yet
  for (const Case& c : cases) {
    WindowState s;
    s.Gamepos = c.pos;
    EXPECT_EQ(Gameload(games, s, c.countCaption), c.expected) << c.pos << "/" << c.countCaption;
    EXPECT_EQ(s.Gname, c.name);
  }
  w.Gamepos = "2";
  Gameload(games, w, "2");
  EXPECT_EQ(w.Runfile, "/roms/2");
  // A position past the end keeps the section and takes the position back from Game no.
  w.Gamepos = "3";
  EXPECT_EQ(Gameload(games, w, "2"), Display::Game);
  EXPECT_EQ(w.Gamepos, "2");
  EXPECT_EQ(w.Gamesec, "S2");
}

// A game's pictures, music, map and walkthrough are its own: stepping from a
// game that has them to one with empty entries (as the importers write them),
// "Empty", or no such keys at all leaves nothing of the previous game's.
TEST_F(BrowseTest, AGameWithoutFilesKeepsNoneOfThePreviousGames) {
  const std::string full = "PicT=/p/t1.png\r\nPicU=/p/u1.png\r\nMusic=/m/1.ogg\r\nMap=/p/map1.png\r\n"
                           "Walkthrough=/w/1.txt\r\n";
  dir.write("vtrgames.ini",
            "[main]\r\nLG no=3\r\n1=Full\r\n2=Blank\r\n3=Bare\r\n4=main\r\n"
            "[Full]\r\nGamename=Full\r\nGame no=1\r\n" + full +
            "[Blank]\r\nGamename=Blank\r\nGame no=2\r\nPicT=\r\nPicU=Empty\r\nMusic=\r\nMap=\r\nWalkthrough=\r\n"
            "[Bare]\r\nGamename=Bare\r\nGame no=3\r\n");
  for (const std::string& second : {std::string("2"), std::string("3")}) {
    w.Gamepos = "1";
    ASSERT_EQ(Gameload(games, w, "3"), Display::Game);
    ASSERT_EQ(w.GpicT, "/p/t1.png");
    ASSERT_EQ(w.Mapfile, "/p/map1.png");
    w.Gamepos = second;
    ASSERT_EQ(Gameload(games, w, "3"), Display::Game);
    for (const std::string* value : {&w.GpicT, &w.GpicU, &w.Gmusic, &w.Gmap, &w.Gwalk, &w.Mapfile, &w.Walkfile})
      EXPECT_FALSE(namesFile(*value, kWalkDesign) || hasPicture(*value)) << "game " << second << ": " << *value;
    // The search's "Yes" reads a game the same way.
    w.Foundpos = "1";
    takeFoundGame(games, w);
    w.Foundpos = second;
    takeFoundGame(games, w);
    EXPECT_EQ(w.GpicT, "") << second;
    EXPECT_EQ(w.Gmusic, "") << second;
  }
  // What the window decodes ahead of a step: only pictures that are named.
  EXPECT_EQ(picturesAt(games, 1).title, "/p/t1.png");
  EXPECT_EQ(picturesAt(games, 1).inGame, "/p/u1.png");
  for (int64_t at : {0, 2, 3, 4, 5}) {
    EXPECT_EQ(picturesAt(games, at).title, "") << at;
    EXPECT_EQ(picturesAt(games, at).inGame, "") << at;
  }
}

TEST_F(BrowseTest, SectionMainCountsAsNoGames) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=1\r\n1=main\r\n");
  w.Gamepos = "1";
  EXPECT_EQ(Gameload(games, w, "1"), Display::NoGames);
}

// A list left unrepaired: a number without an entry shows no game twice.
TEST_F(BrowseTest, ListLeavesOutAMissingEntryAndLeavesThePositionPastTheEnd) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=4\r\n1=A\r\n3=C\r\n");
  EXPECT_EQ(gameList(games, w), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(w.Gamepos, "5");
  EXPECT_EQ(w.Gamecount, "4");
}

TEST_F(BrowseTest, FindListedMatchesExactly) {
  dir.write("vtrgames.ini", database(3));
  EXPECT_TRUE(findListed(games, w, "S3"));
  EXPECT_EQ(w.Gamepos, "3");
  EXPECT_FALSE(findListed(games, w, "s3"));
  EXPECT_EQ(w.Gamepos, "4");
}

TEST_F(BrowseTest, SearchLooksAtEveryGameAndMatchesWholeNamesOnly) {
  dir.write("vtrgames.ini", database(250));
  struct Case {
    std::string text;
    SearchOutcome outcome;
    std::string gamepos, message;
  };
  const Case cases[] = {
      {"Game 250", SearchOutcome::Found, "250", "Game: Game 250 Found at position number: 250"},
      {"Game 1", SearchOutcome::Found, "1", "Game: Game 1 Found at position number: 1"},
      {"game 1", SearchOutcome::NotFound, "251", kNotFound},
      {"Game 1 ", SearchOutcome::NotFound, "251", kNotFound},
      {"", SearchOutcome::Nothing, "1", "unchanged"},
  };
  for (const Case& c : cases) {
    w.Messtext = "unchanged";
    EXPECT_EQ(Searchproc(games, w, c.text), c.outcome) << c.text;
    EXPECT_EQ(w.Gamepos, c.gamepos) << c.text;
    EXPECT_EQ(w.Messtext, c.message) << c.text;
  }
}

TEST_F(BrowseTest, SearchSkipsMissingEntries) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=3\r\n1=A\r\n3=C\r\n[A]\r\nGamename=X\r\n[C]\r\nGamename=Y\r\n");
  EXPECT_EQ(Searchproc(games, w, "Y"), SearchOutcome::Found);
  EXPECT_EQ(w.Foundpos, "3");
}

// The search and the list's choice find a game in one pass over [main]
// rather than a lookup per position; the answer is still the first position
// as reading them one by one gives it, whatever the order and spelling of
// the entries.
TEST_F(BrowseTest, SearchAndChoiceFindTheFirstPositionAsReadOneByOne) {
  dir.write("vtrgames.ini",
            "[main]\r\nLG no=5\r\n5=Zeta\r\n2=\"zeta\"\r\n01=Zeta\r\n3=Alpha\r\n2=Alpha\r\n1=Beta\r\n4=Zeta\r\n"
            "[Zeta]\r\nGamename=Zeta\r\n[zeta]\r\nGamename=Other\r\n[Alpha]\r\nGamename=Alpha\r\n"
            "[Beta]\r\nGamename=Beta game\r\n");
  const struct {
    std::string text;
    SearchOutcome outcome;
    std::string gamepos;
  } searches[] = {
      {"Zeta", SearchOutcome::Found, "2"},       // entry 2 is "zeta" in quotes; "01" is no position
      {"Alpha", SearchOutcome::Found, "3"},      // the second entry 2 is never read
      {"Beta game", SearchOutcome::Found, "1"},  // a Gamename unlike its section's name
      {"zeta", SearchOutcome::NotFound, "6"},    // the Gamename's case counts
      {"Other", SearchOutcome::NotFound, "6"},   // a repeated section is never read
  };
  for (const auto& c : searches) {
    EXPECT_EQ(Searchproc(games, w, c.text), c.outcome) << c.text;
    EXPECT_EQ(w.Gamepos, c.gamepos) << c.text;
    if (c.outcome == SearchOutcome::Found) {
      EXPECT_EQ(w.Foundpos, c.gamepos) << c.text;
    }
  }
  EXPECT_EQ(gameList(games, w), (std::vector<std::string>{"Beta", "zeta", "Alpha", "Zeta", "Zeta"}));
  const struct {
    std::string chosen;
    bool listed;
    std::string gamepos;
  } choices[] = {{"Zeta", true, "4"}, {"zeta", true, "2"}, {"Alpha", true, "3"}, {"Beta", true, "1"},
                 {"Other", false, "6"}};
  for (const auto& c : choices) {
    EXPECT_EQ(findListed(games, w, c.chosen), c.listed) << c.chosen;
    EXPECT_EQ(w.Gamepos, c.gamepos) << c.chosen;
  }
}

// A damaged count far beyond the file's entries: the list, the search and
// the lookup walk only what the file could hold (before, they ran for every
// number the count claimed).
TEST_F(BrowseTest, ADamagedCountIsWalkedOnlyAsFarAsTheFileGoes) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=999999999999\r\n1=A\r\n[A]\r\nGamename=X\r\n");
  const std::vector<std::string> list = gameList(games, w);
  ASSERT_FALSE(list.empty());
  EXPECT_LE(list.size(), 6u);
  EXPECT_EQ(list.front(), "A");
  EXPECT_EQ(w.Gamecount, "999999999999") << "the count itself is shown as the file has it";
  EXPECT_EQ(Searchproc(games, w, "X"), SearchOutcome::Found);
  EXPECT_EQ(Searchproc(games, w, "Y"), SearchOutcome::NotFound);
  EXPECT_TRUE(findListed(games, w, "A"));
  EXPECT_FALSE(findListed(games, w, "B"));
}

TEST_F(BrowseTest, StepsHaveNoBounds) {
  dir.write("vtrgames.ini", database(2));
  w.Gamepos = "1";
  EXPECT_FALSE(stepPosition(games, w, -1));
  EXPECT_EQ(w.Gamepos, "0");
  w.Gamepos = "";
  EXPECT_TRUE(stepPosition(games, w, +1));
  EXPECT_EQ(w.Gamepos, "1");
  EXPECT_EQ(w.Gamecount, "2");
}

TEST_F(BrowseTest, StepsGoOverNumbersThatNameNoGame) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=5\r\n1=A\r\n4=D\r\n5=E\r\n");
  const struct {
    std::string from;
    int delta;
    bool listed;
    std::string to;
  } cases[] = {{"1", +1, true, "4"}, {"4", -1, true, "1"}, {"4", +1, true, "5"}, {"5", +1, false, "6"},
               {"1", -1, false, "0"}};
  for (const auto& c : cases) {
    w.Gamepos = c.from;
    EXPECT_EQ(stepPosition(games, w, c.delta), c.listed) << c.from << c.delta;
    EXPECT_EQ(w.Gamepos, c.to) << c.from << c.delta;
  }
}

TEST_F(BrowseTest, JumpsAreHeldToTheGames) {
  dir.write("vtrgames.ini", database(25));
  struct Case {
    std::string from;
    int64_t delta;
    std::string to;
  };
  const Case cases[] = {{"1", +10, "11"}, {"11", -10, "1"},   {"20", +10, "25"}, {"5", -10, "1"},
                        {"26", -10, "16"},  // after a search that found nothing
                        {"", +10, "10"},    {"junk", -10, "1"}};
  for (const Case& c : cases) {
    w.Gamepos = c.from;
    jumpPosition(games, w, c.delta);
    EXPECT_EQ(w.Gamepos, c.to) << c.from << " by " << c.delta;
  }
  EXPECT_EQ(w.Gamecount, "25");
  dir.write("vtrgames.ini", "[main]\r\nLG no=0\r\n");
  w.Gamepos = "3";
  jumpPosition(games, w, +10);
  EXPECT_EQ(w.Gamepos, "1");
}

TEST(BrowseRules, RandomPositionIsUniformOverTheGames) {
  std::map<std::string, int> seen;
  for (int i = 0; i < 6000; ++i) ++seen[randomPosition("6")];
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [pos, n] : seen) {
    EXPECT_GE(n, 800) << pos;  // 1000 expected; far outside chance otherwise
    EXPECT_LE(n, 1200) << pos;
  }
  EXPECT_EQ(randomPosition("0"), "1");
  EXPECT_EQ(randomPosition(""), "1");
  EXPECT_EQ(randomPosition("1"), "1");
}

TEST(BrowseRules, FileValuesAndNotices) {
  EXPECT_FALSE(namesFile("", kWalkDesign));
  EXPECT_FALSE(namesFile("Empty", kWalkDesign));
  EXPECT_FALSE(namesFile("Walkdat", kWalkDesign));
  EXPECT_TRUE(namesFile("Mapdat", kWalkDesign));  // each box has its own design text
  EXPECT_TRUE(namesFile("/w.txt", kWalkDesign));
  EXPECT_FALSE(hasMusic("Empty"));
  EXPECT_FALSE(hasPicture("Empty"));
  EXPECT_FALSE(hasPicture(""));
  EXPECT_TRUE(hasPicture("/t.png"));
  EXPECT_TRUE(hasMusic("a.mp3"));
  EXPECT_EQ(errorNotice(53, "File not found"), "Error # 53 File not found");
  EXPECT_EQ(addToPosition("9", 1), "10");
}

}  // namespace
}  // namespace vantor::browse
