// Play history and favourites through the real main window: "Run Game"
// records the run, the star marks a favourite, the view box filters and
// orders the game list without changing the file's order.
#include "shared/ControlNames.h"
#include "history/History.h"

#include <QSignalSpy>
#include <QTest>

#include "ini/CDS_CIni.h"
#include "main_fixture.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class HistoryTest : public MainTest {
 protected:
  MainWindow& openWithGames() {
    writeFiles({{.section = "Zelda", .name = "Zelda", .file = "/roms/zelda.smc"},
                {.section = "Sonic", .name = "Sonic", .file = "/roms/sonic.smc"},
                {.section = "Tetris", .name = "Tetris", .file = "/roms/tetris.smc"}});
    CDS_CIni(settings::kFile).WriteValue("Default", "Snes", "/opt/emus/snes9x");
    return open();
  }
  std::string value(const std::string& section, const std::string& key) {
    std::string v = "<missing>";
    CDS_CIni(gamesdb::kFile).ReadValue(section, key, v);
    return v;
  }
  QStringList listed(MainWindow& m) {
    QStringList out;
    for (int i = 0; i < findControl<QComboBox>(m, mainWindow::gamebox)->count(); ++i)
      out << findControl<QComboBox>(m, mainWindow::gamebox)->itemText(i);
    return out;
  }
  void chooseView(MainWindow& m, const char* key) {
    QComboBox* box = find<QComboBox>(m, mainWindow::Viewbox);
    const int at = box->findData(QString::fromLatin1(key));
    ASSERT_GE(at, 0) << key;
    box->setCurrentIndex(at);
    emit box->activated(at);
  }
  void choose(MainWindow& m, const QString& name) {
    findControl<QComboBox>(m, mainWindow::gamebox)
        ->setCurrentIndex(findControl<QComboBox>(m, mainWindow::gamebox)->findText(name));
    probe(m).chooseFromList();
  }
};

TEST_F(HistoryTest, RunStarAndViewsThroughTheWindow) {
  MainWindow& m = openWithGames();
  QPushButton* star = find<QPushButton>(m, mainWindow::Favbut);
  QComboBox* views = find<QComboBox>(m, mainWindow::Viewbox);
  ASSERT_TRUE(star && views);
  EXPECT_TRUE(star->isVisibleTo(&m));
  EXPECT_TRUE(views->isVisibleTo(&m));
  EXPECT_FALSE(star->isChecked());
  EXPECT_FALSE(star->accessibleName().isEmpty());
  EXPECT_FALSE(star->toolTip().isEmpty());

  // Run Sonic twice and Tetris once: each start is recorded in its section.
  choose(m, QStringLiteral("Sonic"));
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::runbut), Qt::LeftButton);
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::runbut), Qt::LeftButton);
  choose(m, QStringLiteral("Tetris"));
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::runbut), Qt::LeftButton);
  ASSERT_EQ(starter.started.size(), 3);
  EXPECT_EQ(starter.started[2].arguments, QStringList{QStringLiteral("/roms/tetris.smc")});
  EXPECT_EQ(value("Sonic", history::kPlayCount), "2");
  EXPECT_EQ(value("Tetris", history::kPlayCount), "1");
  EXPECT_EQ(value("Zelda", history::kPlayCount), "<missing>");
  const std::string played = value("Tetris", history::kLastPlayed);
  EXPECT_EQ(played.size(), 19u) << played;
  EXPECT_GE(played, value("Sonic", history::kLastPlayed));

  // Star Zelda: the flag goes to the file and the star shows it.
  choose(m, QStringLiteral("Zelda"));
  EXPECT_FALSE(star->isChecked());
  QTest::mouseClick(star, Qt::LeftButton);
  EXPECT_TRUE(star->isChecked());
  EXPECT_EQ(value("Zelda", history::kFavourite), "1");
  choose(m, QStringLiteral("Sonic"));
  EXPECT_FALSE(star->isChecked()) << "the star follows the game shown";

  // Favourites only; choosing from the filtered list shows that game.
  chooseView(m, "Favourites");
  EXPECT_EQ(listed(m), QStringList{QStringLiteral("Zelda")});
  findControl<QComboBox>(m, mainWindow::gamebox)->setCurrentIndex(0);
  probe(m).chooseFromList();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  EXPECT_EQ(state(m).Gamepos, "1");
  EXPECT_TRUE(star->isChecked());
  // Unstarring in the favourites view takes the game off the list.
  QTest::mouseClick(star, Qt::LeftButton);
  EXPECT_EQ(value("Zelda", history::kFavourite), "0");
  EXPECT_TRUE(listed(m).isEmpty());

  // The runs above may share a second: Sonic's last run goes back a day.
  ASSERT_TRUE(CDS_CIni(gamesdb::kFile).WriteValue("Sonic", history::kLastPlayed, "2000-01-01T12:00:00"));
  // Last played: Tetris, Sonic, then the never-played Zelda. Picking the
  // second row shows Sonic, found by its name, at its place in the file.
  chooseView(m, "Last Played");
  EXPECT_EQ(listed(m), (QStringList{QStringLiteral("Tetris"), QStringLiteral("Sonic"), QStringLiteral("Zelda")}));
  findControl<QComboBox>(m, mainWindow::gamebox)->setCurrentIndex(1);
  probe(m).chooseFromList();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Sonic");
  EXPECT_EQ(state(m).Gamepos, "2");
  chooseView(m, "Most Played");
  EXPECT_EQ(listed(m), (QStringList{QStringLiteral("Sonic"), QStringLiteral("Tetris"), QStringLiteral("Zelda")}));

  // The view is remembered; the file keeps its own order.
  std::string remembered;
  CDS_CIni(settings::kFile).ReadValue(settings::kGameListView.section, settings::kGameListView.name, remembered);
  EXPECT_EQ(remembered, "Most Played");
  EXPECT_EQ(value("main", "1"), "Zelda");
  EXPECT_EQ(value("main", "2"), "Sonic");
  EXPECT_EQ(value("main", "3"), "Tetris");
  EXPECT_TRUE(prompter.messages().isEmpty());

  // A new window starts in the remembered view.
  window.reset();
  MainWindow& again = open();
  EXPECT_EQ(find<QComboBox>(again, mainWindow::Viewbox)->currentData().toString(), QStringLiteral("Most Played"));
  EXPECT_EQ(listed(again), (QStringList{QStringLiteral("Sonic"), QStringLiteral("Tetris"), QStringLiteral("Zelda")}));
}

TEST_F(HistoryTest, StarAndViewBoxFollowTheLocksAndTheNoGamesState) {
  MainWindow& m = openWithGames();
  QPushButton* star = find<QPushButton>(m, mainWindow::Favbut);
  QComboBox* views = find<QComboBox>(m, mainWindow::Viewbox);
  // A message panel holds the window: the star goes, the view box is locked.
  state(m).Messtext = "Something to say";
  probe(m).DispErrorMessage();
  EXPECT_FALSE(star->isVisibleTo(&m));
  EXPECT_FALSE(views->isEnabled());
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Messbut), Qt::LeftButton);
  EXPECT_TRUE(star->isVisibleTo(&m));
  EXPECT_TRUE(views->isEnabled());
  // The set-up mode holds it too, until "Finished".
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::setupbut), Qt::LeftButton);
  ASSERT_TRUE(probe(m).inSetupMode());
  EXPECT_FALSE(star->isVisibleTo(&m));
  EXPECT_FALSE(views->isEnabled());
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::setupbut), Qt::LeftButton);
  ASSERT_FALSE(probe(m).inSetupMode());
  EXPECT_TRUE(star->isVisibleTo(&m));
  // A viewer that puts the game list away takes the star and the view box with it.
  findControl<QComboBox>(m, mainWindow::gamebox)->hide();
  EXPECT_FALSE(star->isVisibleTo(&m));
  EXPECT_FALSE(views->isVisibleTo(&m));
  findControl<QComboBox>(m, mainWindow::gamebox)->show();
  EXPECT_TRUE(views->isVisibleTo(&m));

  // No games: no star.
  window.reset();
  writeFiles({});
  MainWindow& empty = open();
  EXPECT_TRUE(empty.showsNoGames());
  EXPECT_FALSE(find<QPushButton>(empty, mainWindow::Favbut)->isVisibleTo(&empty));
}

// Read-only mode (the start-up check found the data folder unwritable):
// every control that writes is off for the whole run, says why in its tool
// tip, and nothing is written or reported control by control.
TEST_F(HistoryTest, ReadOnlyModeTurnsOffEveryControlThatWrites) {
  context.readOnlyData = true;
  MainWindow& m = openWithGames();
  const std::string games = dir.read(gamesdb::kFile), settingsText = dir.read(settings::kFile);
  const QLatin1String writers[] = {mainWindow::Favbut, mainWindow::setupbut, mainWindow::Sortbut,
                                 mainWindow::Gamemtbut, mainWindow::embut, mainWindow::Opbut};
  auto allOff = [&](const char* when) {
    for (const QLatin1String name : writers) {
      QWidget* w = find<QWidget>(m, name);
      ASSERT_NE(w, nullptr) << name.data();
      EXPECT_FALSE(w->isEnabled()) << name.data() << " " << when;
      EXPECT_EQ(w->toolTip(), QLatin1String(MainWindow::kReadOnlyTip)) << name.data() << " " << when;
    }
  };
  allOff("after the start-up");
  // What turns the controls on again elsewhere leaves them off here.
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  choose(m, QStringLiteral("Sonic"));
  allOff("after stepping and choosing");

  QTest::mouseClick(find<QPushButton>(m, mainWindow::Favbut), Qt::LeftButton);
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::setupbut), Qt::LeftButton);
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::runbut), Qt::LeftButton);
  EXPECT_EQ(starter.started.size(), 1) << "the game still runs";
  chooseView(m, history::viewKey(history::View::MostPlayed));
  allOff("after using them");
  EXPECT_EQ(dir.read(gamesdb::kFile), games) << "no star, no play history, no set-up";
  EXPECT_EQ(dir.read(settings::kFile), settingsText) << "the view is not remembered";
  EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.messages().join(QLatin1Char('|')).toStdString();
}

}  // namespace
}  // namespace vantor::test
