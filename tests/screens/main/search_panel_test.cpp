// Search by name, the random pick and the message panels with their locking.
#include <QTest>
#include <set>

#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "main_fixture.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class SearchPanelTest : public MainTest {
 protected:
  MainWindow& openWith(int count) {
    std::vector<GameSpec> games;
    for (int i = 1; i <= count; ++i)
      games.push_back({.section = "S" + std::to_string(i), .name = "Game " + std::to_string(i)});
    games[0].name = "Pac-Man";
    writeFiles(games);
    return open();
  }
  void search(MainWindow& m, const char* text) {
    findControl<QLineEdit>(m, mainWindow::Searchbox)->setText(QString::fromUtf8(text));
    QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Searchbut), Qt::LeftButton);
  }
  bool locked(MainWindow& m) {
    for (const char* name : browse::lockList())
      if (find(m, name)->isEnabled()) return false;
    return !findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m) &&
           !findControl<QPushButton>(m, mainWindow::Lastbut)->isVisibleTo(&m);
  }
  bool unlocked(MainWindow& m) {
    for (const char* name : browse::lockList())
      if (!find(m, name)->isEnabled()) return false;
    return findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m) &&
           findControl<QPushButton>(m, mainWindow::Lastbut)->isVisibleTo(&m);
  }
};

TEST_F(SearchPanelTest, SearchOutcomes) {
  MainWindow& m = openWith(3);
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
    EXPECT_EQ(findControl<QFrame>(m, mainWindow::MessCPan)->isVisibleTo(&m), c.choice);
    EXPECT_EQ(findControl<QFrame>(m, mainWindow::Messpan)->isVisibleTo(&m), c.error);
    if (c.choice) {
      EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::MessCLab)), c.message);
    }
    if (c.error) {
      EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Messlab)), c.message);
    }
    EXPECT_EQ(state(m).Gamepos, c.gamepos);
    if (c.choice) probe(m).answerNo();
    if (c.error) probe(m).answerError();
  }
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)),
            "Pac-Man");  // the search itself does not change the display
}

TEST_F(SearchPanelTest, SearchReachesPastTheHundredthGame) {
  MainWindow& m = openWith(150);
  search(m, "Game 150");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::MessCLab)), "Game: Game 150 Found at position number: 150");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::MessCBut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 150");
  EXPECT_EQ(state(m).Gamepos, "150");
}

TEST_F(SearchPanelTest, NoOnTheFoundMessageThenNextMovesOnFromTheFoundGame) {
  MainWindow& m = openWith(5);
  search(m, "Game 3");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::MessCBut2), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Pac-Man");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 4");
}

TEST_F(SearchPanelTest, PanelsLockTheWindowButNotTheSearch) {
  MainWindow& m = openWith(3);
  search(m, "Game 2");
  EXPECT_TRUE(locked(m));
  EXPECT_TRUE(findControl<QLineEdit>(m, mainWindow::Searchbox)->isEnabled());
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::Searchbut)->isEnabled());

  // A second search while the choice panel is up shows its own panel too.
  search(m, "Nothing");
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::Messpan)->isVisibleTo(&m));
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::MessCPan)->isVisibleTo(&m));
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Messbut), Qt::LeftButton);
  EXPECT_TRUE(unlocked(m));
  EXPECT_TRUE(
      findControl<QFrame>(m, mainWindow::MessCPan)->isVisibleTo(&m));  // each panel closes only through its own buttons

  // "Yes" goes to the game its panel names, although the later search found nothing.
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::MessCBut), Qt::LeftButton);
  EXPECT_FALSE(findControl<QFrame>(m, mainWindow::MessCPan)->isVisibleTo(&m));
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Game 2");
  EXPECT_EQ(state(m).Gamepos, "2");
  EXPECT_TRUE(unlocked(m));
}

TEST_F(SearchPanelTest, ClosingAPanelUnlocksEverythingWhateverTheStateBefore) {
  writeFiles({});
  MainWindow& m = open();
  findControl<QPushButton>(m, mainWindow::walkbut)->setEnabled(false);
  state(m).Messtext = "Something went wrong";
  probe(m).DispErrorMessage();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Messlab)), "Something went wrong");
  EXPECT_TRUE(locked(m));
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Messbut), Qt::LeftButton);
  // Even in the no-games state and for a game without walkthrough; only the
  // step buttons stay away while there is no game to step to.
  for (const char* name : browse::lockList()) EXPECT_TRUE(find(m, name)->isEnabled()) << name;
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::Lastbut)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QFrame>(m, mainWindow::Messpan)->isVisibleTo(&m));
}

TEST_F(SearchPanelTest, RandomPickStaysAmongTheGames) {
  MainWindow& m = openWith(3);
  probe(m).Gameboxload();  // reads the count the pick draws from
  std::set<std::string> seen;
  for (int i = 0; i < 60; ++i) {
    QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Rndbut), Qt::LeftButton);
    const int pos = std::stoi(state(m).Gamepos);
    ASSERT_GE(pos, 1);
    ASSERT_LE(pos, 3);
    seen.insert(text(findControl<QLabel>(m, mainWindow::Gamename)));
  }
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace vantor::test
