// The current game, stepping, the game list and the no-games state.
#include <sys/stat.h>

#include <QAccessible>
#include <QAudioOutput>
#include <QImage>
#include <QMediaPlayer>
#include <QPointer>
#include <QTest>

#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "ini/CDS_CIni.h"
#include "main_fixture.h"
#include "store/GamesDatabase.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class GameListTest : public MainTest {
 protected:
  std::vector<GameSpec> three() {
    return {{.section = "Zelda", .name = "Zelda", .format = "SNES", .file = "/roms/zelda.smc", .desc = "Hyrule"},
            {.section = "Sonic", .name = "Sonic", .format = "Mega Drive", .file = "/roms/sonic.md"},
            {.section = "Tetris", .name = "Tetris", .format = "Game Boy", .file = "/roms/tetris.gb"}};
  }
  std::string picture(const char* name, QColor colour, QSize size = {64, 48}) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const std::string path = dir.file(name);
    img.save(QString::fromStdString(path));
    return path;
  }
  QStringList listed(MainWindow& m) {
    QStringList out;
    for (int i = 0; i < findControl<QComboBox>(m, mainWindow::gamebox)->count(); ++i)
      out << findControl<QComboBox>(m, mainWindow::gamebox)->itemText(i);
    return out;
  }
};

TEST_F(GameListTest, RevealShowsGameOneWithItsValues) {
  writeFiles(three());
  MainWindow& m = open();
  EXPECT_EQ(state(m).Gamepos, "1");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Format)), "SNES");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamedesc)), "Hyrule");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::StatFn)), "/roms/zelda.smc");
  EXPECT_EQ(state(m).Runfile, "/roms/zelda.smc");
  EXPECT_EQ(listed(m), (QStringList{QStringLiteral("Zelda"), QStringLiteral("Sonic"), QStringLiteral("Tetris")}));
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_TRUE(prompter.messages().isEmpty());
}

TEST_F(GameListTest, SteppingPastEitherEndStaysOnTheEndGame) {
  writeFiles(three());
  MainWindow& m = open();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Lastbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  EXPECT_EQ(state(m).Gamepos, "1");
  for (int i = 0; i < 3; ++i) QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
  EXPECT_EQ(state(m).Gamepos, "3");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Lastbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Sonic");
}

TEST_F(GameListTest, AfterAListFillTheFirstNextShowsTheSameGame) {
  writeFiles(three());
  MainWindow& m = open();
  probe(m).Gameboxload();
  EXPECT_EQ(state(m).Gamepos, "4");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Sonic");
}

// The repair question answered No leaves the list as the file has it: a
// number that names no game shows nothing, and the arrows step over it in
// both directions instead of sticking.
TEST_F(GameListTest, AfterTheRepairIsDeclinedEachGameIsListedOnceAndTheArrowsGoOn) {
  dir.write("vantor.ini", settingsFile());
  dir.write("vtrgames.ini",
            "[main]\r\nLG no=4\r\n1=Zelda\r\n3=Tetris\r\n4=Sonic\r\n"
            "[Zelda]\r\nGamename=Zelda\r\nGame no=1\r\nFormat=SNES\r\n"
            "[Tetris]\r\nGamename=Tetris\r\nGame no=3\r\nFormat=SNES\r\n"
            "[Sonic]\r\nGamename=Sonic\r\nGame no=1\r\nFormat=SNES\r\n"  // its number is wrong too
            "[Mario]\r\nGamename=Mario\r\nGame no=2\r\nFormat=SNES\r\n");
  MainWindow& m = open();  // the repair question is answered No
  ASSERT_GE(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("question"));
  EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("needs repair"))) << prompter.shown[0].text.toStdString();
  EXPECT_EQ(listed(m), (QStringList{QStringLiteral("Zelda"), QStringLiteral("Tetris"), QStringLiteral("Sonic")}));
  auto* next = findControl<QPushButton>(m, mainWindow::nextbut);
  auto* previous = findControl<QPushButton>(m, mainWindow::Lastbut);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  next->click();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
  next->click();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Sonic");
  EXPECT_EQ(state(m).Gamepos, "4");
  previous->click();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
  previous->click();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  previous->click();  // before the first: stays there
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
}

// A name longer than its place ends in "…" before the star instead of
// running on to the label's edge; the label keeps the whole name for screen
// readers, and shows it as its tool tip.
TEST_F(GameListTest, ALongNameEndsBeforeTheStar) {
  const std::string longName =
      "The Legend of Zelda: A Link to the Past and Four Swords Anniversary Deluxe Edition";
  writeFiles({{.section = longName, .name = longName}, {.section = "Tetris", .name = "Tetris"}});
  MainWindow& m = open();
  m.show();
  auto* name = findControl<QLabel>(m, mainWindow::Gamename);
  auto* star = findControl<QPushButton>(m, mainWindow::Favbut);
  ASSERT_TRUE(star->isVisible());
  EXPECT_LE(name->geometry().right(), star->geometry().left());
  const QImage shot = name->grab().toImage();
  // The last columns of the label are background: no letter is cut there.
  const QRgb background = shot.pixel(shot.width() - 1, 0);
  int inked = 0;
  for (int x = shot.width() - 3; x < shot.width(); ++x)
    for (int y = 0; y < shot.height(); ++y) inked += shot.pixel(x, y) != background;
  EXPECT_EQ(inked, 0);
  EXPECT_EQ(name->text().toStdString(), longName);
  EXPECT_EQ(name->toolTip().toStdString(), longName);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(name);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), longName);
  // A name that fits is shown whole, with no tool tip.
  findControl<QPushButton>(m, mainWindow::nextbut)->click();
  name->grab();
  EXPECT_EQ(name->text(), QStringLiteral("Tetris"));
  EXPECT_TRUE(name->toolTip().isEmpty());
}

TEST_F(GameListTest, ChoosingInTheListShowsThatGameAndAnUnknownNameSaysDone) {
  writeFiles(three());
  MainWindow& m = open();
  findControl<QComboBox>(m, mainWindow::gamebox)->setCurrentIndex(2);
  probe(m).chooseFromList();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
  EXPECT_EQ(state(m).Gamepos, "3");

  // The list is older than the file: its name is no longer in [main].
  CDS_CIni db("vtrgames.ini");
  db.WriteValue("main", "3", "Tetris DX");
  findControl<QComboBox>(m, mainWindow::gamebox)->setCurrentIndex(2);
  probe(m).chooseFromList();
  EXPECT_TRUE(findControl<QFrame>(m, mainWindow::Messpan)->isVisibleTo(&m));
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Messlab)), browse::kDone);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
}

TEST_F(GameListTest, PicturesMusicAndViewerButtonsFollowTheGame) {
  auto games = three();
  games[0].picT = picture("t1.png", Qt::red);
  games[0].picU = picture("u1.png", Qt::blue, {200, 50});
  games[0].music = dir.file("tune.wav");
  dir.write("tune.wav", "RIFF");  // the player is given only music files that exist
  games[0].walk = "/docs/zelda.txt";
  games[0].map = "/docs/zelda.png";
  games[1].walk = "Walkdat";
  games[1].map = "Mapdat";
  games[1].picT = "Empty";
  games[1].picU = dir.file("missing.png");
  writeFiles(games);
  MainWindow& m = open();
  // The pictures come from the loader's worker.
  ASSERT_TRUE(eventually([&] {
    return !findControl<PictureBox>(m, mainWindow::PicT)->loading() &&
           !findControl<PictureBox>(m, mainWindow::PicU)->loading();
  }));
  EXPECT_EQ(findControl<PictureBox>(m, mainWindow::PicT)->picture().toImage().pixelColor(0, 0), QColor(Qt::red));
  // Scaled into the box with its shape kept: 4:1 stays 4:1.
  const QSize shown = findControl<PictureBox>(m, mainWindow::PicU)->pixmap().size();
  EXPECT_NEAR(double(shown.width()) / shown.height(), 4.0, 0.1);
  EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->source().toLocalFile().toStdString(),
            dir.file("tune.wav"));
  EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->loops(), QMediaPlayer::Infinite);
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::walkbut)->isEnabled());
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::mapbut)->isEnabled());

  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  // "Empty" names no picture: the empty box, not the previous game's picture;
  // a file that cannot be read empties the box and says so.
  EXPECT_TRUE(findControl<PictureBox>(m, mainWindow::PicT)->picture().isNull());
  EXPECT_EQ(findControl<PictureBox>(m, mainWindow::PicT)->text(), QStringLiteral("Title screen"));
  EXPECT_TRUE(findControl<PictureBox>(m, mainWindow::PicU)->picture().isNull());
  ASSERT_TRUE(eventually(
      [&] { return findControl<PictureBox>(m, mainWindow::PicU)->text() == QStringLiteral("Picture not found"); }));
  EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->playbackState(), QMediaPlayer::StoppedState);
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::walkbut)->isEnabled());
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::mapbut)->isEnabled());
}

// A music file the player cannot open would leave it stuck on a failed start
// that blocks every later stop for about a second: such files never reach it.
TEST_F(GameListTest, MusicOrPicturesThatAreMissingOrNoFilesNeverReachThePlayerOrBlock) {
  auto games = three();
  games[0].music = dir.file("tune.wav");
  dir.write("tune.wav", "RIFF");
  games[1].music = dir.file("gone.mp3");
  ASSERT_EQ(::mkfifo(dir.file("fifo.mp3").c_str(), 0644), 0);
  games[2].music = dir.file("fifo.mp3");
  ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0644), 0);
  games[2].picT = dir.file("fifo.png");  // a picture that is a FIFO is refused at once too
  writeFiles(games);
  MainWindow& m = open();
  EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->source().toLocalFile().toStdString(),
            dir.file("tune.wav"));
  for (int step = 0; step < 2; ++step) {
    QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
    EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->source().toLocalFile().toStdString(),
              dir.file("tune.wav"))
        << "step " << step;
    EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->playbackState(), QMediaPlayer::StoppedState)
        << "step " << step;
  }
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
  ASSERT_TRUE(eventually([&] { return !findControl<PictureBox>(m, mainWindow::PicT)->loading(); }));
  EXPECT_EQ(text(findControl<PictureBox>(m, mainWindow::PicT)), "Picture cannot be shown: not a regular file (a FIFO)");
}

// A music file that exists but cannot be played (or any music on a machine
// without audio output) leaves the player on a failed start, where stop()
// blocks for about a second: the next step replaces that player instead.
TEST_F(GameListTest, AFailedPlayerIsReplacedNotStoppedWhenSteppingOn) {
  auto games = three();
  games[0].music = dir.file("tune.wav");
  games[1].music = dir.file("tune2.wav");
  dir.write("tune.wav", "RIFF");
  dir.write("tune2.wav", "RIFF");
  writeFiles(games);
  MainWindow& m = open();
  for (const char* tune : {"tune.wav", "tune2.wav"}) {
    ASSERT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->source().toLocalFile().toStdString(), dir.file(tune));
    ASSERT_TRUE(eventually([&] {
      return findControl<QMediaPlayer>(m, mainWindow::Mplay)->error() != QMediaPlayer::NoError ||
             findControl<QMediaPlayer>(m, mainWindow::Mplay)->mediaStatus() == QMediaPlayer::InvalidMedia;
    })) << tune;
    QPointer<QMediaPlayer> failed = findControl<QMediaPlayer>(m, mainWindow::Mplay);
    QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
    EXPECT_TRUE(failed.isNull()) << "the failed player for " << tune << " was kept";
    ASSERT_NE(findControl<QMediaPlayer>(m, mainWindow::Mplay), nullptr);
    EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay), m.findChild<QMediaPlayer*>(mainWindow::Mplay));
    EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->audioOutput(),
              findControl<QAudioOutput>(m, mainWindow::MplayAudio));
  }
  // The third game has no music: the new player is silent and was never started.
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");
  EXPECT_TRUE(findControl<QMediaPlayer>(m, mainWindow::Mplay)->source().isEmpty());
  EXPECT_EQ(findControl<QMediaPlayer>(m, mainWindow::Mplay)->playbackState(), QMediaPlayer::StoppedState);
}

// Another program adds a game while the window is open: the list follows the
// file without a restart, and the game on show stays.
TEST_F(GameListTest, TheListIsFilledAgainWhenAnotherProgramChangesTheFile) {
  writeFiles(three());
  MainWindow& m = open();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  ASSERT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Sonic");
  std::string db = dir.read("vtrgames.ini");
  db.replace(db.find("LG no=3"), 7, "LG no=4\r\n4=Metroid");
  db += "[Metroid]\r\nGamename=Metroid\r\nFormat=NES\r\n";
  dir.write("vtrgames.ini", db);
  const QStringList four{QStringLiteral("Zelda"), QStringLiteral("Sonic"), QStringLiteral("Tetris"),
                         QStringLiteral("Metroid")};
  ASSERT_TRUE(eventuallyEq([&] { return listed(m); }, four));  // seen without any step
  EXPECT_EQ(state(m).Gamepos, "2");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Sonic");
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Tetris");

  // A step sees a change too, even one the watch has not reported yet.
  db = dir.read("vtrgames.ini");
  db.replace(db.find("LG no=4"), 7, "LG no=5\r\n5=Pong");
  db += "[Pong]\r\nGamename=Pong\r\n";
  dir.write("vtrgames.ini", db);
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(listed(m).size(), 5);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Metroid");
}

TEST_F(GameListTest, AKeyMissingFromTheGameKeepsThePreviousValue) {
  dir.write("vantor.ini", settingsFile());
  dir.write("vtrgames.ini",
            "[main]\r\nLG no=2\r\n1=A\r\n2=B\r\n[A]\r\nGamename=Alpha\r\nFormat=NES\r\nWalkthrough=/w.txt\r\n"
            "Game no=1\r\n[B]\r\nGamename=Beta\r\nGame no=2\r\n");
  MainWindow& m = open();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Beta");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Format)), "NES");  // kept from Alpha
  EXPECT_EQ(state(m).Walkfile, "");                          // the file values are cleared for every game
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::walkbut)->isEnabled());
}

TEST_F(GameListTest, NoGamesStateEndsWhenAGameIsAddedAndComesBackWhenItGoes) {
  writeFiles({});
  MainWindow& m = open();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), browse::kNoGamesName);
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamedesc)), browse::kNoGamesDesc);
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));  // hidden again by the reveal

  // A later Gameload in the no-games state shows the help page.
  state(m).Gamepos = "1";
  probe(m).Gameload();
  EXPECT_TRUE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));
  EXPECT_TRUE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)
                  ->source()
                  .toString()
                  .endsWith(QStringLiteral("/data/nodata.htm")));

  CDS_CIni db("vtrgames.ini");
  Gamerec g;
  g.Section = "Zelda";
  g.Gamename = "Zelda";
  g.GameNo = "1";
  g.Format = "SNES";
  ASSERT_TRUE(gamesdb::appendGame(db, g));
  probe(m).Gameboxload();
  state(m).Gamepos = "1";
  probe(m).Gameload();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::gcnt2)), "1");

  db.WriteValue("main", "LG no", "0");
  probe(m).Gameload();
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), browse::kNoGamesName);
}

TEST_F(GameListTest, EnableButtonsEnablesTheMainControls) {
  writeFiles(three());
  MainWindow& m = open();
  for (const char* name : browse::enableList()) find(m, name)->setEnabled(false);
  probe(m).EnableButtons();
  for (const char* name : browse::enableList()) EXPECT_TRUE(find(m, name)->isEnabled()) << name;
}

}  // namespace
}  // namespace vantor::test
