// The skins shipped with the program (resources/skins), seen as the user
// sees them: the main window is grabbed before and after one apply, at
// start-up, from the Options dialog and on the full-screen stage, and the
// skin's background picture and button pictures are looked for in the
// rendered pixels.
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>

#include "OptionsDialog.h"
#include "main/MainWindow.h"
#include "presentation/SkinFile.h"
#include "shared/ControlNames.h"
#include "shared/PictureLoader.h"
#include "skin_fixture.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor {

using namespace vantor::controls;

namespace {

namespace mw = mainWindow;

const QString kResources = QString::fromLocal8Bit(qgetenv("VANTOR_SOURCE_DIR")) + QStringLiteral("/resources");

QStringList shippedSkins() {
  QStringList skins;
  for (const QString& name : QDir(kResources + QStringLiteral("/skins")).entryList({QStringLiteral("*.vtr")}, QDir::Files))
    skins << kResources + QStringLiteral("/skins/") + name;
  return skins;
}

int channelDistance(QColor a, QColor b) {
  return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// The window as drawn, with its two clocks stopped at one time, so two
// pictures of it differ only where the look does.
QImage shot(MainWindow& m) {
  // The skin's pictures come from the loader's workers: all in first.
  EXPECT_TRUE(QTest::qWaitFor([] { return PictureLoader::shared().pending() == 0; }, 5000));
  for (controls::Name clock : {mw::timelabel, mw::Timelabel2}) findControl<QLabel>(m, clock)->setText(QStringLiteral("12:00:00"));
  return m.grab().toImage();
}

// Points of the window where nothing but its background is drawn.
std::vector<QPoint> backgroundPoints(MainWindow& m) {
  std::vector<QPoint> points;
  for (int y = 5; y < m.height(); y += 15)
    for (int x = 5; x < m.width(); x += 15)
      if (!m.childAt(x, y)) points.emplace_back(x, y);
  return points;
}

// How much of `picture` at `size` the rendered `shot` shows, as the smallest
// mean channel distance over every place the picture could stand (its
// transparent pixels left out): 0 is the picture exactly.
double pictureDistance(const QImage& shot, const QImage& picture, QSize size) {
  const QImage want = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32);
  const QImage have = shot.convertToFormat(QImage::Format_RGB32);
  double best = 1e9;
  for (int oy = 0; oy + size.height() <= have.height(); ++oy)
    for (int ox = 0; ox + size.width() <= have.width(); ++ox) {
      double sum = 0;
      int n = 0;
      for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
          const QColor w = want.pixelColor(x, y);
          if (w.alpha() < 250) continue;
          sum += channelDistance(w, have.pixelColor(ox + x, oy + y));
          ++n;
        }
      if (n > 0) best = std::min(best, sum / n);
    }
  return best;
}

class ShippedSkinTest : public test::SkinScreenTest {
 protected:
  void SetUp() override {
    SkinScreenTest::SetUp();
    ctx.resourceDir = kResources;  // the skins name their pictures relative to it
    // One game with a map and a walkthrough, so every command button is enabled.
    dir.write("vtrgames.ini",
              "[main]\r\nLG no=1\r\n1=Sample\r\n[Sample]\r\nGamename=Sample\r\nGame No=1\r\nFormat=SNES\r\n"
              "Filename=/roms/sample.smc\r\nPicT=Empty\r\nPicU=Empty\r\nMusic=Empty\r\nGamedesc=A game.\r\n"
              "Map=/maps/sample.png\r\nWalkthrough=/walk/sample.txt\r\n");
  }

  MainWindow& start(const std::string& skinSetting) {
    setSetting("Skin", skinSetting);
    window = std::make_unique<MainWindow>(ctx, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().quit = [] {};
    probe(*window).seams().goWindowed = [] {};
    window->show();  // on screen through the start-up, as the program shows it
    window->Form_Load();
    window->finishStartup();
    return *window;
  }

  static skin::Skinrec read(const QString& path) {
    skin::Skinrec rec;
    CDS_CIni file(ss(path));
    skin::readGeneral(file, rec);
    skin::readItems(file, rec);
    return rec;
  }
  static QImage pictureOf(const std::string& value) {
    return QImage(qs(skin::picturePath(value, ss(kResources))));
  }

  // The skin's background picture covers the window wherever no control
  // stands, and the window no longer looks as it did.
  void expectBackground(MainWindow& m, const QImage& seen, const skin::Skinrec& rec, const QImage& designed) {
    const QImage picture = pictureOf(rec.BackgroundPicture)
                               .scaled(m.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const std::vector<QPoint> points = backgroundPoints(m);
    ASSERT_GT(points.size(), 200u);
    size_t asPicture = 0, changed = 0;
    for (const QPoint& p : points) {
      if (channelDistance(seen.pixelColor(p), picture.pixelColor(p)) <= 6) ++asPicture;
      if (channelDistance(seen.pixelColor(p), designed.pixelColor(p)) > 6) ++changed;
    }
    EXPECT_GE(asPicture, points.size() * 95 / 100) << rec.SkinName;
    EXPECT_GE(changed, points.size() / 2) << rec.SkinName;
  }

  // Each of the eleven buttons shows the skin's picture.
  void expectButtonPictures(MainWindow& m, const skin::Skinrec& rec) {
    const std::pair<controls::Name, const std::string*> buttons[] = {
        {mw::Minbut, &rec.Minbut}, {mw::maxbut, &rec.Maxbut},   {mw::resbut, &rec.Resbut},
        {mw::Xbut, &rec.Closebut}, {mw::Qbut, &rec.Aboutbut},   {mw::walkbut, &rec.Walkbut},
        {mw::Sortbut, &rec.Sortbut}, {mw::runbut, &rec.Runbut}, {mw::embut, &rec.Embut},
        {mw::mapbut, &rec.Mapbut}, {mw::setupbut, &rec.Setupbut}};
    for (const auto& [name, value] : buttons) {
      auto* b = findControl<QPushButton>(m, name);
      const QImage picture = pictureOf(*value);
      ASSERT_FALSE(picture.isNull()) << *value;
      // The one of the full-screen / window pair that is hidden is drawn as it would show.
      const QImage rendered = b->isVisible() ? b->grab().toImage() : [b] {
        b->show();
        QImage s = b->grab().toImage();
        b->hide();
        return s;
      }();
      EXPECT_LT(pictureDistance(rendered, picture, b->iconSize()), 12.0) << rec.SkinName << " " << name.data();
    }
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(ShippedSkinTest, EachShippedSkinShowsAfterOneApplyFromTheOptionsDialog) {
  const QStringList skins = shippedSkins();
  ASSERT_GE(skins.size(), 3);
  for (const QString& path : skins) {
    theme::use(theme::designed());
    MainWindow& m = start("Empty");
    const QImage designed = shot(m);
    OptionsDialog* form = probe(m).showOpform();
    prompter.files.enqueue(path);
    QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::skinBrowseButton), Qt::LeftButton);
    QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::okButton), Qt::LeftButton);
    ASSERT_TRUE(m.isVisible());
    EXPECT_TRUE(prompter.messages().filter(QStringLiteral("Skin Loading Error")).isEmpty());
    const skin::Skinrec rec = read(path);
    expectBackground(m, shot(m), rec, designed);
    expectButtonPictures(m, rec);
  }
}

TEST_F(ShippedSkinTest, EachShippedSkinShowsAtStartUpAndOnTheFullScreenStage) {
  MainWindow& plain = start("Empty");
  const QImage designed = shot(plain);
  for (const QString& path : shippedSkins()) {
    theme::use(theme::designed());
    MainWindow& m = start(ss(path));
    const skin::Skinrec rec = read(path);
    expectBackground(m, shot(m), rec, designed);
    expectButtonPictures(m, rec);

    // On the stage the window is drawn scaled: the same points, mapped.
    QTest::mouseClick(findControl<QPushButton>(m, mw::maxbut), Qt::LeftButton);
    auto* stage = qobject_cast<QGraphicsView*>(probe(m).fullScreen().topLevel(&m));
    ASSERT_NE(stage, nullptr);
    const QImage onStage = stage->viewport()->grab().toImage();
    const QImage picture = pictureOf(rec.BackgroundPicture).scaled(m.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    size_t asPicture = 0, points = 0;
    for (const QPoint& p : backgroundPoints(m)) {
      const QPoint at = stage->mapFromScene(QPointF(p) + QPointF(0.5, 0.5));
      if (!onStage.rect().contains(at)) continue;
      ++points;
      // Scaled, a point of the design falls between pixels: its neighbours count too.
      int nearest = 255;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (picture.rect().contains(p + QPoint(dx, dy)))
            nearest = std::min(nearest, channelDistance(onStage.pixelColor(at), picture.pixelColor(p + QPoint(dx, dy))));
      if (nearest <= 12) ++asPicture;
    }
    ASSERT_GT(points, 200u);
    EXPECT_GE(asPicture, points * 95 / 100) << rec.SkinName << " on a stage of " << onStage.width() << "x" << onStage.height();
    QTest::mouseClick(findControl<QPushButton>(m, mw::resbut), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// "Empty", a skin named "Default" at start-up, and a "Default" skin chosen
// in the Options dialog after another: the window looks as designed.
TEST_F(ShippedSkinTest, EmptyAndDefaultKeepTheDesignedLook) {
  const QImage designed = shot(start("Empty"));
  const std::string defaultSkin =
      skinFile("default.vtr", "[General]\r\nSkin Name=Default\r\n[Colours]\r\nBackground=255\r\n[Pictures]\r\n"
                              "Background=skins/aurora/background.png\r\n");
  EXPECT_EQ(shot(start(defaultSkin)), designed);

  MainWindow& m = start(ss(shippedSkins().first()));
  ASSERT_NE(shot(m), designed);
  OptionsDialog* form = probe(m).showOpform();
  prompter.files.enqueue(qs(defaultSkin));
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::skinBrowseButton), Qt::LeftButton);
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::okButton), Qt::LeftButton);
  EXPECT_EQ(shot(m), designed);
}

}  // namespace
}  // namespace vantor
