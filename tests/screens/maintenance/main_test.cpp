// The maintenance screens and the set-up mode driven from the real main window.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTextBrowser>

#include "AddGameDialog.h"
#include "DeleteGamesWindow.h"
#include "MaintenanceMenu.h"
#include "shared/ControlNames.h"
#include "fake_host.h"
#include "main/MainWindow.h"
#include "store/Settings.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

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

  MainWindow& open(const std::vector<Gamerec>& list) {
    CDS_CIni settingsFile(settings::kFile);
    settings::writeDefaults(settingsFile);
    writeDatabase(dir, list);
    window = std::make_unique<MainWindow>(ctx, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().quit = [] {};
    window->Form_Load();
    window->finishStartup();
    window->show();
    return *window;
  }

  QStringList gameboxItems() const {
    QStringList out;
    for (int i = 0; i < findControl<QComboBox>(*window, mainWindow::gamebox)->count(); ++i)
      out << findControl<QComboBox>(*window, mainWindow::gamebox)->itemText(i);
    return out;
  }

  template <typename W>
  static W* screen(Name name) {
    const QList<QWidget*> found = FakeHost::open(name);
    return found.size() == 1 ? qobject_cast<W*>(found[0]) : nullptr;
  }

  // Game Maintenance, Add, the dialog filled in, OK: as a user adds a game.
  void addThroughMenu(MainWindow& m, const QString& name) {
    findControl<QPushButton>(m, mainWindow::Gamemtbut)->click();
    findControl<QPushButton>(*screen<MaintenanceMenu>(maintenanceMenu::window), maintenanceMenu::addbut)->click();
    AddGameDialog* add = screen<AddGameDialog>(addGame::window);
    ASSERT_TRUE(add);
    fillAndConfirm(*add, name, 0, QStringLiteral("/roms/") + name + QStringLiteral(".smc"),
                   QStringLiteral("About ") + name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // as the event loop would
  }
  // The add dialog filled in as a user does, then OK.
  static void fillAndConfirm(AddGameDialog& add, const QString& name, int format, const QString& path,
                             const QString& description) {
    findControl<QLineEdit>(add, addGame::gameprompt)->setText(name);
    findControl<QComboBox>(add, addGame::formatbox)->setCurrentIndex(format);
    findControl<QLineEdit>(add, addGame::Pathbox)->setText(path);
    findControl<QPlainTextEdit>(add, addGame::descbox)->setPlainText(description);
    findControl<QPushButton>(add, addGame::cmdOK)->click();
  }
  // Game Maintenance, Delete, the highlighted game, Yes, OK, Done.
  void deleteShownRow(MainWindow& m) {
    findControl<QPushButton>(m, mainWindow::Gamemtbut)->click();
    findControl<QPushButton>(*screen<MaintenanceMenu>(maintenanceMenu::window), maintenanceMenu::deleteButton)->click();
    DeleteGamesWindow* del = screen<DeleteGamesWindow>(deleteGames::window);
    ASSERT_TRUE(del);
    prompter.answers.enqueue(true);
    findControl<QPushButton>(*del, deleteGames::deleteButton)->click();
    findControl<QPushButton>(*del, deleteGames::OKbut)->click();
    findControl<QPushButton>(*screen<MaintenanceMenu>(maintenanceMenu::window), maintenanceMenu::doneButton)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The game display as a user sees it: the no-games page gone, the game's
  // name, the step buttons and the list in view.
  void expectGameShown(MainWindow& m, const QString& name) {
    EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));
    EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), name);
    EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
    EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::Lastbut)->isVisibleTo(&m));
    EXPECT_TRUE(findControl<QComboBox>(m, mainWindow::gamebox)->isVisibleTo(&m));
    EXPECT_TRUE(m.isVisible());
  }

  TempDataDir dir;
  ScriptedPrompter prompter;
  RecordingStarter starter;
  ScreenContext ctx;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainMaintenance, SortButtonSortsRefillsTheListAndShowsTheFirstGame) {
  MainWindow& m = open(games({"b", "A", "C"}));
  findControl<QPushButton>(m, mainWindow::Sortbut)->click();
  EXPECT_EQ(mainList(), (std::vector<std::string>{"A", "b", "C"}));
  EXPECT_EQ(gameboxItems(), (QStringList{QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("C")}));
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("A"));
  EXPECT_EQ(state(m).Gamepos, "1");
  EXPECT_TRUE(m.isVisible());
}

TEST_F(MainMaintenance, TheSortWindowStaysWithItsLogUntilOk) {
  MainWindow& m = open(games({"b", "A"}));
  findControl<QPushButton>(m, mainWindow::Sortbut)->click();
  ASSERT_FALSE(probe(m).sortWindow().isNull());
  EXPECT_TRUE(probe(m).sortWindow()->isVisible());
  EXPECT_TRUE(findControl<QPushButton>(*probe(m).sortWindow(), sortProgress::OKbut)->isEnabled());
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(),
            QStringLiteral("A"));  // the sorted list's first game is shown already
  findControl<QPushButton>(*probe(m).sortWindow(), sortProgress::OKbut)->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(probe(m).sortWindow().isNull() || !probe(m).sortWindow()->isVisible());
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(gameboxItems(), (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
}

TEST_F(MainMaintenance, Timer2EnablesTheSortWindowsOkButton) {
  MainWindow& m = open(games({"a"}));
  probe(m).sortOkTick();
  ASSERT_FALSE(probe(m).sortWindow().isNull());
  EXPECT_TRUE(findControl<QPushButton>(*probe(m).sortWindow(), sortProgress::OKbut)->isEnabled());
  EXPECT_FALSE(probe(m).sortWindow()->isVisible());
}

TEST_F(MainMaintenance, AddingAGameThroughTheMenuShowsItFirstInTheList) {
  MainWindow& m = open(games({"Beta", "Gamma"}));
  findControl<QPushButton>(m, mainWindow::Gamemtbut)->click();
  EXPECT_FALSE(m.isVisible());
  MaintenanceMenu* menu = screen<MaintenanceMenu>(maintenanceMenu::window);
  ASSERT_TRUE(menu);
  findControl<QPushButton>(*menu, maintenanceMenu::addbut)->click();
  AddGameDialog* add = screen<AddGameDialog>(addGame::window);
  ASSERT_TRUE(add);
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::runbut)->isVisibleTo(&m));
  fillAndConfirm(*add, QStringLiteral("Alpha"),
                 findControl<QComboBox>(*add, addGame::formatbox)->findText(QStringLiteral("NES")),
                 QStringLiteral("/roms/alpha.nes"), QStringLiteral("First"));

  EXPECT_TRUE(prompter.messages().isEmpty());
  EXPECT_TRUE(m.isVisible());
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::runbut)->isVisibleTo(&m));
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("Alpha"));
  EXPECT_EQ(gameboxItems().first(), QStringLiteral("Alpha"));
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::gcnt2)->text(), QStringLiteral("3"));
  EXPECT_EQ(value("Alpha", "Game no"), "1");
}

TEST_F(MainMaintenance, AddingToAnEmptyDatabaseLeavesTheNoGamesState) {
  MainWindow& m = open({});
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("No Games To Display"));
  findControl<QPushButton>(m, mainWindow::Gamemtbut)->click();
  findControl<QPushButton>(*screen<MaintenanceMenu>(maintenanceMenu::window), maintenanceMenu::addbut)->click();
  AddGameDialog* add = screen<AddGameDialog>(addGame::window);
  ASSERT_TRUE(add);
  fillAndConfirm(*add, QStringLiteral("Solo"), 0, QStringLiteral("/roms/solo.smc"), QStringLiteral("Alone"));
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("Solo"));
  EXPECT_EQ(gameboxItems(), QStringList{QStringLiteral("Solo")});
}

TEST_F(MainMaintenance, AfterTheLastGameIsDeletedAddedGamesAreShownAgain) {
  MainWindow& m = open(games({"Solo"}));
  deleteShownRow(m);
  EXPECT_EQ(value("main", "LG no"), "0");
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("No Games To Display"));
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  // The question was the careful one: stop icon, No by default.
  ASSERT_FALSE(prompter.shown.isEmpty());
  EXPECT_TRUE(prompter.shown[0].risky);

  state(m).Gamepos = "1";
  probe(m).Gameload();  // the no-games page is up
  ASSERT_TRUE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));
  addThroughMenu(m, QStringLiteral("Alpha"));
  expectGameShown(m, QStringLiteral("Alpha"));
  addThroughMenu(m, QStringLiteral("Beta"));
  expectGameShown(m, QStringLiteral("Alpha"));  // the add sorts and shows the first game
  findControl<QPushButton>(m, mainWindow::nextbut)->click();
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("Beta"));
}

TEST_F(MainMaintenance, TheDiceOnAnEmptyCollectionDoesNotHideGamesAddedLater) {
  MainWindow& m = open({});
  findControl<QPushButton>(m, mainWindow::Rndbut)->click();
  EXPECT_TRUE(findControl<QTextBrowser>(m, mainWindow::brwBrowser)->isVisibleTo(&m));
  findControl<QPushButton>(m, mainWindow::runbut)
      ->click();  // says there is nothing to run, not that the emulator is missing
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Messlab)->text(),
            QStringLiteral("There is no game to run yet: please use the game maintenence menu to add one"));
  EXPECT_TRUE(starter.started.isEmpty());
  findControl<QPushButton>(m, mainWindow::Messbut)->click();
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)
                   ->isVisibleTo(&m));  // answering the panel brings no step buttons to an empty collection

  addThroughMenu(m, QStringLiteral("Gamma"));
  expectGameShown(m, QStringLiteral("Gamma"));
  findControl<QPushButton>(m, mainWindow::Rndbut)->click();
  expectGameShown(m, QStringLiteral("Gamma"));
}

TEST_F(MainMaintenance, DeletingAGameTakesItOutOfTheMainWindowsList) {
  MainWindow& m = open(games({"A", "B", "C"}));
  findControl<QPushButton>(m, mainWindow::Gamemtbut)->click();
  findControl<QPushButton>(*screen<MaintenanceMenu>(maintenanceMenu::window), maintenanceMenu::deleteButton)->click();
  DeleteGamesWindow* del = screen<DeleteGamesWindow>(deleteGames::window);
  ASSERT_TRUE(del);
  chooseRow(*findControl<QListView>(*del, deleteGames::Deletebox), 2);
  prompter.answers.enqueue(true);
  findControl<QPushButton>(*del, deleteGames::deleteButton)->click();
  EXPECT_EQ(gameboxItems(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::gcnt2)->text(), QStringLiteral("2"));
  findControl<QPushButton>(*del, deleteGames::OKbut)->click();
  MaintenanceMenu* menu = screen<MaintenanceMenu>(maintenanceMenu::window);
  ASSERT_TRUE(menu);
  findControl<QPushButton>(*menu, maintenanceMenu::doneButton)->click();
  EXPECT_TRUE(m.isVisible());
}

// ---------------------------------------------------------------- set-up mode

TEST_F(MainMaintenance, SetUpShowsTheGamesValuesInAColumnAndLocksTheWindow) {
  MainWindow& m = open(games({"A", "B"}));
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::setupbut)->text(), QStringLiteral("Finished"));
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Fnamedat)->text(), QStringLiteral("/roms/A.smc"));
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Walkdat)->text(), QStringLiteral("/docs/A.txt"));
  EXPECT_EQ(findControl<QPlainTextEdit>(m, mainWindow::Gamedescdat)->toPlainText(), QStringLiteral("About A"));
  const QWidget* labels[] = {
      findControl<QLabel>(m, mainWindow::Fnamelab),   findControl<QLabel>(m, mainWindow::PicTlab),
      findControl<QLabel>(m, mainWindow::PicUlab),    findControl<QLabel>(m, mainWindow::Musiclab),
      findControl<QLabel>(m, mainWindow::Maplab),     findControl<QLabel>(m, mainWindow::Walklab),
      findControl<QLabel>(m, mainWindow::Gamedesclab)};
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(labels[i]->isVisibleTo(&m));
    EXPECT_EQ(labels[i]->y(), (2655 + 500 * i + 7) / 15);
    EXPECT_EQ(labels[i]->x(), (2355 + 7) / 15);
  }
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Mapdat)->x(), (5640 + 7) / 15);
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Mapdat)->y(), findControl<QLabel>(m, mainWindow::Maplab)->y());
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mbut)->y(), findControl<QLabel>(m, mainWindow::Maplab)->y());
  EXPECT_FALSE(findControl<PictureBox>(m, mainWindow::PicT)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QLabel>(m, mainWindow::Gamedesc)->isVisibleTo(&m));
  for (QWidget* w : std::initializer_list<QWidget*>{
           findControl<QComboBox>(m, mainWindow::gamebox), findControl<QLineEdit>(m, mainWindow::Searchbox),
           findControl<QPushButton>(m, mainWindow::Searchbut), findControl<QPushButton>(m, mainWindow::Rndbut),
           findControl<QPushButton>(m, mainWindow::Opbut), findControl<QPushButton>(m, mainWindow::Gamemtbut),
           findControl<QPushButton>(m, mainWindow::Sortbut), findControl<QPushButton>(m, mainWindow::runbut),
           findControl<QPushButton>(m, mainWindow::embut)})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::Lastbut)->isVisibleTo(&m));

  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::setupbut)->text(), QStringLiteral("Set-Up"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           findControl<QComboBox>(m, mainWindow::gamebox), findControl<QLineEdit>(m, mainWindow::Searchbox),
           findControl<QPushButton>(m, mainWindow::Searchbut), findControl<QPushButton>(m, mainWindow::Rndbut),
           findControl<QPushButton>(m, mainWindow::Opbut), findControl<QPushButton>(m, mainWindow::Gamemtbut),
           findControl<QPushButton>(m, mainWindow::Sortbut), findControl<QPushButton>(m, mainWindow::runbut),
           findControl<QPushButton>(m, mainWindow::embut)})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_FALSE(findControl<QLineEdit>(m, mainWindow::Fnamedat)->isVisibleTo(&m));
}

TEST_F(MainMaintenance, SetUpLocksHoldWhateverIsOpenedAndClosedUntilFinished) {
  MainWindow& m = open(games({"A", "B"}));
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  auto expectLocked = [&m](const char* after) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             findControl<QComboBox>(m, mainWindow::gamebox), findControl<QPushButton>(m, mainWindow::Searchbut),
             findControl<QPushButton>(m, mainWindow::Rndbut), findControl<QPushButton>(m, mainWindow::Opbut),
             findControl<QPushButton>(m, mainWindow::Gamemtbut), findControl<QPushButton>(m, mainWindow::Sortbut),
             findControl<QPushButton>(m, mainWindow::runbut), findControl<QPushButton>(m, mainWindow::embut)})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString() << " after " << after;
    EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m)) << after;
    EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::Lastbut)->isVisibleTo(&m)) << after;
    EXPECT_FALSE(findControl<PictureBox>(m, mainWindow::PicT)->isVisibleTo(&m))
        << after;  // no pictures behind the boxes
    EXPECT_FALSE(findControl<PictureBox>(m, mainWindow::PicU)->isVisibleTo(&m)) << after;
    EXPECT_TRUE(findControl<QLineEdit>(m, mainWindow::Fnamedat)->isVisibleTo(&m)) << after;
  };
  probe(m).toggleWhatsNew();
  probe(m).toggleWhatsNew();
  expectLocked("What's New");
  state(m).Messtext = "Something to say";
  probe(m).DispErrorMessage();
  findControl<QPushButton>(m, mainWindow::Messbut)->click();
  expectLocked("a message panel");
  m.hide();
  m.show();
  expectLocked("hiding and showing the window");

  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::nextbut)->isVisibleTo(&m));
  EXPECT_TRUE(findControl<PictureBox>(m, mainWindow::PicT)->isVisibleTo(&m));
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::runbut)->isEnabled());
}

TEST_F(MainMaintenance, SetUpThenFinishedChangesNothing) {
  MainWindow& m = open(games({"A", "B"}));
  const std::string before = dir.read(gamesdb::kFile);
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamename)->text(), QStringLiteral("A"));
}

TEST_F(MainMaintenance, FinishedWritesTheEditedBoxesToTheGameShown) {
  MainWindow& m = open(games({"A", "B"}));
  findControl<QPushButton>(m, mainWindow::nextbut)->click();
  ASSERT_EQ(state(m).Gamesec, "B");
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  prompter.files.enqueue(QStringLiteral("/new/title.png"));
  findControl<QPushButton>(m, mainWindow::pictbut)->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Please select the picture file"));
  EXPECT_TRUE(prompter.shown.last().filter.contains(QStringLiteral(" *.png")));
  findControl<QPushButton>(m, mainWindow::musbut)->click();  // cancelled: the box keeps its value
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Musicdat)->text(), QStringLiteral("/music/B.mp3"));
  findControl<QLineEdit>(m, mainWindow::Mapdat)->clear();
  findControl<QPlainTextEdit>(m, mainWindow::Gamedescdat)->setPlainText(QStringLiteral("Line one\nline two"));
  findControl<QPushButton>(m, mainWindow::setupbut)->click();

  EXPECT_EQ(value("B", "PicT"), "/new/title.png");
  EXPECT_NE(dir.read(gamesdb::kFile).find("Map=\r\n"), std::string::npos);
  EXPECT_EQ(value("B", "Gamedesc"), "Line one line two");
  EXPECT_EQ(value("A", "PicT"), "/pics/A-t.png");
  EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::mapbut)->isEnabled());
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::Gamedesc)->text(), QStringLiteral("Line one line two"));
}

TEST_F(MainMaintenance, APathWithALineBreakKeepsTheModeOnAndWritesNothing) {
  MainWindow& m = open(games({"A"}));
  const std::string before = dir.read(gamesdb::kFile);
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  findControl<QLineEdit>(m, mainWindow::Fnamedat)->setText(QStringLiteral("/roms/a.smc\n[main]"));
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("Line breaks are not allowed in the file name")});
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::setupbut)->text(), QStringLiteral("Finished"));
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(MainMaintenance, AMissingWalkthroughIsWrittenEmpty) {
  MainWindow& m = open({});
  dir.write(gamesdb::kFile, "[main]\r\nLG no=1\r\n1=A\r\n[A]\r\nGamename=A\r\nFormat=SNES\r\nFilename=/a\r\n");
  probe(m).Gameload();
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(findControl<QLineEdit>(m, mainWindow::Walkdat)->text(), QString());
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_NE(dir.read(gamesdb::kFile).find("Walkthrough=\r\n"), std::string::npos);
}

TEST_F(MainMaintenance, SetUpDoesNothingWhenNoGameIsShown) {
  MainWindow& m = open({});
  const std::string before = dir.read(gamesdb::kFile);
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::setupbut)->text(), QStringLiteral("Set-Up"));
  EXPECT_FALSE(findControl<QLineEdit>(m, mainWindow::Fnamedat)->isVisibleTo(&m));
  findControl<QPushButton>(m, mainWindow::setupbut)->click();
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

}  // namespace
}  // namespace vantor::test
