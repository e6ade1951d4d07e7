// The maintenance screens and the set-up mode driven from the real main window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTextBrowser>
#include <gtest/gtest.h>

#include "DeleteGamesWindow.h"
#include "fake_host.h"
#include "Main.h"
#include "MaintenanceMenu.h"
#include "AddGameDialog.h"
#include "store/Settings.h"

namespace vantor::test {
namespace {

class MainMaintenance : public ::testing::Test {
 protected:
  MainMaintenance() {
    ctx.prompter = &prompter;
    ctx.starter = &starter;
    ctx.resourceDir = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/resources");
  }
  ~MainMaintenance() override {
    FakeHost::closeAllScreens();
    window.reset();
  }

  Main& open(const std::vector<Gamerec>& list) {
    CDS_CIni settingsFile(settings::kFile);
    settings::writeDefaults(settingsFile);
    writeDatabase(dir, list);
    window = std::make_unique<Main>(ctx, nullptr, Main::Startup::Hold);
    window->onQuit = [] {};
    window->Form_Load();
    window->finishStartup();
    window->show();
    return *window;
  }

  QStringList gameboxItems() const {
    QStringList out;
    for (int i = 0; i < window->gamebox->count(); ++i) out << window->gamebox->itemText(i);
    return out;
  }

  template <typename W>
  static W* screen(const char* name) {
    const QList<QWidget*> found = FakeHost::open(QString::fromLatin1(name));
    return found.size() == 1 ? qobject_cast<W*>(found[0]) : nullptr;
  }

  // Game Maintenance, Add, the dialog filled in, OK: as a user adds a game.
  void addThroughMenu(Main& m, const QString& name) {
    m.Gamemtbut->click();
    screen<MaintenanceMenu>("gamemt")->addbut->click();
    AddGameDialog* add = screen<AddGameDialog>("gameprompt");
    ASSERT_TRUE(add);
    add->gamepromptBox->setText(name);
    add->formatbox->setCurrentIndex(0);
    add->Pathbox->setText(QStringLiteral("/roms/") + name + QStringLiteral(".smc"));
    add->descbox->setPlainText(QStringLiteral("About ") + name);
    add->cmdOK->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the event loop would
  }
  // Game Maintenance, Delete, the highlighted game, Yes, OK, Done.
  void deleteShownRow(Main& m) {
    m.Gamemtbut->click();
    screen<MaintenanceMenu>("gamemt")->SSCommand1->click();
    DeleteGamesWindow* del = screen<DeleteGamesWindow>("Deletefrm");
    ASSERT_TRUE(del);
    prompter.answers.enqueue(true);
    del->SSCommand1->click();
    del->OKbut->click();
    screen<MaintenanceMenu>("gamemt")->SSCommand3->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The game display as a user sees it: the no-games page gone, the game's
  // name, the step buttons and the list in view.
  void expectGameShown(Main& m, const QString& name) {
    EXPECT_FALSE(m.brwBrowser->isVisibleTo(&m));
    EXPECT_EQ(m.Gamename->text(), name);
    EXPECT_TRUE(m.nextbut->isVisibleTo(&m));
    EXPECT_TRUE(m.Lastbut->isVisibleTo(&m));
    EXPECT_TRUE(m.gamebox->isVisibleTo(&m));
    EXPECT_TRUE(m.isVisible());
  }

  TempDataDir dir;
  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext ctx;
  std::unique_ptr<Main> window;
};

TEST_F(MainMaintenance, SortButtonSortsRefillsTheListAndShowsTheFirstGame) {
  Main& m = open(games({"b", "A", "C"}));
  m.Sortbut->click();
  EXPECT_EQ(mainList(), (std::vector<std::string>{"A", "b", "C"}));
  EXPECT_EQ(gameboxItems(), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C")}));
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("A"));
  EXPECT_EQ(m.Gamepos, "1");
  EXPECT_TRUE(m.isVisible());
}

TEST_F(MainMaintenance, TheSortWindowStaysWithItsLogUntilOk) {
  Main& m = open(games({"b", "A"}));
  m.Sortbut->click();
  ASSERT_FALSE(m.sortfrm.isNull());
  EXPECT_TRUE(m.sortfrm->isVisible());
  EXPECT_TRUE(m.sortfrm->OKbut->isEnabled());
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("A"));  // the sorted list's first game is shown already
  m.sortfrm->OKbut->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m.sortfrm.isNull() || !m.sortfrm->isVisible());
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(gameboxItems(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
}

TEST_F(MainMaintenance, Timer2EnablesTheSortWindowsOkButton) {
  Main& m = open(games({"a"}));
  m.Timer2_Timer();
  ASSERT_FALSE(m.sortfrm.isNull());
  EXPECT_TRUE(m.sortfrm->OKbut->isEnabled());
  EXPECT_FALSE(m.sortfrm->isVisible());
}

TEST_F(MainMaintenance, AddingAGameThroughTheMenuShowsItFirstInTheList) {
  Main& m = open(games({"Beta", "Gamma"}));
  m.Gamemtbut->click();
  EXPECT_FALSE(m.isVisible());
  MaintenanceMenu* menu = screen<MaintenanceMenu>("gamemt");
  ASSERT_TRUE(menu);
  menu->addbut->click();
  AddGameDialog* add = screen<AddGameDialog>("gameprompt");
  ASSERT_TRUE(add);
  EXPECT_FALSE(m.runbut->isVisibleTo(&m));
  add->gamepromptBox->setText(QStringLiteral("Alpha"));
  add->formatbox->setCurrentIndex(add->formatbox->findText(QStringLiteral("NES")));
  add->Pathbox->setText(QStringLiteral("/roms/alpha.nes"));
  add->descbox->setPlainText(QStringLiteral("First"));
  add->cmdOK->click();

  EXPECT_TRUE(prompter.messages().isEmpty());
  EXPECT_TRUE(m.isVisible());
  EXPECT_TRUE(m.runbut->isVisibleTo(&m));
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(gameboxItems().first(), QStringLiteral("Alpha"));
  EXPECT_EQ(m.gcnt[2]->text(), QStringLiteral("3"));
  EXPECT_EQ(value("Alpha", "Game no"), "1");
}

TEST_F(MainMaintenance, AddingToAnEmptyDatabaseLeavesTheNoGamesState) {
  Main& m = open({});
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("No Games To Display"));
  m.Gamemtbut->click();
  screen<MaintenanceMenu>("gamemt")->addbut->click();
  AddGameDialog* add = screen<AddGameDialog>("gameprompt");
  add->gamepromptBox->setText(QStringLiteral("Solo"));
  add->formatbox->setCurrentIndex(0);
  add->Pathbox->setText(QStringLiteral("/roms/solo.smc"));
  add->descbox->setPlainText(QStringLiteral("Alone"));
  add->cmdOK->click();
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("Solo"));
  EXPECT_EQ(gameboxItems(), QStringList{QStringLiteral("Solo")});
}

TEST_F(MainMaintenance, AfterTheLastGameIsDeletedAddedGamesAreShownAgain) {
  Main& m = open(games({"Solo"}));
  deleteShownRow(m);
  EXPECT_EQ(value("main", "LG no"), "0");
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("No Games To Display"));
  EXPECT_FALSE(m.nextbut->isVisibleTo(&m));
  // The question was the careful one: stop icon, No by default.
  ASSERT_FALSE(prompter.shown.isEmpty());
  EXPECT_TRUE(prompter.shown[0].risky);

  m.Gamepos = "1";
  m.Gameload();  // the no-games page is up
  ASSERT_TRUE(m.brwBrowser->isVisibleTo(&m));
  addThroughMenu(m, QStringLiteral("Alpha"));
  expectGameShown(m, QStringLiteral("Alpha"));
  addThroughMenu(m, QStringLiteral("Beta"));
  expectGameShown(m, QStringLiteral("Alpha"));  // the add sorts and shows the first game
  m.nextbut->click();
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("Beta"));
}

TEST_F(MainMaintenance, TheDiceOnAnEmptyCollectionDoesNotHideGamesAddedLater) {
  Main& m = open({});
  m.Rndbut->click();
  EXPECT_TRUE(m.brwBrowser->isVisibleTo(&m));
  m.runbut->click();  // says there is nothing to run, not that the emulator is missing
  EXPECT_EQ(m.Messlab->text(), QStringLiteral("There is no game to run yet: please use the game maintenence menu to add one"));
  EXPECT_TRUE(starter.started.isEmpty());
  m.Messbut->click();
  EXPECT_FALSE(m.nextbut->isVisibleTo(&m));  // answering the panel brings no step buttons to an empty collection

  addThroughMenu(m, QStringLiteral("Gamma"));
  expectGameShown(m, QStringLiteral("Gamma"));
  m.Rndbut->click();
  expectGameShown(m, QStringLiteral("Gamma"));
}

TEST_F(MainMaintenance, DeletingAGameTakesItOutOfTheMainWindowsList) {
  Main& m = open(games({"A", "B", "C"}));
  m.Gamemtbut->click();
  screen<MaintenanceMenu>("gamemt")->SSCommand1->click();
  DeleteGamesWindow* del = screen<DeleteGamesWindow>("Deletefrm");
  ASSERT_TRUE(del);
  del->selectGame(2);
  prompter.answers.enqueue(true);
  del->SSCommand1->click();
  EXPECT_EQ(gameboxItems(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(m.gcnt[2]->text(), QStringLiteral("2"));
  del->OKbut->click();
  MaintenanceMenu* menu = screen<MaintenanceMenu>("gamemt");
  ASSERT_TRUE(menu);
  menu->SSCommand3->click();
  EXPECT_TRUE(m.isVisible());
}

// ---------------------------------------------------------------- set-up mode

TEST_F(MainMaintenance, SetUpShowsTheGamesValuesInAColumnAndLocksTheWindow) {
  Main& m = open(games({"A", "B"}));
  m.setupbut->click();
  EXPECT_EQ(m.setupbut->text(), QStringLiteral("Finished"));
  EXPECT_EQ(m.Fnamedat->text(), QStringLiteral("/roms/A.smc"));
  EXPECT_EQ(m.Walkdat->text(), QStringLiteral("/docs/A.txt"));
  EXPECT_EQ(m.Gamedescdat->toPlainText(), QStringLiteral("About A"));
  const QWidget* labels[] = {m.Fnamelab, m.PicTlab, m.PicUlab, m.Musiclab, m.Maplab, m.Walklab, m.Gamedesclab};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(labels[i]->isVisibleTo(&m));
    EXPECT_EQ(labels[i]->y(), (2655 + 500 * i + 7) / 15);
    EXPECT_EQ(labels[i]->x(), (2355 + 7) / 15);
  }
  EXPECT_EQ(m.Mapdat->x(), (5640 + 7) / 15);
  EXPECT_EQ(m.Mapdat->y(), m.Maplab->y());
  EXPECT_EQ(m.mbut->y(), m.Maplab->y());
  EXPECT_FALSE(m.PicT->isVisibleTo(&m));
  EXPECT_FALSE(m.Gamedesc->isVisibleTo(&m));
  for (QWidget* w : std::initializer_list<QWidget*>{m.gamebox, m.Searchbox, m.Searchbut, m.Rndbut, m.Opbut,
                                                    m.Gamemtbut, m.Sortbut, m.runbut, m.embut})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(m.nextbut->isVisibleTo(&m));
  EXPECT_FALSE(m.Lastbut->isVisibleTo(&m));

  m.setupbut->click();
  EXPECT_EQ(m.setupbut->text(), QStringLiteral("Set-Up"));
  for (QWidget* w : std::initializer_list<QWidget*>{m.gamebox, m.Searchbox, m.Searchbut, m.Rndbut, m.Opbut,
                                                    m.Gamemtbut, m.Sortbut, m.runbut, m.embut})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(m.nextbut->isVisibleTo(&m));
  EXPECT_FALSE(m.Fnamedat->isVisibleTo(&m));
}

TEST_F(MainMaintenance, SetUpLocksHoldWhateverIsOpenedAndClosedUntilFinished) {
  Main& m = open(games({"A", "B"}));
  m.setupbut->click();
  auto expectLocked = [&m](const char* after) {
    for (QWidget* w : std::initializer_list<QWidget*>{m.gamebox, m.Searchbut, m.Rndbut, m.Opbut, m.Gamemtbut,
                                                      m.Sortbut, m.runbut, m.embut})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " after " << after;
    EXPECT_FALSE(m.nextbut->isVisibleTo(&m)) << after;
    EXPECT_FALSE(m.Lastbut->isVisibleTo(&m)) << after;
    EXPECT_FALSE(m.PicT->isVisibleTo(&m)) << after;  // no pictures behind the boxes
    EXPECT_FALSE(m.PicU->isVisibleTo(&m)) << after;
    EXPECT_TRUE(m.Fnamedat->isVisibleTo(&m)) << after;
  };
  m.whatsnew_Click();
  m.whatsnew_Click();
  expectLocked("What's New");
  m.Messtext = "Something to say";
  m.DispErrorMessage();
  m.Messbut->click();
  expectLocked("a message panel");
  m.hide();
  m.show();
  expectLocked("hiding and showing the window");

  m.setupbut->click();
  EXPECT_TRUE(m.nextbut->isVisibleTo(&m));
  EXPECT_TRUE(m.PicT->isVisibleTo(&m));
  EXPECT_TRUE(m.runbut->isEnabled());
}

TEST_F(MainMaintenance, SetUpThenFinishedChangesNothing) {
  Main& m = open(games({"A", "B"}));
  const std::string before = dir.read(gamesdb::kFile);
  m.setupbut->click();
  m.setupbut->click();
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  EXPECT_EQ(m.Gamename->text(), QStringLiteral("A"));
}

TEST_F(MainMaintenance, FinishedWritesTheEditedBoxesToTheGameShown) {
  Main& m = open(games({"A", "B"}));
  m.nextbut->click();
  ASSERT_EQ(m.Gamesec, "B");
  m.setupbut->click();
  prompter.files.enqueue(QStringLiteral("/new/title.png"));
  m.pictbut->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Please select the picture file"));
  EXPECT_TRUE(prompter.shown.last().filter.contains(QStringLiteral(" *.png")));
  m.musbut->click();  // cancelled: the box keeps its value
  EXPECT_EQ(m.Musicdat->text(), QStringLiteral("/music/B.mp3"));
  m.Mapdat->clear();
  m.Gamedescdat->setPlainText(QStringLiteral("Line one\nline two"));
  m.setupbut->click();

  EXPECT_EQ(value("B", "PicT"), "/new/title.png");
  EXPECT_NE(dir.read(gamesdb::kFile).find("Map=\r\n"), std::string::npos);
  EXPECT_EQ(value("B", "Gamedesc"), "Line one line two");
  EXPECT_EQ(value("A", "PicT"), "/pics/A-t.png");
  EXPECT_FALSE(m.mapbut->isEnabled());
  EXPECT_EQ(m.Gamedesc->text(), QStringLiteral("Line one line two"));
}

TEST_F(MainMaintenance, APathWithALineBreakKeepsTheModeOnAndWritesNothing) {
  Main& m = open(games({"A"}));
  const std::string before = dir.read(gamesdb::kFile);
  m.setupbut->click();
  m.Fnamedat->setText(QStringLiteral("/roms/a.smc\n[main]"));
  m.setupbut->click();
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("Line breaks are not allowed in the file name")});
  EXPECT_EQ(m.setupbut->text(), QStringLiteral("Finished"));
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(MainMaintenance, AMissingWalkthroughIsWrittenEmpty) {
  Main& m = open({});
  dir.write(gamesdb::kFile, "[main]\r\nLG no=1\r\n1=A\r\n[A]\r\nGamename=A\r\nFormat=SNES\r\nFilename=/a\r\n");
  m.Gameload();
  m.setupbut->click();
  EXPECT_EQ(m.Walkdat->text(), QString());
  m.setupbut->click();
  EXPECT_NE(dir.read(gamesdb::kFile).find("Walkthrough=\r\n"), std::string::npos);
}

TEST_F(MainMaintenance, SetUpDoesNothingWhenNoGameIsShown) {
  Main& m = open({});
  const std::string before = dir.read(gamesdb::kFile);
  m.setupbut->click();
  EXPECT_EQ(m.setupbut->text(), QStringLiteral("Set-Up"));
  EXPECT_FALSE(m.Fnamedat->isVisibleTo(&m));
  m.setupbut->click();
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

}  // namespace
}  // namespace vantor::test
