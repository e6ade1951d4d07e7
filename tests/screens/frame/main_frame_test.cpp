// The main window's frame, full screen, viewers and about button, driven
// offscreen through the real widgets.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "shared/ControlNames.h"
#include "shared/WalkthroughView.h"
#include "ini/CDS_CIni.h"
#include "main/MainWindow.h"
#include "main/MapView.h"
#include "UserGuideWindow.h"
#include "store/GamesDatabase.h"
#include "store/Settings.h"
#include "support/Eventually.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"
#include "support/ScriptedPrompter.h"
#include "support/TempDataDir.h"

namespace vantor {

using namespace vantor::controls;

namespace {

namespace mw = mainWindow;
const std::vector<QString> kMapHides = {mw::setupbut, mw::embut,   mw::Sortbut, mw::Gamemtbut, mw::walkbut, mw::nextbut,
                                        mw::Lastbut,  mw::gamebox, mw::Rndbut,  mw::PicT,      mw::PicU};
const std::vector<QString> kWalkHides = {mw::setupbut, mw::embut,   mw::Sortbut, mw::Gamemtbut,
                                         mw::mapbut,   mw::nextbut, mw::Lastbut, mw::gamebox};
const std::vector<QString> kWhatsNewHides = {mw::setupbut, mw::embut,   mw::Sortbut, mw::Gamemtbut, mw::mapbut,
                                             mw::walkbut,  mw::nextbut, mw::Lastbut, mw::gamebox,   mw::Rndbut,
                                             mw::PicT,     mw::PicU,    mw::runbut};

class MainFrame : public ::testing::Test {
 protected:
  MainFrame() {
    context.prompter = &prompter;
    context.starter = &starter;
    context.resourceDir = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/resources");
    QImage map(64, 48, QImage::Format_RGB32);
    map.fill(Qt::darkGreen);
    map.save(QString::fromStdString(dir.file("map.png")));
    dir.write("notapicture.png", "this is text, not a picture");
    dir.write("walk.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Boss}: jump twice.\\par Then run.\\par}");
    std::filesystem::create_directory(dir.file("folder"));
  }

  // Writes the settings and a database of one game with these map and walkthrough values.
  void writeFiles(const std::string& map, const std::string& walk, const std::string& screen = "0") {
    CDS_CIni settingsIni;
    settingsIni.filename = settings::kFile;
    ASSERT_TRUE(settings::writeDefaults(settingsIni));
    ASSERT_TRUE(settingsIni.WriteValue("Options", "Screen", screen));
    dir.write("vtrgames.ini", "[main]\r\nLG no=0\r\n");
    CDS_CIni games;
    games.filename = "vtrgames.ini";
    Gamerec g;
    g.Section = "Hero";
    g.Gamename = "Hero";
    g.Format = "SNES";
    g.Filename = "/roms/hero.smc";
    g.PicT = g.PicU = g.Music = "Empty";
    g.Gamedesc = "A hero's game";
    g.Map = map.empty() ? "Empty" : map;
    g.Walkthrough = walk.empty() ? "Empty" : walk;
    ASSERT_TRUE(gamesdb::appendGame(games, g));
  }

  // Opens the window and runs the whole start-up; `before` runs before Form_Load.
  MainWindow& open(const std::function<void(MainWindow&)>& before = {}) {
    window = std::make_unique<MainWindow>(context, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().quit = [] {};
    probe(*window).seams().showEmulatorSetup = [] {};
    window->show();
    if (before) before(*window);
    window->Form_Load();
    window->finishStartup();
    return *window;
  }

  template <typename W = QWidget>
  W* find(QAnyStringView name) {
    W* w = window->findChild<W*>(name.toString());
    EXPECT_NE(w, nullptr) << qPrintable(name.toString());
    return w;
  }
  void click(QAnyStringView name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
  // The map is decoded on a worker: it opens, or says why not, a moment after the click.
  ::testing::AssertionResult mapAnswered() {
    return test::eventually([&] { return !find(mainWindow::Mapdisp)->isHidden() || !errorPanel().empty(); });
  }
  bool shown(QAnyStringView name) { return !find(name)->isHidden(); }
  // The title bar as drawn (the clock stopped at one time).
  QImage titleBarShot() {
    find<QLabel>(mainWindow::timelabel)->setText(QStringLiteral("12:00:00"));
    return window->grab(QRect(0, 0, window->width(), 47)).toImage();
  }
  std::vector<QString> hiddenOf(const std::vector<QString>& names) {
    std::vector<QString> out;
    for (const auto& n : names)
      if (!shown(n)) out.push_back(n);
    return out;
  }
  std::string errorPanel() {
    return findControl<QFrame>(*window, mainWindow::Messpan)->isHidden()
               ? ""
               : findControl<QLabel>(*window, mainWindow::Messlab)->text().toStdString();
  }

  test::TempDataDir dir;
  test::ScriptedPrompter prompter;
  test::RecordingStarter starter;
  ScreenContext context;
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainFrame, TitleDragOnlyWithTheLeftButtonAlone) {
  writeFiles("", "");
  MainWindow& m = open();
  int drags = 0;
  probe(m).seams().startDrag = [&] { return ++drags, true; };
  const struct {
    Qt::MouseButtons buttons;
    int drags;
  } cases[] = {{Qt::LeftButton, 1},
               {Qt::RightButton, 0},
               {Qt::LeftButton | Qt::RightButton, 0},
               {Qt::MiddleButton, 0},
               {Qt::NoButton, 0}};
  for (const auto& c : cases) {
    drags = 0;
    QMouseEvent move(QEvent::MouseMove, QPointF(10, 10),
                     findControl<QLabel>(m, mainWindow::title)->mapToGlobal(QPointF(10, 10)), Qt::NoButton, c.buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(findControl<QLabel>(m, mainWindow::title), &move);
    EXPECT_EQ(drags, c.drags) << int(c.buttons);
  }
}

TEST_F(MainFrame, FullScreenThenWindowSwapsTheButtonsAndPlacesTheWindow) {
  writeFiles("", "");
  MainWindow& m = open();
  EXPECT_TRUE(shown(mainWindow::maxbut));
  EXPECT_FALSE(shown(mainWindow::resbut));  // only the one that can be used
  m.move(240, 150);
  const QRect before = m.geometry();
  const QImage titleBar = titleBarShot();

  click(mainWindow::maxbut);
  EXPECT_TRUE(probe(m).fullScreen().active());
  EXPECT_NE(probe(m).fullScreen().topLevel(&m), &m);
  EXPECT_TRUE(probe(m).fullScreen().topLevel(&m)->windowState().testFlag(Qt::WindowFullScreen));
  EXPECT_FALSE(shown(mainWindow::maxbut));
  EXPECT_TRUE(shown(mainWindow::resbut));
  int drags = 0;
  probe(m).seams().startDrag = [&] { return ++drags, true; };
  probe(m).dragTitle(Qt::LeftButton);
  EXPECT_EQ(drags, 0);  // nothing to drag in full screen

  click(mainWindow::resbut);
  EXPECT_FALSE(probe(m).fullScreen().active());
  EXPECT_EQ(probe(m).fullScreen().topLevel(&m), &m);
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(m.windowState(), Qt::WindowNoState);
  EXPECT_EQ(m.geometry(), before);  // back where it was before full screen
  EXPECT_TRUE(shown(mainWindow::maxbut));
  EXPECT_FALSE(shown(mainWindow::resbut));
  EXPECT_EQ(errorPanel(), "");
  // The title bar is drawn as it was before full screen: the buttons close
  // up against the close button and the clock against them, no hole.
  const std::vector<int> row = {find(mw::Qbut)->x(), find(mw::Minbut)->x(), find(mw::maxbut)->x(), find(mw::Xbut)->x()};
  EXPECT_EQ(row, (std::vector<int>{680, 708, 736, 766}));
  EXPECT_EQ(find(mw::timelabel)->geometry().right() + 1 + 8, find(mw::Qbut)->x());
  EXPECT_EQ(titleBarShot(), titleBar);

  // Restore with no full screen before it: the window is simply placed.
  m.move(300, 200);
  click(mainWindow::resbut);
  EXPECT_EQ(m.pos(), QPoint(73, 73));  // 1100 twips
  EXPECT_FALSE(probe(m).fullScreen().active());

  click(mainWindow::Minbut);
  EXPECT_TRUE(m.windowState().testFlag(Qt::WindowMinimized));
}

TEST_F(MainFrame, RefusedFullScreenLeavesTheWindowAndSaysSo) {
  writeFiles("", "");
  MainWindow& m = open();
  probe(m).fullScreen().setDisplayProbe([](const QWidget*) { return frame::Display{true, 640, 480, 32}; });
  const QPoint place = m.pos();
  click(mainWindow::maxbut);
  EXPECT_FALSE(probe(m).fullScreen().active());
  EXPECT_EQ(probe(m).fullScreen().topLevel(&m), &m);
  EXPECT_EQ(m.pos(), place);
  EXPECT_TRUE(shown(mainWindow::maxbut));
  EXPECT_FALSE(shown(mainWindow::resbut));
  EXPECT_EQ(errorPanel(), "Full screen is not available: the screen (640 x 480) is smaller than 800 x 600");
  EXPECT_TRUE(prompter.messages().isEmpty()) << prompter.messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(MainFrame, StartUpAppliesTheScreenSetting) {
  writeFiles("", "", "1");
  MainWindow& full = open();
  EXPECT_TRUE(probe(full).fullScreen().active());
  EXPECT_EQ(errorPanel(), "");
  EXPECT_FALSE(shown(mainWindow::maxbut));  // the frame says full screen too
  EXPECT_TRUE(shown(mainWindow::resbut));
  const int windowButton = find(mainWindow::resbut)->x();
  click(mainWindow::resbut);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(shown(mainWindow::maxbut));
  EXPECT_FALSE(shown(mainWindow::resbut));
  EXPECT_EQ(find(mainWindow::maxbut)->x(), windowButton);

  // Refused at start-up: asked on every tick, said once, window as it was.
  MainWindow& refused = open([](MainWindow& m) {
    probe(m).fullScreen().setDisplayProbe([](const QWidget*) { return frame::Display{true, 1024, 768, 16}; });
  });
  EXPECT_FALSE(probe(refused).fullScreen().active());
  EXPECT_EQ(errorPanel(), "Full screen is not available: the screen shows 16 bits per pixel, fewer than 32");
  click(mainWindow::Messbut);
  probe(refused).startupTick();  // one more request, as the start-up makes them
  EXPECT_EQ(errorPanel(), "");

  writeFiles("", "", "0");
  MainWindow& windowed = open();
  EXPECT_FALSE(probe(windowed).fullScreen().active());
  EXPECT_FALSE(windowed.windowState().testFlag(Qt::WindowFullScreen));
}

TEST_F(MainFrame, ViewersWithoutADocumentSaySo) {
  const struct {
    std::string map, walk;
  } games[] = {{"Mapdat", "Walkdat"}, {"Empty", "Empty"}};
  for (const auto& g : games) {
    writeFiles(g.map, g.walk);
    MainWindow& m = open();
    probe(m).toggleMap();
    EXPECT_EQ(errorPanel(), "There is no map set-up for this game") << g.map;
    EXPECT_TRUE(findControl<MapView>(m, mainWindow::Mapdisp)->isHidden());
    click(mainWindow::Messbut);
    probe(m).toggleWalkthrough();
    EXPECT_EQ(errorPanel(), "No walkthrough file is set-up for this game") << g.walk;
    EXPECT_TRUE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->isHidden());
    EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mapbut)->text(), QStringLiteral("Map"));
    EXPECT_EQ(findControl<QPushButton>(m, mainWindow::walkbut)->text(), QStringLiteral("Walkthrough"));
  }
}

TEST_F(MainFrame, MapOpensOverTheCentreAndClosesAgain) {
  writeFiles(dir.file("map.png"), dir.file("walk.rtf"));
  MainWindow& m = open();
  click(mainWindow::mapbut);
  ASSERT_TRUE(mapAnswered());
  EXPECT_FALSE(findControl<MapView>(m, mainWindow::Mapdisp)->isHidden());
  EXPECT_EQ(findControl<MapView>(m, mainWindow::Mapdisp)->geometry(),
            QRect(93, 98, 702, 486));  // 1395, 1470, 10530, 7290 twips: above the status bar
  EXPECT_LT(findControl<MapView>(m, mainWindow::Mapdisp)->geometry().bottom(),
            findControl<QLabel>(m, mainWindow::statusbar)->y());
  EXPECT_FALSE(findControl<MapView>(m, mainWindow::Mapdisp)->picture().isNull());
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mapbut)->text(), QStringLiteral("Done"));
  EXPECT_EQ(hiddenOf(kMapHides), kMapHides);
  EXPECT_TRUE(shown(mainWindow::runbut));
  EXPECT_TRUE(shown(mainWindow::mapbut));
  EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::walkbut)->isHidden());  // the two viewers never show at once

  click(mainWindow::mapbut);
  EXPECT_TRUE(findControl<MapView>(m, mainWindow::Mapdisp)->isHidden());
  EXPECT_EQ(findControl<MapView>(m, mainWindow::Mapdisp)->geometry(), QRect(93, 98, 702, 7));
  EXPECT_TRUE(hiddenOf(kMapHides).empty());
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mapbut)->text(), QStringLiteral("Map"));
  EXPECT_FALSE(findControl<MapView>(m, mainWindow::Mapdisp)->picture().isNull());  // the picture stays loaded
}

TEST_F(MainFrame, WalkthroughShowsItsRichTextAndHidesOnlyItsControls) {
  writeFiles(dir.file("map.png"), dir.file("walk.rtf"));
  MainWindow& m = open();
  click(mainWindow::walkbut);
  EXPECT_FALSE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->isHidden());
  EXPECT_EQ(findControl<WalkthroughView>(m, mainWindow::Walkbox)->geometry(), QRect(93, 98, 702, 486));
  EXPECT_EQ(findControl<WalkthroughView>(m, mainWindow::Walkbox)->toPlainText(),
            QStringLiteral("Boss: jump twice.\nThen run."));
  EXPECT_TRUE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->styleAt(1).bold);
  EXPECT_FALSE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->styleAt(5).bold);
  EXPECT_FALSE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->toPlainText().contains(QLatin1String("Arial;")));
  EXPECT_EQ(m.focusWidget(), findControl<WalkthroughView>(m, mainWindow::Walkbox));  // the keys scroll it
  {  // as a screen reader reads it
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(findControl<WalkthroughView>(m, mainWindow::Walkbox));
    ASSERT_TRUE(a && a->textInterface());
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Walkthrough"));
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()),
              QStringLiteral("Boss: jump twice.\nThen run."));
  }
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::walkbut)->text(), QStringLiteral("Done"));
  EXPECT_EQ(hiddenOf(kWalkHides), kWalkHides);
  for (Name stays : {mw::Rndbut, mw::PicT, mw::PicU, mw::runbut, mw::walkbut})
    EXPECT_TRUE(shown(stays)) << stays.data();

  click(mainWindow::walkbut);
  EXPECT_TRUE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->isHidden());
  EXPECT_EQ(findControl<WalkthroughView>(m, mainWindow::Walkbox)->geometry(), QRect(93, 98, 702, 7));
  EXPECT_TRUE(hiddenOf(kWalkHides).empty());
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::walkbut)->text(), QStringLiteral("Walkthrough"));
}

// A walkthrough of a megabyte or more is built on a worker: the click
// returns with the viewer open at once, and the document follows, whole.
TEST_F(MainFrame, ALargeWalkthroughOpensAtOnceAndFollowsWhenBuilt) {
  const struct {
    const char* file;
    std::string text;
  } cases[] = {
      {"walk.rtf", "{\\rtf1 " + std::string(1 << 20, ' ') + "\\par " + std::string(20000, 'x') +
                       [] {
                         std::string pars;
                         for (int i = 0; i < 200000; ++i) pars += "\\par ";
                         return pars;
                       }() +
                       "{\\b the end}}"},
      {"walk.txt", std::string(300000, '\n') + "the end"},
  };
  for (const auto& c : cases) {
    dir.write(c.file, c.text);
    writeFiles(dir.file("map.png"), dir.file(c.file));
    MainWindow& m = open();
    click(mainWindow::walkbut);
    EXPECT_FALSE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->isHidden()) << c.file;
    EXPECT_EQ(findControl<QPushButton>(m, mainWindow::walkbut)->text(), QStringLiteral("Done"));
    EXPECT_EQ(findControl<WalkthroughView>(m, mainWindow::Walkbox)->toPlainText(),
              QStringLiteral("Loading the walkthrough..."))
        << "built before the click returned";
    ASSERT_TRUE(test::eventually([&] {
      return findControl<WalkthroughView>(m, mainWindow::Walkbox)->toPlainText().endsWith(QLatin1String("the end"));
    })) << c.file;
    const QString shown = findControl<WalkthroughView>(m, mainWindow::Walkbox)->toPlainText();
    EXPECT_EQ(shown.count(QLatin1Char('\n')), std::string(c.file) == "walk.rtf" ? 200001 : 300000) << c.file;
    EXPECT_EQ(findControl<WalkthroughView>(m, mainWindow::Walkbox)->styleAt(shown.size() - 1).bold,
              std::string(c.file) == "walk.rtf");
    // Closing and opening again while nothing is pending shows it anew.
    click(mainWindow::walkbut);
    EXPECT_TRUE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->isHidden());
  }
}

// "Done" stops a walkthrough that is still being read, and the window takes
// no reading thread with it when it goes.
TEST_F(MainFrame, DoneStopsALoadingWalkthroughAndTheWindowLeavesNoThreadBehind) {
  auto threads = [] {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
  };
  std::string html;
  for (int i = 0; i < 200000; ++i) html += "<div>";
  html += "deep";
  dir.write("deep.html", html);
  writeFiles(dir.file("map.png"), dir.file("deep.html"));
  MainWindow& m = open();
  QTest::qWait(100);  // the window's own helpers settle
  const int settled = threads();
  auto* view = findControl<WalkthroughView>(m, mainWindow::Walkbox);
  click(mainWindow::walkbut);
  ASSERT_TRUE(view->isLoading());
  click(mainWindow::walkbut);  // "Done"
  EXPECT_TRUE(view->isHidden());
  EXPECT_FALSE(view->isLoading());
  ASSERT_TRUE(test::eventually([&] { return threads() <= settled; }))
      << threads() << " threads, " << settled << " before";
  EXPECT_EQ(view->toPlainText(), QString());

  click(mainWindow::walkbut);
  ASSERT_TRUE(view->isLoading());
  window.reset();
  EXPECT_TRUE(test::eventually([&] { return threads() <= settled; }))
      << threads() << " threads, " << settled << " before";
}

TEST_F(MainFrame, DocumentsThatCannotBeReadAreReportedAndTheViewerStaysClosed) {
  const struct {
    std::string map, walk, mapWords, walkWords;
  } cases[] = {
      {dir.file("missing.png"), dir.file("missing.txt"), "missing.png", "does not exist"},
      {dir.file("notapicture.png"), dir.file("folder"), "notapicture.png", "not a regular file"},
      // Not waited for (a FIFO without a writer blocks a plain open for ever).
      {dir.file("fifo.png"), dir.file("fifo.rtf"), "not a regular file (a FIFO)", "not a regular file (a FIFO)"},
  };
  ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo.rtf").c_str(), 0644), 0);
  for (const auto& c : cases) {
    writeFiles(c.map, c.walk);
    MainWindow& m = open();
    click(mainWindow::mapbut);
    ASSERT_TRUE(mapAnswered()) << c.map;
    EXPECT_EQ(errorPanel().rfind("The map picture cannot be shown: " + c.map, 0), 0u) << errorPanel();
    EXPECT_NE(errorPanel().find(c.mapWords), std::string::npos) << errorPanel();
    EXPECT_TRUE(findControl<MapView>(m, mainWindow::Mapdisp)->isHidden());
    EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mapbut)->text(), QStringLiteral("Map"));
    click(mainWindow::Messbut);
    EXPECT_TRUE(hiddenOf(kMapHides).empty());

    click(mainWindow::walkbut);
    EXPECT_EQ(errorPanel().rfind("The walkthrough cannot be read: " + c.walk, 0), 0u) << errorPanel();
    EXPECT_NE(errorPanel().find(c.walkWords), std::string::npos) << errorPanel();
    EXPECT_TRUE(findControl<WalkthroughView>(m, mainWindow::Walkbox)->isHidden());
    EXPECT_EQ(findControl<QPushButton>(m, mainWindow::walkbut)->text(), QStringLiteral("Walkthrough"));
    click(mainWindow::Messbut);
    EXPECT_TRUE(hiddenOf(kWalkHides).empty());
  }
}

TEST_F(MainFrame, WhatsNewGrowsOverAnOpenMapAndKnowsOnlyItsOwnList) {
  writeFiles(dir.file("map.png"), dir.file("walk.rtf"));
  MainWindow& m = open();
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->geometry(),
            QRect(9, 107, 73, 16));  // before its first click
  click(mainWindow::mapbut);
  ASSERT_TRUE(mapAnswered());
  QTest::mouseClick(findControl<QTextBrowser>(m, mainWindow::whatsnew)->viewport(), Qt::LeftButton);
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->geometry(),
            QRect(9, 96, 756, 430));  // ends above the Exit button
  EXPECT_FALSE(findControl<QTextBrowser>(m, mainWindow::whatsnew)
                   ->geometry()
                   .intersects(findControl<QPushButton>(m, mainWindow::Exitbut)->geometry()));
  EXPECT_EQ(hiddenOf(kWhatsNewHides), kWhatsNewHides);  // the map's own button too

  QTest::mouseClick(findControl<QTextBrowser>(m, mainWindow::whatsnew)->viewport(), Qt::LeftButton);
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->geometry(), QRect(9, 96, 73, 16));
  EXPECT_TRUE(hiddenOf(kWhatsNewHides).empty());  // walkbut back although the map is still open
  EXPECT_FALSE(findControl<MapView>(m, mainWindow::Mapdisp)->isHidden());
  EXPECT_EQ(findControl<QPushButton>(m, mainWindow::mapbut)->text(), QStringLiteral("Done"));
}

TEST_F(MainFrame, WhatsNewDecidesByItsWidth) {
  writeFiles("", "");
  MainWindow& m = open();
  findControl<QTextBrowser>(m, mainWindow::whatsnew)->resize(756, 100);  // exactly 11340 twips: expanded
  probe(m).toggleWhatsNew();
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->width(), 73);
  findControl<QTextBrowser>(m, mainWindow::whatsnew)->resize(755, 100);  // just under: collapsed
  probe(m).toggleWhatsNew();
  EXPECT_EQ(findControl<QTextBrowser>(m, mainWindow::whatsnew)->width(), 756);
}

TEST_F(MainFrame, AboutButtonHidesTheWindowUntilTheBoxCloses) {
  for (const std::string screen : {"0", "1"}) {
    writeFiles("", "", screen);
    MainWindow& m = open();
    click(mainWindow::Qbut);  // the help menu: its "About Vantor"
    m.findChild<QAction*>(mainWindow::helpAbout)->trigger();
    QWidget* box = probe(m).aboutBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(m.isVisible());
    EXPECT_FALSE(probe(m).fullScreen().topLevel(&m)->isVisible());
    EXPECT_EQ(box->windowState().testFlag(Qt::WindowMaximized), screen == "1");
    QTest::mouseClick(box->findChild<QLabel*>(aboutBox::guideLink), Qt::LeftButton);
    ASSERT_NE(UserGuideWindow::find(), nullptr);  // the guide, in its own window
    EXPECT_TRUE(UserGuideWindow::find()->isVisible());
    EXPECT_TRUE(starter.urls.isEmpty());
    delete UserGuideWindow::find();
    QTest::mouseClick(box->findChild<QPushButton*>(aboutBox::okButton), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(probe(m).aboutBox(), nullptr);
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(probe(m).fullScreen().topLevel(&m)->isVisible());
    EXPECT_EQ(probe(m).fullScreen().active(), screen == "1");
  }
}

// As a user does it: "Window" is pressed on the full-screen stage itself,
// then a screen is opened and closed. The stage goes while it is still
// delivering that click, and the main window must come back afterwards.
TEST_F(MainFrame, LeavingFullScreenByItsOwnButtonAndOpeningAScreenKeepsTheProgram) {
  writeFiles("", "");
  MainWindow& m = open();
  int lastClosed = 0;
  QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &m, [&] { ++lastClosed; });
  const QPoint place = m.pos();
  click(mainWindow::maxbut);
  auto* stage = qobject_cast<QGraphicsView*>(probe(m).fullScreen().topLevel(&m));
  ASSERT_NE(stage, nullptr);
  QWidget* resbut = find(mainWindow::resbut);
  const QPoint onStage = stage->mapFromScene(QPointF(resbut->mapTo(&m, resbut->rect().center())));
  QTest::mouseClick(stage->viewport(), Qt::LeftButton, {}, onStage);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(probe(m).fullScreen().active());
  EXPECT_TRUE(m.isVisible());
  EXPECT_TRUE(shown(mainWindow::maxbut));

  click(mainWindow::Qbut);
  m.findChild<QAction*>(mainWindow::helpAbout)->trigger();
  QWidget* box = probe(m).aboutBox();
  ASSERT_NE(box, nullptr);
  QTest::mouseClick(box->findChild<QPushButton*>(aboutBox::okButton), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(m.pos(), place);
  EXPECT_EQ(lastClosed, 0);
}

}  // namespace
}  // namespace vantor
