// Start-up: the repair of missing files, the timed reveal and quitting.
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QLocale>
#include <QTime>

#include "MainFixture.h"
#include "browse/Browse.h"
#include "store/Repair.h"

namespace vantor::test {
namespace {

TEST_F(MainTest, FirstStartCreatesBothFilesAndShowsNoGames) {
  Main& m = open(false);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_NE(dir.read("vantor.ini").find("[Options]"), std::string::npos);
  EXPECT_EQ(prompter.messages(), (QStringList{QString::fromLatin1(repair::kMainMissing),
                                              QString::fromLatin1(repair::kGamesMissing)}));
  EXPECT_EQ(emusetupShown, 0);
  EXPECT_TRUE(m.Loadstate->isVisibleTo(&m));
  // The count label follows the repaired database.
  EXPECT_EQ(text(m.gcnt[2]), "0");
  EXPECT_TRUE(m.gcnt[2]->isVisibleTo(&m));
  EXPECT_EQ(text(m.Gamename), browse::kNoGamesName);
  EXPECT_TRUE(m.brwBrowser->isVisibleTo(&m));

  m.finishStartup();
  EXPECT_TRUE(m.revealed());
  EXPECT_FALSE(m.Timer1->isActive());
  EXPECT_FALSE(m.gcnt[2]->isVisibleTo(&m));
  EXPECT_FALSE(m.brwBrowser->isVisibleTo(&m));
  EXPECT_FALSE(m.nextbut->isVisibleTo(&m));
  EXPECT_EQ(text(m.Gamename), browse::kNoGamesName);
  EXPECT_EQ(prompter.messages().size(), 2);  // later checks find both files in place
}

TEST_F(MainTest, OnlyTheGamesFileMissing) {
  dir.write("vantor.ini", settingsFile());
  Main& m = open();
  EXPECT_EQ(prompter.messages(), QStringList{QString::fromLatin1(repair::kGamesMissing)});
  EXPECT_EQ(text(m.Loadstate), repair::kGamesCreating);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_EQ(emusetupShown, 0);
}

TEST_F(MainTest, ARepairCaptionStaysReadableAfterTheReveal) {
  dir.write("vantor.ini", settingsFile());
  Main& m = open(false);
  m.finishStartup();
  ASSERT_TRUE(m.revealed());
  EXPECT_TRUE(m.Loadstate->isVisibleTo(&m));
  EXPECT_EQ(text(m.Loadstate), repair::kGamesCreating);
  for (QWidget* w : std::initializer_list<QWidget*>{m.Gamedesc, m.gamebox, m.Searchbox, m.PicT, m.PicU, m.statusbar})
    EXPECT_FALSE(m.Loadstate->geometry().intersects(w->geometry())) << w->objectName().toStdString();

  // Without a repair there is nothing to read, and it stays hidden.
  writeFiles({});
  Main& quiet = open();
  EXPECT_FALSE(quiet.Loadstate->isVisibleTo(&quiet));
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
    window = std::make_unique<Main>(context, nullptr, Main::Startup::Hold);
    window->onGofullscreen = [&] { ++full; };
    window->onGowindowed = [&] { ++windowed; };
    window->onQuit = [] {};
    window->Form_Load();
    window->finishStartup();
    EXPECT_EQ(full, mode[0] == '1' ? 26 : 0);
    EXPECT_EQ(windowed, mode[0] == '0' ? 26 : 0);
    EXPECT_EQ(window->Scrmode, mode);
  }
}

TEST_F(MainTest, RevealPlacesAndShowsTheControlsOnce) {
  writeFiles({});
  Main& m = open(false);
  EXPECT_EQ(m.title->pos(), QPoint(100, 229));
  EXPECT_TRUE(m.Prog->isVisibleTo(&m));
  EXPECT_FALSE(m.runbut->isVisibleTo(&m));
  for (int tick = 1; tick <= 25; ++tick) {
    m.Timer1_Timer();
    ASSERT_EQ(m.Prog->value(), tick * 4);
  }
  EXPECT_FALSE(m.revealed());
  m.Timer1_Timer();
  EXPECT_TRUE(m.revealed());
  EXPECT_FALSE(m.Timer1->isActive());
  EXPECT_EQ(m.Loadcount, 0);
  EXPECT_FALSE(m.Prog->isVisibleTo(&m));
  EXPECT_FALSE(m.Loading->isVisibleTo(&m));
  // End positions of the slides (twips / 15).
  EXPECT_EQ(m.title->pos(), QPoint(33, -11));
  EXPECT_EQ(m.PicT->pos(), QPoint(126, 176));
  EXPECT_EQ(m.PicU->pos(), QPoint(448, 176));
  EXPECT_EQ(m.statusbar->y(), 585);
  EXPECT_EQ(m.Shape1->width(), 800);
  for (const char* name : {"Minbut", "maxbut", "resbut", "Qbut", "Xbut", "Opbut", "Rndbut", "walkbut", "mapbut",
                           "setupbut", "runbut", "Sortbut", "embut", "Gamemtbut", "gamebox", "Exitbut",
                           "statusbar", "Searchlab", "Searchbut", "Searchbox", "timelabel", "whatsnew", "PicT"})
    EXPECT_TRUE(find(m, name)->isVisibleTo(&m)) << name;
  EXPECT_FALSE(m.gcnt[1]->isVisibleTo(&m));
  EXPECT_FALSE(m.whatsnew->toPlainText().isEmpty());
}

TEST_F(MainTest, AFailedLoadStepIsReportedAndTheLoadGoesOn) {
  writeFiles({{.section = "Zelda", .name = "Zelda"}});
  context.resourceDir = QString::fromStdString(dir.path());  // no data\wndat.dat here
  Main& m = open(false);
  ASSERT_EQ(prompter.messages().size(), 1);
  EXPECT_TRUE(prompter.messages()[0].startsWith(QStringLiteral("Error # ")));
  EXPECT_EQ(m.gamebox->count(), 1);  // the steps after it ran
  EXPECT_EQ(m.Gamepos, "2");
}

TEST_F(MainTest, QuittingWritesNothing) {
  writeFiles({{.section = "Zelda", .name = "Zelda"}});
  const std::string settings = dir.read("vantor.ini"), games = dir.read("vtrgames.ini");
  Main& m = open();
  QTest::mouseClick(m.Exitbut, Qt::LeftButton);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(m.Timer3->isActive());
  EXPECT_EQ(dir.read("vantor.ini"), settings);
  EXPECT_EQ(dir.read("vtrgames.ini"), games);
  EXPECT_FALSE(dir.exists("vtrtemp.ini"));

  Main& again = open();
  QTest::mouseClick(again.Xbut, Qt::LeftButton);
  EXPECT_EQ(quits, 2);
  Main& third = open();
  third.close();  // the window system's close quits the same way
  EXPECT_EQ(quits, 3);
  EXPECT_EQ(dir.read("vtrgames.ini"), games);
}

TEST_F(MainTest, ClockTicksAFewTimesASecondAndShowsTheTime) {
  writeFiles({});
  Main& m = open();
  EXPECT_TRUE(m.Timer3->isActive());
  EXPECT_GE(m.Timer3->interval(), 100);
  EXPECT_LE(m.Timer3->interval(), 500);
  const QString before = QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
  m.Timer3_Timer();
  const QString shown = m.timelabel->text();
  EXPECT_EQ(shown, m.Timelabel2->text());
  // Same hour and minute as the clock of the test (a minute may just turn).
  const QTime t = QTime::currentTime();
  EXPECT_TRUE(shown.contains(QString::number(t.minute()).rightJustified(2, QLatin1Char('0'))) ||
              shown.contains(QString::number(t.addSecs(-60).minute()).rightJustified(2, QLatin1Char('0'))))
      << shown.toStdString() << " " << before.toStdString();
}

}  // namespace
}  // namespace vantor::test
