// Search by name, the random pick and the message panels with their locking.
#include <QTest>
#include <set>

#include "main_fixture.h"
#include "browse/Browse.h"

namespace vantor::test {
namespace {

class SearchPanelTest : public MainTest {
 protected:
  Main& openWith(int count) {
    std::vector<GameSpec> games;
    for (int i = 1; i <= count; ++i)
      games.push_back({.section = "S" + std::to_string(i), .name = "Game " + std::to_string(i)});
    games[0].name = "Pac-Man";
    writeFiles(games);
    return open();
  }
  void search(Main& m, const char* text) {
    m.Searchbox->setText(QString::fromUtf8(text));
    QTest::mouseClick(m.Searchbut, Qt::LeftButton);
  }
  bool locked(Main& m) {
    for (const char* name : browse::lockList())
      if (find(m, name)->isEnabled()) return false;
    return !m.nextbut->isVisibleTo(&m) && !m.Lastbut->isVisibleTo(&m);
  }
  bool unlocked(Main& m) {
    for (const char* name : browse::lockList())
      if (!find(m, name)->isEnabled()) return false;
    return m.nextbut->isVisibleTo(&m) && m.Lastbut->isVisibleTo(&m);
  }
};

TEST_F(SearchPanelTest, SearchOutcomes) {
  Main& m = openWith(3);
  struct Case {
    const char* text;
    bool choice, error;
    std::string message, gamepos;
  };
  const Case cases[] = {
      {"Game 2", true, false, "Game: Game 2 Found at position number: 2", "2"},
      {"pac-man", false, true, browse::kNotFound, "4"},  // letter case counts
      {"Game", false, true, browse::kNotFound, "4"},     // whole names only
      {"", false, false, "", "1"},                       // nothing shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    search(m, c.text);
    EXPECT_EQ(m.MessCPan->isVisibleTo(&m), c.choice);
    EXPECT_EQ(m.Messpan->isVisibleTo(&m), c.error);
    if (c.choice) {
      EXPECT_EQ(text(m.MessCLab), c.message);
    }
    if (c.error) {
      EXPECT_EQ(text(m.Messlab), c.message);
    }
    EXPECT_EQ(m.Gamepos, c.gamepos);
    if (c.choice) m.MessCBut2_Click();
    if (c.error) m.Messbut_Click();
  }
  EXPECT_EQ(text(m.Gamename), "Pac-Man");  // the search itself does not change the display
}

TEST_F(SearchPanelTest, SearchReachesPastTheHundredthGame) {
  Main& m = openWith(150);
  search(m, "Game 150");
  EXPECT_EQ(text(m.MessCLab), "Game: Game 150 Found at position number: 150");
  QTest::mouseClick(m.MessCBut, Qt::LeftButton);
  EXPECT_EQ(text(m.Gamename), "Game 150");
  EXPECT_EQ(m.Gamepos, "150");
}

TEST_F(SearchPanelTest, NoOnTheFoundMessageThenNextMovesOnFromTheFoundGame) {
  Main& m = openWith(5);
  search(m, "Game 3");
  QTest::mouseClick(m.MessCBut2, Qt::LeftButton);
  EXPECT_EQ(text(m.Gamename), "Pac-Man");
  QTest::mouseClick(m.nextbut, Qt::LeftButton);
  EXPECT_EQ(text(m.Gamename), "Game 4");
}

TEST_F(SearchPanelTest, PanelsLockTheWindowButNotTheSearch) {
  Main& m = openWith(3);
  search(m, "Game 2");
  EXPECT_TRUE(locked(m));
  EXPECT_TRUE(m.Searchbox->isEnabled());
  EXPECT_TRUE(m.Searchbut->isEnabled());

  // A second search while the choice panel is up shows its own panel too.
  search(m, "Nothing");
  EXPECT_TRUE(m.Messpan->isVisibleTo(&m));
  EXPECT_TRUE(m.MessCPan->isVisibleTo(&m));
  QTest::mouseClick(m.Messbut, Qt::LeftButton);
  EXPECT_TRUE(unlocked(m));
  EXPECT_TRUE(m.MessCPan->isVisibleTo(&m));  // each panel closes only through its own buttons

  // "Yes" goes to the game its panel names, although the later search found nothing.
  QTest::mouseClick(m.MessCBut, Qt::LeftButton);
  EXPECT_FALSE(m.MessCPan->isVisibleTo(&m));
  EXPECT_EQ(text(m.Gamename), "Game 2");
  EXPECT_EQ(m.Gamepos, "2");
  EXPECT_TRUE(unlocked(m));
}

TEST_F(SearchPanelTest, ClosingAPanelUnlocksEverythingWhateverTheStateBefore) {
  writeFiles({});
  Main& m = open();
  m.walkbut->setEnabled(false);
  m.Messtext = "Something went wrong";
  m.DispErrorMessage();
  EXPECT_EQ(text(m.Messlab), "Something went wrong");
  EXPECT_TRUE(locked(m));
  QTest::mouseClick(m.Messbut, Qt::LeftButton);
  // Even in the no-games state and for a game without walkthrough; only the
  // step buttons stay away while there is no game to step to.
  for (const char* name : browse::lockList()) EXPECT_TRUE(find(m, name)->isEnabled()) << name;
  EXPECT_FALSE(m.nextbut->isVisibleTo(&m));
  EXPECT_FALSE(m.Lastbut->isVisibleTo(&m));
  EXPECT_FALSE(m.Messpan->isVisibleTo(&m));
}

TEST_F(SearchPanelTest, RandomPickStaysAmongTheGames) {
  Main& m = openWith(3);
  m.Gameboxload();  // reads the count the pick draws from
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    QTest::mouseClick(m.Rndbut, Qt::LeftButton);
    const int pos = std::stoi(m.Gamepos);
    ASSERT_GE(pos, 1);
    ASSERT_LE(pos, 3);
    seen.insert(text(m.Gamename));
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace vantor::test
