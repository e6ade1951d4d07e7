// One hand-over between windows: every screen opens over the main window in
// the state "Screen" asks for, the main window comes back at exactly its
// place when the screen closes, and hiding windows never ends the program.
// Driven through the real main window and its buttons, offscreen.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "AboutBox.h"
#include "AddGameDialog.h"
#include "DeleteGamesWindow.h"
#include "EmulatorSetupWindow.h"
#include "ImportFolderDialog.h"
#include "MaintenanceMenu.h"
#include "OptionsDialog.h"
#include "shared/ControlNames.h"
#include "shared/ScreenHandover.h"
#include "ini/CDS_CIni.h"
#include "main/MainWindow.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"
#include "support/MainWindowProbe.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDataDir.h"

namespace vantor {

using namespace vantor::controls;

namespace {

// The place the window is put before each round trip: somewhere no code of
// ours would put it by itself, all on the (800 x 800) offscreen screen.
const QPoint kPlace(0, 150);

class Handover : public ::testing::Test {
 protected:
  Handover() {
    context.prompter = &prompter;
    context.starter = &starter;
    context.resourceDir = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/resources");
  }
  ~Handover() override { closeScreens(); }

  void writeFiles(const std::string& screen = "0") {
    CDS_CIni settingsIni(settings::kFile);
    ASSERT_TRUE(settings::writeDefaults(settingsIni));
    ASSERT_TRUE(settings::write(settingsIni, settings::kScreen, screen));
    dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
    CDS_CIni games(gamesdb::kFile);
    for (const char* name : {"Alpha", "Beta"}) {
      Gamerec g;
      g.Section = g.Gamename = name;
      g.Format = "SNES";
      g.Filename = std::string("/roms/") + name + ".smc";
      g.PicT = g.PicU = g.Music = g.Map = g.Walkthrough = "Empty";
      g.Gamedesc = "A game";
      ASSERT_TRUE(gamesdb::appendGame(games, g));
    }
  }

  MainWindow& open() {
    window = std::make_unique<MainWindow>(context, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().quit = [this] { ++quits; };
    probe(*window).seams().showEmulatorSetup = [] {};
    window->show();
    window->Form_Load();
    window->finishStartup();
    window->move(kPlace);
    return *window;
  }

  // The one visible top-level window of this objectName.
  template <typename W = QWidget>
  static W* shown(Name name) {
    W* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == name && w->isVisible()) found = qobject_cast<W*>(w);
    return found;
  }
  template <typename W = QPushButton>
  static W* child(QWidget* w, Name name) {
    W* c = w ? w->findChild<W*>(name) : nullptr;
    EXPECT_NE(c, nullptr) << name.data();
    return c;
  }
  static void click(QWidget* w, Name name) { QTest::mouseClick(child(w, name), Qt::LeftButton); }
  static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  void closeScreens() {
    for (int round = 0; round < 3; ++round) {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window.get() && w->isVisible() && w->objectName() != fullScreen::window) w->close();
      flush();
    }
  }

  void openAbout(MainWindow& m) {
    click(&m, mainWindow::Qbut);
    m.findChild<QAction*>(mainWindow::helpAbout)->trigger();
  }

  // Full-screen button, then "Window" on the stage itself, as a user does it.
  void fullScreenRoundTrip(MainWindow& m) {
    click(&m, mainWindow::maxbut);
    auto* stage = qobject_cast<QGraphicsView*>(probe(m).fullScreen().topLevel(&m));
    ASSERT_NE(stage, nullptr);
    QWidget* resbut = child(&m, mainWindow::resbut);
    const QPoint onStage = stage->mapFromScene(QPointF(resbut->mapTo(&m, resbut->rect().center())));
    QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, onStage);
    flush();
    ASSERT_FALSE(probe(m).fullScreen().active());
  }

  test::TempDataDir dir;
  test::ScriptedPrompter prompter;
  test::RecordingStarter starter;
  ScreenContext context;
  std::unique_ptr<MainWindow> window;
  int quits = 0;
};

// The quit users met: full screen, "Window", then About and OK (or Options
// and OK / Cancel) ended the program. Run inside the application's own event
// loop, set up as the program sets it up, so a quit on the way ends the loop
// before the check at the end does.
TEST_F(Handover, TheProgramKeepsRunningAfterTheFullScreenRoundTrip) {
  writeFiles();
  handover::keepRunningWithoutWindows();
  const struct {
    const char* name;
    std::function<void(MainWindow&)> screen;
  } rounds[] = {
      {"About, OK",
       [this](MainWindow& m) {
         openAbout(m);
         click(shown(aboutBox::window), aboutBox::okButton);
       }},
      {"Options, OK",
       [](MainWindow& m) {
         click(&m, mainWindow::Opbut);
         click(shown(optionsDialog::window), optionsDialog::okButton);
       }},
      {"Options, Cancel",
       [](MainWindow& m) {
         click(&m, mainWindow::Opbut);
         click(shown(optionsDialog::window), optionsDialog::cancelButton);
       }},
  };
  for (const auto& round : rounds) {
    SCOPED_TRACE(round.name);
    MainWindow& m = open();
    bool ranToTheEnd = false;
    bool mainShown = false;
    QTimer::singleShot(0, &m, [&] {
      fullScreenRoundTrip(m);
      round.screen(m);
      // A few turns of the event loop later the program must still be there.
      QTimer::singleShot(50, &m, [&] {
        ranToTheEnd = true;
        mainShown = m.isVisible() && probe(m).fullScreen().topLevel(&m) == &m;
        QCoreApplication::exit(7);
      });
    });
    EXPECT_EQ(QApplication::exec(), 7) << "the program ended by itself";
    EXPECT_TRUE(ranToTheEnd);
    EXPECT_TRUE(mainShown);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(m.pos(), kPlace);
    window.reset();
  }
}

// Only Exit and the close box end the program; closing the last secondary
// window on show does not.
TEST_F(Handover, OnlyExitAndTheCloseBoxQuit) {
  writeFiles();
  handover::keepRunningWithoutWindows();
  MainWindow& m = open();
  QPointer<QWidget> editor;
  QTimer::singleShot(0, &m, [&] {
    m.hide();  // as while a screen is up
    auto* box = new AboutBox(context);
    box->show();
    box->close();  // the last window on show closes
    QTimer::singleShot(50, &m, [] { QCoreApplication::exit(7); });
  });
  EXPECT_EQ(QApplication::exec(), 7);
  EXPECT_EQ(quits, 0);

  m.show();
  click(&m, mainWindow::Exitbut);
  EXPECT_EQ(quits, 1);
  window.reset();

  MainWindow& again = open();
  again.close();  // the window's close box
  EXPECT_EQ(quits, 2);
}

// After each screen the main window is back at exactly its place, shown,
// and the screen opened over it, centred, while it was hidden.
TEST_F(Handover, TheMainWindowComesBackAtItsPlaceAfterEachScreen) {
  writeFiles();
  // The import dialog opens on this folder; it holds no games.
  std::filesystem::create_directory(dir.file("roms"));
  dir.write("roms/readme.txt", "not a game");
  CDS_CIni settingsIni(settings::kFile);
  ASSERT_TRUE(settings::write(settingsIni, settings::kRomsDir, dir.file("roms")));
  MainWindow& m = open();
  const QRect place = m.geometry();
  const QRect frame = m.frameGeometry();
  const QScreen* screen = m.screen();

  struct Round {
    const char* name;
    Name opens;  // the window that comes up over the main window
    std::function<void(QWidget*)> close;
    std::function<void()> before = [] {};
  };
  const std::vector<Round> rounds = {
      {"Emulators, OK", emulatorSetup::window, [](QWidget* w) { click(w, emulatorSetup::Applybut); },
       [&] { click(&m, mainWindow::embut); }},
      {"Game Maintenance, Done", maintenanceMenu::window, [](QWidget* w) { click(w, maintenanceMenu::doneButton); },
       [&] { click(&m, mainWindow::Gamemtbut); }},
      {"Game Maintenance, Add, Cancel", addGame::window, [](QWidget* w) { click(w, addGame::cmdCancel); },
       [&] {
         click(&m, mainWindow::Gamemtbut);
         click(shown(maintenanceMenu::window), maintenanceMenu::addbut);
       }},
      {"Game Maintenance, Add, OK", addGame::window,
       [&](QWidget* w) {
         ASSERT_NE(qobject_cast<AddGameDialog*>(w), nullptr);
         child<QLineEdit>(w, addGame::gameprompt)->setText(QStringLiteral("Gamma"));
         auto* format = child<QComboBox>(w, addGame::formatbox);
         format->setCurrentIndex(format->findText(QStringLiteral("SNES")));
         child<QLineEdit>(w, addGame::Pathbox)->setText(QStringLiteral("/roms/gamma.smc"));
         for (Name box : {addGame::titlebox, addGame::ingamebox, addGame::musicbox, addGame::Walk, addGame::Mapbox})
           child<QLineEdit>(w, box)->setText(QStringLiteral("Empty"));
         child<QPlainTextEdit>(w, addGame::descbox)->setPlainText(QStringLiteral("A third game"));
         click(w, addGame::cmdOK);
       },
       [&] {
         click(&m, mainWindow::Gamemtbut);
         click(shown(maintenanceMenu::window), maintenanceMenu::addbut);
       }},
      {"Game Maintenance, Delete, OK, Done", deleteGames::window,
       [](QWidget* w) {
         click(w, deleteGames::OKbut);  // back to the menu, which keeps the main window hidden
         EXPECT_NE(shown(maintenanceMenu::window), nullptr);
         click(shown(maintenanceMenu::window), maintenanceMenu::doneButton);
       },
       [&] {
         click(&m, mainWindow::Gamemtbut);
         click(shown(maintenanceMenu::window), maintenanceMenu::deleteButton);
       }},
      {"Game Maintenance, Import Folder, Import", importFolder::window,
       [](QWidget* w) {
         click(w, importFolder::Importbut);
         // The import runs on a worker and closes the dialog when done; the
         // dialog deletes itself then, so it is watched through a QPointer.
         const QPointer<QWidget> dialog = w;
         for (int i = 0; i < 500 && dialog && dialog->isVisible(); ++i) QTest::qWait(10);
       },
       [&] {
         click(&m, mainWindow::Gamemtbut);
         click(shown(maintenanceMenu::window), maintenanceMenu::Importbut);
       }},
      {"Options, OK", optionsDialog::window, [](QWidget* w) { click(w, optionsDialog::okButton); },
       [&] { click(&m, mainWindow::Opbut); }},
      {"Options, Cancel", optionsDialog::window, [](QWidget* w) { click(w, optionsDialog::cancelButton); },
       [&] { click(&m, mainWindow::Opbut); }},
      {"About, OK", aboutBox::window, [](QWidget* w) { click(w, aboutBox::okButton); }, [&] { openAbout(m); }},
      {"Full screen and back", nullptr, [](QWidget*) {}, [&] { fullScreenRoundTrip(m); }},
  };
  for (const Round& r : rounds) {
    SCOPED_TRACE(r.name);
    r.before();
    if (!r.opens.isNull()) {
      QPointer<QWidget> up = shown(r.opens);
      ASSERT_NE(up, nullptr);
      EXPECT_FALSE(m.isVisible());
      EXPECT_EQ(up->screen(), screen);
      if (!up->isMaximized()) {
        // Centred on it as far as the screen allows (handover_place_test).
        const QRect g = up->frameGeometry();
        // (within a frame's width: the new window's frame is known only once shown)
        EXPECT_LE((g.center() - frame.center()).manhattanLength(), 4) << "opened over the main window";
        const QRect available = screen->availableGeometry();
        if (g.width() <= available.width() && g.height() <= available.height()) {
          EXPECT_TRUE(available.contains(g)) << "kept on the screen";
        }
      }
      r.close(up);
      flush();
    }
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.geometry(), place);
    EXPECT_EQ(m.windowState(), Qt::WindowNoState);
  }
  EXPECT_EQ(quits, 0);
}

// Where a screen opens: centred on its opener, moved back onto the opener's
// screen where it would stick out, and at the screen's corner when larger.
TEST(HandoverPlace, CentredOverTheOpenerAndKeptOnItsScreen) {
  const QRect screen(0, 0, 1280, 1024);
  const struct {
    QRect over;
    QSize size;
    QRect placed;
  } cases[] = {
      {{240, 212, 800, 600}, {560, 360}, {360, 332, 560, 360}},    // centred
      {{900, 700, 800, 600}, {560, 360}, {720, 664, 560, 360}},    // past the right and bottom edges
      {{-300, -200, 800, 600}, {560, 360}, {0, 0, 560, 360}},      // past the left and top edges
      {{240, 212, 800, 600}, {1400, 1100}, {0, 0, 1400, 1100}},    // larger than the screen
      {{1280, 0, 800, 600}, {400, 300}, {880, 150, 400, 300}},     // an opener beyond the right edge
  };
  for (const auto& c : cases) {
    EXPECT_EQ(handover::placedOver(c.over, c.size, screen), c.placed)
        << c.over.x() << "," << c.over.y() << " " << c.size.width() << "x" << c.size.height();
  }
  EXPECT_EQ(handover::placedOver({240, 212, 800, 600}, {560, 360}, {}), QRect(360, 332, 560, 360));  // no screen known
}

// A window manager may place a window anew a moment after it is shown
// again; the window that came back is put at its place once more. Later
// moves are the user's and stay.
TEST(HandoverPlace, AWindowMovedAwayJustAfterComingBackReturnsToItsPlace) {
  QWidget opener;
  opener.setGeometry(240, 150, 400, 300);
  opener.show();
  const QRect place = opener.geometry();
  auto* screen = new QWidget;
  screen->setAttribute(Qt::WA_DeleteOnClose);
  handover::openOver(&opener, screen, settings::ScreenMode::Other);
  ASSERT_FALSE(opener.isVisible());
  screen->close();
  ASSERT_TRUE(opener.isVisible());
  opener.move(0, 0);  // what openbox does when the window covering it closes
  for (int i = 0; i < 50 && opener.geometry() != place; ++i) QTest::qWait(20);
  EXPECT_EQ(opener.geometry(), place);
  QTest::qWait(1200);
  opener.move(30, 40);
  QTest::qWait(100);
  EXPECT_EQ(opener.pos(), QPoint(30, 40));
}

// "Screen" decides every screen's window state by the one rule: 1 (" 1",
// "+1") maximised, 0 normal, anything else ("1x", "") as the window is.
TEST_F(Handover, EveryScreenOpensInTheStateScreenAsksFor) {
  const struct {
    const char* screen;
    std::optional<bool> maximised;  // nullopt: as it is (a new window is normal)
  } cases[] = {{"1", true}, {" 1", true}, {"+1", true}, {"0", false}, {"1x", std::nullopt}, {"", std::nullopt}};
  const struct {
    const char* name;
    Name opens;
    std::function<void(MainWindow&)> open;
  } screens[] = {
      {"Emulators", emulatorSetup::window, [](MainWindow& m) { click(&m, mainWindow::embut); }},
      {"Game Maintenance", maintenanceMenu::window, [](MainWindow& m) { click(&m, mainWindow::Gamemtbut); }},
      {"Add", addGame::window,
       [](MainWindow& m) {
         click(&m, mainWindow::Gamemtbut);
         click(shown(maintenanceMenu::window), maintenanceMenu::addbut);
       }},
      {"Options", optionsDialog::window, [](MainWindow& m) { click(&m, mainWindow::Opbut); }},
      {"About", aboutBox::window, [this](MainWindow& m) { openAbout(m); }},
      {"Options over Emulators", optionsDialog::window,
       [](MainWindow& m) {
         click(&m, mainWindow::embut);
         click(shown(emulatorSetup::window), emulatorSetup::Opbut);
       }},
  };
  for (const auto& c : cases) {
    writeFiles(c.screen);
    for (const auto& s : screens) {
      SCOPED_TRACE(std::string(s.name) + " with Screen=\"" + c.screen + "\"");
      MainWindow& m = open();
      s.open(m);
      QWidget* up = shown(s.opens);
      ASSERT_NE(up, nullptr);
      EXPECT_EQ(up->isMaximized(), c.maximised.value_or(false)) << int(up->windowState()) << " main full screen "
                                                                << probe(m).fullScreen().active();
      closeScreens();
      EXPECT_TRUE(m.isVisible());
      window.reset();
    }
  }
}

// A screen opened while the main window is in full screen (entered by the
// frame's button) is a window of its own on the desktop, over which the
// stage and the main window step aside, not a picture inside the stage.
TEST_F(Handover, AScreenOpenedFromFullScreenShowsOnTheDesktop) {
  writeFiles();
  const struct {
    const char* name;
    Name button;
    Name opens;
  } screens[] = {
      {"Emulators", mainWindow::embut, emulatorSetup::window},
      {"Game Maintenance", mainWindow::Gamemtbut, maintenanceMenu::window},
      {"Options", mainWindow::Opbut, optionsDialog::window},
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.name);
    MainWindow& m = open();
    click(&m, mainWindow::maxbut);
    auto* stage = qobject_cast<QGraphicsView*>(probe(m).fullScreen().topLevel(&m));
    ASSERT_NE(stage, nullptr);
    QWidget* button = child(&m, s.button);
    QTest::mouseClick(stage->viewport(), Qt::LeftButton, {},
                      stage->mapFromScene(QPointF(button->mapTo(&m, button->rect().center()))));
    QWidget* up = shown(s.opens);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->graphicsProxyWidget(), nullptr) << "drawn inside the stage";
    EXPECT_TRUE(up->isWindow());
    EXPECT_FALSE(stage->isVisible());
    closeScreens();
    EXPECT_TRUE(stage->isVisible()) << "the main window comes back in full screen";
    window.reset();
    flush();
  }
}

}  // namespace
}  // namespace vantor
