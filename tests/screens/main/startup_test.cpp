// Start-up: the repair of missing files, the timed reveal and quitting.
#include <sys/stat.h>
#include <unistd.h>

#include <QLocale>
#include <QProgressBar>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "browse/Browse.h"
#include "shared/ControlNames.h"
#include "main_fixture.h"
#include "store/GamesList.h"
#include "store/Repair.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

TEST_F(MainTest, FirstStartCreatesBothFilesAndShowsNoGames) {
  MainWindow& m = open(false);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_NE(dir.read("vantor.ini").find("[Options]"), std::string::npos);
  EXPECT_EQ(prompter.messages(), (QStringList{QString::fromLatin1(repair::kMainMissing),
                                              QString::fromLatin1(repair::kGamesMissing)}));
  EXPECT_EQ(emusetupShown, 0);
  EXPECT_TRUE(findControl<QLabel>(m, mainWindow::Loadstate)->isVisibleTo(&m));
  // The count label follows the repaired database.
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::gcnt2)), "0");
  EXPECT_TRUE(findControl<QLabel>(m, mainWindow::gcnt2)->isVisibleTo(&m));
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), browse::kNoGamesName);
  EXPECT_TRUE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));

  m.finishStartup();
  EXPECT_TRUE(m.revealed());
  EXPECT_FALSE(findControl<QTimer>(m, mainWindow::startupTimer)->isActive());
  EXPECT_FALSE(findControl<QLabel>(m, mainWindow::gcnt2)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), browse::kNoGamesName);
  EXPECT_EQ(prompter.messages().size(), 2);  // later checks find both files in place
}

TEST_F(MainTest, OnlyTheGamesFileMissing) {
  dir.write("vantor.ini", settingsFile());
  MainWindow& m = open();
  EXPECT_EQ(prompter.messages(), QStringList{QString::fromLatin1(repair::kGamesMissing)});
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Loadstate)), repair::kGamesCreating);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_EQ(emusetupShown, 0);
}

TEST_F(MainTest, ARepairCaptionStaysReadableAfterTheReveal) {
  dir.write("vantor.ini", settingsFile());
  MainWindow& m = open(false);
  m.finishStartup();
  ASSERT_TRUE(m.revealed());
  EXPECT_TRUE(findControl<QLabel>(m, mainWindow::Loadstate)->isVisibleTo(&m));
  EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Loadstate)), repair::kGamesCreating);
  for (QWidget* w : std::initializer_list<QWidget*>{
           findControl<QLabel>(m, mainWindow::Gamedesc), findControl<QComboBox>(m, mainWindow::gamebox),
           findControl<QLineEdit>(m, mainWindow::Searchbox), findControl<PictureBox>(m, mainWindow::PicT),
           findControl<PictureBox>(m, mainWindow::PicU), findControl<QLabel>(m, mainWindow::statusbar)})
    EXPECT_FALSE(findControl<QLabel>(m, mainWindow::Loadstate)->geometry().intersects(w->geometry()))
        << w->objectName().toStdString();

  // Without a repair there is nothing to read, and it stays hidden.
  writeFiles({});
  MainWindow& quiet = open();
  EXPECT_FALSE(findControl<QLabel>(quiet, mainWindow::Loadstate)->isVisibleTo(&quiet));
}

TEST_F(MainTest, OnlyTheSettingsFileMissingOpensEmulatorSetUp) {
  dir.write("vtrgames.ini", gamesFile({{.section = "Zelda", .name = "Zelda"}}));
  open();
  EXPECT_EQ(emusetupShown, 1);
  EXPECT_EQ(prompter.messages(), QStringList{QString::fromLatin1(repair::kMainMissing)});
  EXPECT_NE(dir.read("vantor.ini").find("[Options]"), std::string::npos);
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

TEST_F(MainTest, DisplayModeIsAppliedOnEveryStartUpTick) {
  for (const char* mode : {"0", "1"}) {
    SCOPED_TRACE(mode);
    dir.write("vantor.ini", std::string("[Options]\r\nScreen=") + mode + "\r\n");
    dir.write("vtrgames.ini", gamesFile({}));
    int full = 0, windowed = 0;
    window = std::make_unique<MainWindow>(context, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().goFullScreen = [&] { ++full; };
    probe(*window).seams().goWindowed = [&] { ++windowed; };
    probe(*window).seams().quit = [] {};
    window->Form_Load();
    window->finishStartup();
    EXPECT_EQ(full, mode[0] == '1' ? 26 : 0);
    EXPECT_EQ(windowed, mode[0] == '0' ? 26 : 0);
    EXPECT_EQ(state(*window).Scrmode, mode);
  }
}

TEST_F(MainTest, RevealPlacesAndShowsTheControlsOnce) {
  writeFiles({});
  MainWindow& m = open(false);
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::title)->pos(), QPoint(100, 229));
  EXPECT_TRUE(findControl<QProgressBar>(m, mainWindow::Prog)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::runbut)->isVisibleTo(&m));
  for (int tick = 1; tick <= 25; ++tick) {
    probe(m).startupTick();
    ASSERT_EQ(findControl<QProgressBar>(m, mainWindow::Prog)->value(), tick * 4);
  }
  EXPECT_FALSE(m.revealed());
  probe(m).startupTick();
  EXPECT_TRUE(m.revealed());
  EXPECT_FALSE(findControl<QTimer>(m, mainWindow::startupTimer)->isActive());
  EXPECT_EQ(probe(m).loadCount(), 0);
  EXPECT_FALSE(findControl<QProgressBar>(m, mainWindow::Prog)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QLabel>(m, mainWindow::Loading)->isVisibleTo(&m));
  // End positions of the slides (twips / 15).
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::title)->pos(), QPoint(33, -11));
  EXPECT_EQ(findControl<PictureBox>(m, mainWindow::PicT)->pos(), QPoint(126, 176));
  EXPECT_EQ(findControl<PictureBox>(m, mainWindow::PicU)->pos(), QPoint(448, 176));
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::statusbar)->y(), 585);
  EXPECT_EQ(findControl<QFrame>(m, mainWindow::upperRule)->width(), 800);
  namespace mw = mainWindow;
  EXPECT_FALSE(find(m, mw::resbut)->isVisibleTo(&m));  // windowed: only the full-screen button of the pair
  for (Name name : {mw::Minbut,    mw::maxbut,    mw::Qbut,     mw::Xbut,      mw::Opbut,
                    mw::Rndbut,    mw::walkbut,   mw::mapbut,    mw::setupbut, mw::runbut,    mw::Sortbut,
                    mw::embut,     mw::Gamemtbut, mw::gamebox,   mw::Exitbut,  mw::statusbar, mw::Searchlab,
                    mw::Searchbut, mw::Searchbox, mw::timelabel, mw::whatsnew, mw::PicT})
    EXPECT_TRUE(find(m, name)->isVisibleTo(&m)) << name.data();
  EXPECT_FALSE(findControl<QLabel>(m, mainWindow::gcnt1)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::whatsnew)->toPlainText().isEmpty());
}

TEST_F(MainTest, AFailedLoadStepIsReportedAndTheLoadGoesOn) {
  writeFiles({{.section = "Zelda", .name = "Zelda"}});
  context.resourceDir = QString::fromStdString(dir.path());  // no data\wndat.dat here
  MainWindow& m = open(false);
  ASSERT_EQ(prompter.messages().size(), 1);
  // The system's number and words for the missing file.
  EXPECT_EQ(prompter.messages()[0],
            QStringLiteral("Error # %1 %2").arg(ENOENT).arg(QString::fromUtf8(std::strerror(ENOENT))));
  EXPECT_EQ(findControl<QComboBox>(m, mainWindow::gamebox)->count(), 1);  // the steps after it ran
  EXPECT_EQ(state(m).Gamepos, "2");
}

TEST_F(MainTest, QuittingWritesNothing) {
  writeFiles({{.section = "Zelda", .name = "Zelda"}});
  const std::string settings = dir.read("vantor.ini"), games = dir.read("vtrgames.ini");
  MainWindow& m = open();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Exitbut), Qt::LeftButton);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(findControl<QTimer>(m, mainWindow::clockTimer)->isActive());
  EXPECT_EQ(dir.read("vantor.ini"), settings);
  EXPECT_EQ(dir.read("vtrgames.ini"), games);
  EXPECT_FALSE(dir.exists("vtrtemp.ini"));

  MainWindow& again = open();
  QTest::mouseClick(findControl<QPushButton>(again, mainWindow::Xbut), Qt::LeftButton);
  EXPECT_EQ(quits, 2);
  MainWindow& third = open();
  third.close();  // the window system's close quits the same way
  EXPECT_EQ(quits, 3);
  EXPECT_EQ(dir.read("vtrgames.ini"), games);
}

// A games list that does not match its games: the start-up says what is
// wrong and offers to rebuild the list; the answer decides what is written.
TEST_F(MainTest, DamagedGamesListIsReportedAndRebuiltOnRequest) {
  const std::string sections = "[Zelda]\r\nGamename=Zelda\r\nFormat=SNES\r\n[Mario]\r\nGamename=Mario\r\nFormat=SNES\r\n";
  for (const bool rebuild : {false, true}) {
    dir.write("vantor.ini", settingsFile());
    const std::string damaged = "[main]\r\nLG no=abc\r\n1=Zelda\r\n" + sections;
    dir.write("vtrgames.ini", damaged);
    prompter.shown.clear();
    prompter.answers.enqueue(rebuild);
    MainWindow& m = open();
    ASSERT_GE(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("question"));
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("(\"LG no\") reads \"abc\"")))
        << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("holds 2 games")));
    if (rebuild) {
      EXPECT_EQ(prompter.messages().first(), QStringLiteral("The games list was rebuilt and now names 2 games."));
      EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=2\r\n1=Zelda\r\n2=Mario\r\n" + sections);
      EXPECT_EQ(findControl<QComboBox>(m, mainWindow::gamebox)->count(), 2);
      EXPECT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Zelda");
    } else {
      EXPECT_EQ(prompter.messages().first(), QString::fromLatin1(gamesdb::kListLeftAlone));
      EXPECT_EQ(dir.read("vtrgames.ini"), damaged);
    }
    window.reset();
  }
}

// Data files that are FIFOs or devices: the start-up names them and goes on.
TEST_F(MainTest, DataFilesThatAreNotRegularFilesAreNamedAndTheWindowOpens) {
  ::alarm(60);  // before the fix, opening the FIFO waited for ever
  ASSERT_EQ(::mkfifo(dir.file("vtrgames.ini").c_str(), 0644), 0);
  std::filesystem::create_symlink("/dev/zero", dir.file("vantor.ini"));
  MainWindow& m = open();
  ::alarm(0);
  EXPECT_TRUE(m.revealed());
  const QStringList shown = prompter.messages();
  ASSERT_GE(shown.size(), 2);
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The settings file vantor.ini cannot be read"))) << shown[0].toStdString();
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("The games database vtrgames.ini cannot be read"))) << shown[1].toStdString();
  EXPECT_TRUE(shown[1].contains(QStringLiteral("not a regular file")));
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("vtrgames.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(MainTest, ClockTicksAtEachChangeOfTheSecondAndShowsTheTime) {
  writeFiles({});
  MainWindow& m = open();
  QTimer* clock = findControl<QTimer>(m, mainWindow::clockTimer);
  EXPECT_TRUE(clock->isActive());
  EXPECT_LE(clock->interval(), 1002);
  const QString before = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
  probe(m).clockTick();
  // The next tick comes just after the coming change of the second.
  const int toNextSecond = 1000 - QTime::currentTime().msec();
  EXPECT_TRUE(clock->isActive());
  const int late = ((clock->interval() - toNextSecond) % 1000 + 1500) % 1000 - 500;  // a second may just turn
  EXPECT_LE(std::abs(late), 22) << clock->interval() << " " << toNextSecond;
  const QString shown = findControl<QLabel>(m, mainWindow::timelabel)->text();
  EXPECT_EQ(shown, findControl<QLabel>(m, mainWindow::Timelabel2)->text());
  // Same hour and minute as the clock of the test (a minute may just turn).
  const QTime t = QTime::currentTime();
  EXPECT_TRUE(shown.contains(QString::number(t.minute()).rightJustified(2, QLatin1Char('0'))) ||
              shown.contains(QString::number(t.addSecs(-60).minute()).rightJustified(2, QLatin1Char('0'))))
      << shown.toStdString() << " " << before.toStdString();
}

}  // namespace
}  // namespace vantor::test
