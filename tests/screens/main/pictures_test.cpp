// The pictures of the current game: decoded by the loader off the window's
// thread, never shown for a game the user has left, kept in a cache within
// its budget, and never carried over to a game that has none.
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMediaPlayer>
#include <QScrollBar>
#include <QSemaphore>
#include <QWheelEvent>
#include <QTest>
#include <atomic>
#include <memory>
#include <mutex>
#include <regex>

#include "main/MapView.h"
#include "main_fixture.h"
#include "shared/ControlNames.h"
#include "shared/PictureLoader.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

QColor shownColour(const PictureBox* box) {
  return box->picture().isNull() ? QColor() : box->picture().toImage().pixelColor(0, 0);
}

// Holds back the decoding of chosen files on the loader's workers until let
// go. What the workers use is shared with them, so a worker still leaving
// the hook when the gate goes touches nothing gone.
class DecodeGate {
 public:
  explicit DecodeGate(PictureLoader& loader) : loader_(loader), state_(std::make_shared<State>()) {
    loader_.setBeforeDecode([state = state_](const QString& path) {
      {
        std::lock_guard<std::mutex> l(state->lock);
        if (!state->held.contains(path)) return;
      }
      ++state->waiting;
      state->gate.acquire();
    });
  }
  ~DecodeGate() {
    loader_.setBeforeDecode({});
    state_->gate.release(1000);  // nobody stays stuck
  }
  void hold(const std::string& path) {
    std::lock_guard<std::mutex> l(state_->lock);
    state_->held.append(QString::fromStdString(path));
  }
  void letGo(int decodings = 1) { state_->gate.release(decodings); }
  int waiting() const { return state_->waiting; }

 private:
  struct State {
    std::mutex lock;
    QStringList held;
    QSemaphore gate;
    std::atomic<int> waiting{0};
  };
  PictureLoader& loader_;
  std::shared_ptr<State> state_;
};

class PicturesTest : public MainTest {
 protected:
  std::string picture(const std::string& name, QColor colour, QSize size = {64, 48}, const char* format = "PNG") {
    QImage img(size, QImage::Format_RGB32);
    img.fill(colour);
    const std::string path = dir.file(name);
    img.save(QString::fromStdString(path), format);
    return path;
  }
  PictureBox* box(MainWindow& m, controls::Name name) { return findControl<PictureBox>(m, name); }
  void next(MainWindow& m) { QTest::mouseClick(findControl<QPushButton>(m, mainWindow::nextbut), Qt::LeftButton); }
  void previous(MainWindow& m) { QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Lastbut), Qt::LeftButton); }
  void settle(MainWindow& m) {
    ASSERT_TRUE(
        eventually([&] { return !box(m, mainWindow::PicT)->loading() && !box(m, mainWindow::PicU)->loading(); }));
  }
};

// Issue: the importers write "PicT=" for a game without pictures, and the
// previous game's picture stayed. A game with empty entries, "Empty" or no
// such keys at all shows the empty boxes, is silent and has no map or
// walkthrough.
TEST_F(PicturesTest, AGameWithoutFilesShowsNoneOfThePreviousGames) {
  GameSpec full{.section = "Full", .name = "Full"};
  full.picT = picture("t.png", Qt::red);
  full.picU = picture("u.png", Qt::blue);
  full.music = dir.file("tune.wav");
  dir.write("tune.wav", "RIFF");
  full.map = picture("map.png", Qt::green);
  full.walk = dir.file("walk.txt");
  dir.write("walk.txt", "Go left.");
  GameSpec blank{.section = "Blank", .name = "Blank", .picT = "", .picU = "", .music = "", .map = "", .walk = ""};
  GameSpec bare{.section = "Bare", .name = "Bare"};
  GameSpec again = full;
  again.section = again.name = "Full Again";
  dir.write("vantor.ini", settingsFile());
  // The bare game's section has no file keys at all.
  // (only its section has "Empty" values, which the fixture writes for "no file").
  const std::string db =
      std::regex_replace(gamesFile({full, blank, again, bare}), std::regex("[A-Za-z]+=Empty\r\n"), "");
  ASSERT_EQ(db.find("=Empty"), std::string::npos);
  ASSERT_NE(db.find("[Bare]\r\nGamename=Bare\r\nGame No=4\r\nFormat=SNES\r\nFilename=/roms/game.smc\r\nGamedesc="),
            std::string::npos);
  dir.write("vtrgames.ini", db);
  MainWindow& m = open();
  for (const char* without : {"Blank", "Bare"}) {
    settle(m);
    ASSERT_EQ(shownColour(box(m, mainWindow::PicT)), QColor(Qt::red));
    ASSERT_EQ(shownColour(box(m, mainWindow::PicU)), QColor(Qt::blue));
    ASSERT_TRUE(findControl<QPushButton>(m, mainWindow::mapbut)->isEnabled());
    next(m);
    ASSERT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), without);
    settle(m);
    EXPECT_TRUE(box(m, mainWindow::PicT)->picture().isNull()) << without;
    EXPECT_TRUE(box(m, mainWindow::PicU)->picture().isNull()) << without;
    EXPECT_EQ(box(m, mainWindow::PicT)->text(), QStringLiteral("Title screen")) << without;
    EXPECT_EQ(box(m, mainWindow::PicU)->text(), QStringLiteral("In-game screen")) << without;
    // What is drawn is the empty box: no pixel of the previous pictures.
    const QImage drawn = box(m, mainWindow::PicT)->grab().toImage();
    for (int y = 0; y < drawn.height(); y += 7)
      for (int x = 0; x < drawn.width(); x += 7) ASSERT_NE(drawn.pixelColor(x, y), QColor(Qt::red)) << without;
    EXPECT_TRUE(findControl<QMediaPlayer>(m, mainWindow::Mplay)->playbackState() == QMediaPlayer::StoppedState)
        << without;
    EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::mapbut)->isEnabled()) << without;
    EXPECT_FALSE(findControl<QPushButton>(m, mainWindow::walkbut)->isEnabled()) << without;
    if (std::string(without) == "Blank") next(m);  // on to the second game with files
  }
}

// A picture still decoding when the user steps on is never shown: neither
// in the empty box of a game without one, nor over the next game's picture.
TEST_F(PicturesTest, APictureThatComesAfterTheUserMovedOnIsNeverShown) {
  std::vector<GameSpec> games{
      {.section = "One", .name = "One"}, {.section = "Two", .name = "Two"}, {.section = "Three", .name = "Three"}};
  games[0].picT = picture("slow1.png", Qt::red);
  games[1].picT = picture("slow2.png", Qt::yellow);
  writeFiles(games);
  {
    DecodeGate gate(PictureLoader::shared());
    gate.hold(games[0].picT);
    gate.hold(games[1].picT);
    MainWindow& m = open();
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 1; }));  // game one's picture is held
    next(m);
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 2; }));  // and game two's
    next(m);
    ASSERT_EQ(text(findControl<QLabel>(m, mainWindow::Gamename)), "Three");
    gate.letGo(10);  // those held, and any asked for again since
    ASSERT_TRUE(eventually([&] { return PictureLoader::shared().pending() == 0; }));
    QTest::qWait(50);
    EXPECT_TRUE(box(m, mainWindow::PicT)->picture().isNull());
    EXPECT_EQ(box(m, mainWindow::PicT)->text(), QStringLiteral("Title screen"));
    // Game two's picture was kept for a step back, and shows at once then.
    previous(m);
    EXPECT_EQ(shownColour(box(m, mainWindow::PicT)), QColor(Qt::yellow));
  }

  DecodeGate gate(PictureLoader::shared());
  const std::string late = picture("late.png", Qt::magenta);
  const std::string now = picture("now.png", Qt::green);
  gate.hold(late);
  PictureBox lone;
  lone.resize(100, 80);
  lone.showFile(QString::fromStdString(late));
  ASSERT_TRUE(eventually([&] { return gate.waiting() == 1; }));
  lone.showFile(QString::fromStdString(now));  // decoded by the other worker meanwhile
  ASSERT_TRUE(eventually([&] { return shownColour(&lone) == QColor(Qt::green); }));
  gate.letGo();
  ASSERT_TRUE(eventually([&] { return PictureLoader::shared().pending() == 0; }));
  QTest::qWait(50);
  EXPECT_EQ(shownColour(&lone), QColor(Qt::green));
}

// A picture that cannot be decoded says why, in the box, as before.
TEST_F(PicturesTest, APictureThatFailsToDecodeSaysWhy) {
  dir.write("broken.png", std::string("\x89PNG\r\n\x1a\n", 8) + "not really a picture");
  dir.write("notes.png", "plain words");
  struct Case {
    std::string file;
    QString starts;
  } cases[] = {{dir.file("broken.png"), QStringLiteral("Picture cannot be shown: ")},
               {dir.file("notes.png"), QStringLiteral("Picture cannot be shown: ")},
               {dir.file("gone.png"), QStringLiteral("Picture not found")}};
  for (const Case& c : cases) {
    PictureBox b;
    b.resize(120, 90);
    b.showFile(QString::fromStdString(c.file));
    ASSERT_TRUE(eventually([&] { return !b.loading(); }));
    EXPECT_TRUE(b.text().startsWith(c.starts)) << c.file << ": " << b.text().toStdString();
    EXPECT_GT(b.text().size(), c.starts.size() - 1) << c.file;
    EXPECT_TRUE(b.picture().isNull()) << c.file;
  }
  PictureBox b;
  b.resize(120, 90);
  b.showFile(QString::fromStdString(dir.file("notes.png")));
  ASSERT_TRUE(eventually([&] { return !b.loading(); }));
  EXPECT_NE(b.text(), QStringLiteral("Picture cannot be shown: "));  // a reason follows the words
}

// The decoded pictures are kept within the budget, however many there are
// and whatever their size; one larger than the whole budget is shown but
// not kept.
TEST_F(PicturesTest, TheCacheNeverHoldsMoreThanItsBudget) {
  constexpr qint64 budget = 1 << 20;  // 1 MiB: three 320x240 pictures (300 KiB each)
  PictureLoader loader(budget, 2);
  std::vector<std::string> files;
  for (int i = 0; i < 8; ++i)
    files.push_back(picture("p" + std::to_string(i) + ".jpg", QColor(i * 30, 0, 0), {640, 480}, "JPEG"));
  qint64 most = 0;
  int delivered = 0;
  for (const std::string& f : files) {
    loader.request(QString::fromStdString(f), {320, 240}, &loader, [&](const PictureLoader::Result& r) {
      EXPECT_EQ(r.picture.size(), QSize(320, 240));  // decoded at the size asked for
      EXPECT_LE(loader.cachedBytes(), budget);       // it has just been kept, or not
      most = std::max(most, loader.cachedBytes());
      ++delivered;
    });
    ASSERT_TRUE(eventually([&] { return loader.pending() == 0; }));  // one after the other: the oldest is known
  }
  EXPECT_EQ(delivered, int(files.size()));
  EXPECT_GT(most, budget / 2);  // it does keep pictures
  EXPECT_LE(loader.cachedBytes(), budget);
  // The most recent are kept, the oldest went.
  EXPECT_TRUE(loader.isCached(QString::fromStdString(files.back()), {320, 240}));
  EXPECT_FALSE(loader.isCached(QString::fromStdString(files.front()), {320, 240}));

  // One that alone is over the budget: delivered, not kept, nothing pushed out.
  const qint64 before = loader.cachedBytes();
  const std::string huge = picture("huge.png", Qt::cyan, {1200, 900});
  bool got = false;
  loader.request(QString::fromStdString(huge), {1200, 900}, &loader,
                 [&](const PictureLoader::Result& r) { got = !r.picture.isNull(); });
  ASSERT_TRUE(eventually([&] { return got; }));
  EXPECT_FALSE(loader.isCached(QString::fromStdString(huge), {1200, 900}));
  EXPECT_EQ(loader.cachedBytes(), before);

  // The look-ahead fills the cache; asking then is answered at once.
  const std::string ahead = picture("ahead.png", Qt::darkGreen, {100, 100});
  loader.lookAhead({{QString::fromStdString(ahead), {50, 50}}});
  ASSERT_TRUE(eventually([&] { return loader.isCached(QString::fromStdString(ahead), {50, 50}); }));
  bool atOnce = false;
  EXPECT_EQ(loader.request(QString::fromStdString(ahead), {50, 50}, &loader,
                           [&](const PictureLoader::Result& r) { atOnce = r.picture.size() == QSize(50, 50); }),
            0u);
  EXPECT_TRUE(atOnce);
  EXPECT_LE(loader.cachedBytes(), budget);
}

// Stepping on and back: the neighbours' pictures are decoded ahead, so the
// step shows them at once, at the size of the box.
TEST_F(PicturesTest, TheNeighboursPicturesAreReadyBeforeTheStep) {
  std::vector<GameSpec> games{{.section = "One", .name = "One"}, {.section = "Two", .name = "Two"}};
  games[0].picT = picture("one.jpg", Qt::red, {1600, 1200}, "JPEG");
  games[1].picT = picture("two.jpg", Qt::blue, {1600, 1200}, "JPEG");
  games[1].picU = picture("two-u.png", Qt::yellow, {100, 75});
  writeFiles(games);
  MainWindow& m = open();
  settle(m);
  ASSERT_TRUE(eventually([&] { return PictureLoader::shared().pending() == 0; }));
  next(m);
  // No wait: from the cache.
  EXPECT_FALSE(box(m, mainWindow::PicT)->loading());
  EXPECT_FALSE(box(m, mainWindow::PicU)->loading());
  EXPECT_GT(shownColour(box(m, mainWindow::PicT)).blue(), 240);
  EXPECT_LT(shownColour(box(m, mainWindow::PicT)).red(), 16);
  // Decoded at the box's size, not the file's (1600 x 1200), small ones enlarged to fit.
  const QSize room = box(m, mainWindow::PicT)->contentsRect().size();
  const QSize shown = box(m, mainWindow::PicT)->picture().size();
  EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height())
      << shown.width() << "x" << shown.height();
  EXPECT_LE(shown.width(), room.width());
  const QSize enlarged = box(m, mainWindow::PicU)->picture().size();
  EXPECT_TRUE(enlarged.width() == room.width() || enlarged.height() == room.height());
  ASSERT_TRUE(eventually([&] { return PictureLoader::shared().pending() == 0; }));
  previous(m);
  EXPECT_FALSE(box(m, mainWindow::PicT)->loading());
  EXPECT_GT(shownColour(box(m, mainWindow::PicT)).red(), 240);
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

// The map is decoded on a worker at the viewer's size; a map still decoding
// when the user steps on to another game never opens over that game.
TEST_F(PicturesTest, TheMapIsDecodedForTheViewerAndNeverOpensOverAnotherGame) {
  std::vector<GameSpec> games{{.section = "One", .name = "One"}, {.section = "Two", .name = "Two"}};
  games[0].map = picture("map.jpg", Qt::darkCyan, {3000, 2000}, "JPEG");
  writeFiles(games);
  MainWindow& m = open();
  auto* map = findControl<MapView>(m, mainWindow::Mapdisp);
  auto* mapButton = findControl<QPushButton>(m, mainWindow::mapbut);
  {
    DecodeGate gate(PictureLoader::shared());
    gate.hold(games[0].map);
    mapButton->click();
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 1; }));
    EXPECT_TRUE(map->isHidden());  // nothing changes until the map is there
    next(m);
    gate.letGo();
    ASSERT_TRUE(eventually([&] { return PictureLoader::shared().pending() == 0; }));
    QTest::qWait(50);
    EXPECT_TRUE(map->isHidden());
    EXPECT_EQ(mapButton->text(), QStringLiteral("Map"));
    EXPECT_TRUE(findControl<QFrame>(m, mainWindow::Messpan)->isHidden());
  }
  previous(m);
  m.show();
  mapButton->click();
  ASSERT_TRUE(eventually([&] { return !map->isHidden(); }));
  EXPECT_EQ(mapButton->text(), QStringLiteral("Done"));
  // Whole, in the viewer's room for it (below its zoom buttons).
  const QSize shown = map->picture().size();
  const QSize room = map->viewport()->size();
  EXPECT_LE(shown.width(), room.width());
  EXPECT_LE(shown.height(), room.height());
  EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height())
      << shown.width() << "x" << shown.height();
  EXPECT_GT(room.height(), 486 - 40);
}

// A large map opens whole and can be zoomed in to read it and scrolled
// about: each zoom is decoded at the size shown (up to the file's own), a
// zoom the user has left is never drawn, and closing goes back to the whole map.
TEST_F(PicturesTest, ALargeMapOpensWholeAndZoomsInToItsOwnPixels) {
  // Columns of one black and one white pixel: a blur at the whole map's
  // size, sharp black and white again at 100 %.
  QImage stripes(2400, 1600, QImage::Format_RGB32);
  for (int x = 0; x < stripes.width(); ++x)
    for (int y = 0; y < stripes.height(); ++y) stripes.setPixel(x, y, x % 2 ? 0xffffffff : 0xff000000);
  const std::string file = dir.file("stripes.png");
  ASSERT_TRUE(stripes.save(QString::fromStdString(file)));
  writeFiles({{.section = "One", .name = "One", .map = file}, {.section = "Two", .name = "Two"}});
  MainWindow& m = open();
  m.show();
  auto* map = findControl<MapView>(m, mainWindow::Mapdisp);
  findControl<QPushButton>(m, mainWindow::mapbut)->click();
  ASSERT_TRUE(eventually([&] { return !map->isHidden(); }));
  EXPECT_TRUE(map->fitted());
  EXPECT_FALSE(map->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(map->verticalScrollBar()->isVisible());
  const double whole = map->zoom();
  EXPECT_LT(whole, 0.35);
  EXPECT_EQ(findControl<QLabel>(m, mainWindow::mapZoomLevel)->text(),
            QStringLiteral("%1 % (whole map)").arg(qRound(whole * 100)));
  auto sharpColumns = [&] {
    // Neighbouring columns in the middle of what is drawn: black beside white.
    const QImage drawn = map->viewport()->grab().toImage();
    const int y = drawn.height() / 2;
    int sharp = 0;
    for (int x = drawn.width() / 2 - 20; x < drawn.width() / 2 + 20; ++x)
      if (std::abs(qGray(drawn.pixel(x, y)) - qGray(drawn.pixel(x + 1, y))) > 200) ++sharp;
    return sharp;
  };
  EXPECT_EQ(sharpColumns(), 0);

  // The "+" button, then Ctrl+wheel at a point: larger each time, and scroll bars.
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::mapZoomIn), Qt::LeftButton);
  EXPECT_GT(map->zoom(), whole);
  EXPECT_FALSE(map->fitted());
  const double once = map->zoom();
  const QPointF at(100, 80);
  QWheelEvent wheel(at, map->viewport()->mapToGlobal(at), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(map->viewport(), &wheel);
  EXPECT_GT(map->zoom(), once);
  ASSERT_TRUE(eventually([&] { return map->horizontalScrollBar()->isVisible(); }));
  EXPECT_GT(map->horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(map->verticalScrollBar()->maximum(), 0);
  // Decoded again at the zoom's size, larger than the whole map's picture.
  ASSERT_TRUE(eventually([&] { return !map->loading(); }));
  EXPECT_NEAR(map->picture().width(), 2400 * map->zoom(), 2);

  // "1": one pixel of the map to a pixel of the screen.
  map->setFocus();
  QTest::keyClick(map, Qt::Key_1);
  EXPECT_DOUBLE_EQ(map->zoom(), 1.0);
  ASSERT_TRUE(eventually([&] { return !map->loading(); }));
  EXPECT_EQ(map->picture().size(), QSize(2400, 1600));
  EXPECT_GT(sharpColumns(), 30);
  // Dragging moves it.
  const int before = map->horizontalScrollBar()->value();
  QTest::mousePress(map->viewport(), Qt::LeftButton, {}, QPoint(300, 200));
  QMouseEvent move(QEvent::MouseMove, QPointF(200, 150), map->viewport()->mapToGlobal(QPointF(200, 150)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(map->viewport(), &move);
  QTest::mouseRelease(map->viewport(), Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_EQ(map->horizontalScrollBar()->value(), before + 100);

  // A zoom still decoding when the user closes the map is never drawn.
  {
    DecodeGate gate(PictureLoader::shared());
    gate.hold(file);
    QTest::keyClick(map, Qt::Key_Minus);
    ASSERT_TRUE(eventually([&] { return gate.waiting() == 1; }));
    findControl<QPushButton>(m, mainWindow::mapbut)->click();
    EXPECT_TRUE(map->isHidden());
    gate.letGo();
    ASSERT_TRUE(eventually([&] { return PictureLoader::shared().pending() == 0; }));
    QTest::qWait(50);
  }
  EXPECT_TRUE(map->fitted());
  EXPECT_LT(map->picture().width(), 720);  // the whole map's picture, not the zoom's
  findControl<QPushButton>(m, mainWindow::mapbut)->click();
  ASSERT_TRUE(eventually([&] { return !map->isHidden(); }));
  EXPECT_TRUE(map->fitted());
  EXPECT_FALSE(map->horizontalScrollBar()->isVisible());
}

}  // namespace
}  // namespace vantor::test

namespace vantor::test {
namespace {

// On the full-screen stage the window is drawn enlarged: its pictures are
// decoded again for the enlarged size, so they stay sharp.
TEST_F(PicturesTest, OnAnEnlargedStageThePictureIsDecodedForTheScreen) {
  const std::string file = picture("big.jpg", Qt::darkMagenta, {2400, 1800}, "JPEG");
  QWidget window;
  window.resize(320, 240);
  auto* b = new PictureBox(&window);
  b->setGeometry(0, 0, 300, 225);
  QGraphicsView stage;
  stage.setScene(new QGraphicsScene(&stage));
  stage.scene()->addWidget(&window);
  stage.setTransform(QTransform::fromScale(2, 2));
  stage.resize(700, 520);
  stage.show();
  b->showFile(QString::fromStdString(file));
  ASSERT_TRUE(eventually([&] { return b->picture().width() >= 590; })) << b->picture().width();
  EXPECT_DOUBLE_EQ(b->picture().devicePixelRatio(), 2.0);
  EXPECT_EQ(b->pictureSize(), QSize(600, 450));
  window.graphicsProxyWidget()->setWidget(nullptr);  // the window is this test's, not the stage's
}

}  // namespace
}  // namespace vantor::test
