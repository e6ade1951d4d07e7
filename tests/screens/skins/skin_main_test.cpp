// Skins on the real main window: Skinload at the end of the start-up, the
// Options button, and a skin made in the editor taken by the window.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSemaphore>
#include <atomic>
#include <memory>

#include "OptionsDialog.h"
#include "SkinEditor.h"
#include "shared/ControlNames.h"
#include "shared/PictureLoader.h"
#include "main/MainWindow.h"
#include "presentation/SkinFile.h"
#include "skin_fixture.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"
#include "support/Succeeded.h"

namespace vantor {

using namespace vantor::controls;

namespace {

using skin::Target;

QColor centre(QWidget* w) { return w->grab().toImage().pixelColor(w->width() / 2, w->height() / 2); }
QColor textColour(QLabel* l) {
  l->ensurePolished();
  return l->palette().color(l->foregroundRole());
}
// A point of the window where only its background is drawn, and the colour
// drawn there.
QPoint backgroundPoint(QWidget& m) {
  for (int y = 5; y < m.height(); y += 15)
    for (int x = 5; x < m.width(); x += 15)
      if (!m.childAt(x, y)) return {x, y};
  return {};
}
// A skin's pictures are decoded on the loader's workers: they are in once it has none left.
bool picturesIn() {
  return QTest::qWaitFor([] { return PictureLoader::shared().pending() == 0; }, 5000);
}
QColor backgroundColour(QWidget& m) {
  EXPECT_TRUE(picturesIn());
  return m.grab().toImage().pixelColor(backgroundPoint(m));
}
QColor iconColour(QPushButton* b) {
  EXPECT_TRUE(picturesIn());
  return b->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
}

class MainSkinTest : public test::SkinScreenTest {
 protected:
  void SetUp() override {
    SkinScreenTest::SetUp();
    dir.write("vtrgames.ini", "[main]\r\nLG no=0\r\n");
    picture("prog/skins/red.png", Qt::red);
    picture("prog/skins/green.png", Qt::green);
  }

  MainWindow& start() {
    window = std::make_unique<MainWindow>(ctx, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().quit = [] {};
    probe(*window).seams().goFullScreen = [] {};
    probe(*window).seams().goWindowed = [] {};
    window->Form_Load();
    window->finishStartup();
    return *window;
  }

  // A skin with every colour and, when `pictures`, every picture.
  std::string fullSkin(bool pictures) {
    std::string text = "[General]\r\nSkin Name=Full\r\n[Colours]\r\n";
    int n = 0;
    for (const skin::Item& it : skin::skinItems())
      if (it.kind == skin::Kind::Colour) text += std::string(it.key) + "=" + skin::colourValue({static_cast<uint8_t>(20 * ++n), 0, 0}) + "\r\n";
    if (pictures) {
      text += "[Pictures]\r\n";
      for (const skin::Item& it : skin::skinItems())
        if (it.kind == skin::Kind::Picture) text += std::string(it.key) + "=skins\\green.png\r\n";
    }
    return skinFile(pictures ? "full.vtr" : "colours.vtr", text);
  }

  // The Options dialog on screen, or null.
  static OptionsDialog* shownOpform() {
    OptionsDialog* form = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<OptionsDialog*>(w); f && f->isVisible()) form = f;
    return form;
  }

  // Every button a skin gives a picture shows `colour`.
  static void expectEveryButtonPicture(MainWindow& m, QColor colour) {
    for (QPushButton* b :
         {findControl<QPushButton>(m, mainWindow::Minbut), findControl<QPushButton>(m, mainWindow::maxbut),
          findControl<QPushButton>(m, mainWindow::resbut), findControl<QPushButton>(m, mainWindow::Xbut),
          findControl<QPushButton>(m, mainWindow::Qbut), findControl<QPushButton>(m, mainWindow::walkbut),
          findControl<QPushButton>(m, mainWindow::Sortbut), findControl<QPushButton>(m, mainWindow::runbut),
          findControl<QPushButton>(m, mainWindow::embut), findControl<QPushButton>(m, mainWindow::mapbut),
          findControl<QPushButton>(m, mainWindow::setupbut)})
      EXPECT_EQ(iconColour(b), colour) << b->objectName().toStdString();
  }

  // Messages of the skin loading (the start-up has messages of its own).
  QStringList skinMessages() const {
    return prompter.messages().filter(QStringLiteral("Skin Loading Error"));
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(MainSkinTest, StartUpAppliesTheConfiguredSkinToEveryTarget) {
  setSetting("Skin", fullSkin(true));
  MainWindow& m = start();
  EXPECT_TRUE(skinMessages().isEmpty());
  EXPECT_EQ(probe(m).skin().SkinName, "Full");
  EXPECT_EQ(centre(findControl<QFrame>(m, mainWindow::leftbox)), QColor(20, 0, 0));
  EXPECT_EQ(findControl<QFrame>(m, mainWindow::leftbox)
                ->grab()
                .toImage()
                .pixelColor(0, findControl<QFrame>(m, mainWindow::leftbox)->height() / 2),
            QColor(40, 0, 0));
  EXPECT_EQ(centre(findControl<QComboBox>(m, mainWindow::gamebox)), QColor(80, 0, 0));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Gamename)), QColor(120, 0, 0));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Format)), QColor(140, 0, 0));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Gamedesc)), QColor(160, 0, 0));
  // The background picture covers the background colour.
  EXPECT_EQ(backgroundColour(m), QColor(Qt::green));
  expectEveryButtonPicture(m, Qt::green);
}

// Skins made with the desktop's own colours ("-2147483633" is button face)
// look as their makers meant: each takes the desktop palette's colour.
TEST_F(MainSkinTest, DesktopColoursInASkinTakeTheDesktopsColours) {
  const QPalette before = QApplication::palette();
  QPalette desktop = before;
  desktop.setColor(QPalette::Active, QPalette::Button, QColor(11, 190, 33));
  desktop.setColor(QPalette::Active, QPalette::WindowText, QColor(201, 12, 34));
  desktop.setColor(QPalette::Active, QPalette::Highlight, QColor(35, 14, 202));
  desktop.setColor(QPalette::Active, QPalette::Base, QColor(250, 240, 5));
  desktop.setColor(QPalette::Active, QPalette::ToolTipText, QColor(7, 99, 150));
  QApplication::setPalette(desktop);
  setSetting("Skin", skinFile("desk.vtr",
                              "[General]\r\nSkin Name=Desk\r\n[Colours]\r\n"
                              "Leftbox=-2147483633\r\n"      // button face
                              "LeftboxB=-2147483623\r\n"     // 25 names no desktop colour: its low bytes
                              "Background=-2147483643\r\n"   // window
                              "Gamebox=-2147483643\r\n"      // window
                              "Gameboxt=-2147483625\r\n"     // tool tip text
                              "Gamet=-2147483640\r\n"        // window text
                              "Formatt=-2147483635\r\n"      // highlight
                              "desct=-1\r\n"));
  MainWindow& m = start();
  QApplication::setPalette(before);
  EXPECT_TRUE(skinMessages().isEmpty());
  EXPECT_EQ(centre(findControl<QFrame>(m, mainWindow::leftbox)), QColor(11, 190, 33));
  EXPECT_EQ(findControl<QFrame>(m, mainWindow::leftbox)
                ->grab()
                .toImage()
                .pixelColor(0, findControl<QFrame>(m, mainWindow::leftbox)->height() / 2),
            QColor(0x19, 0, 0));
  EXPECT_EQ(backgroundColour(m), QColor(250, 240, 5));
  EXPECT_EQ(centre(findControl<QComboBox>(m, mainWindow::gamebox)), QColor(250, 240, 5));
  findControl<QComboBox>(m, mainWindow::gamebox)->ensurePolished();
  EXPECT_EQ(findControl<QComboBox>(m, mainWindow::gamebox)->palette().color(QPalette::Text), QColor(7, 99, 150));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Gamename)), QColor(201, 12, 34));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Format)), QColor(35, 14, 202));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Gamedesc)), QColor(255, 255, 255));
}

TEST_F(MainSkinTest, AWordAsTheThirdColourShowsOneErrorAndStopsThere) {
  setSetting("Skin", skinFile("w.vtr", "[General]\r\nSkin Name=W\r\n[Colours]\r\nLeftbox=255\r\nLeftboxB=65280\r\n"
                                       "Background=blue\r\nGamebox=255\r\n"));
  MainWindow probe(ctx, nullptr, MainWindow::Startup::Hold);
  const QColor designedBox = centre(findControl<QComboBox>(probe, mainWindow::gamebox));
  MainWindow& m = start();
  EXPECT_EQ(skinMessages(), QStringList{QStringLiteral("Skin Loading Error 13 Type mismatch")});
  EXPECT_EQ(centre(findControl<QFrame>(m, mainWindow::leftbox)), QColor(255, 0, 0));
  EXPECT_EQ(centre(findControl<QComboBox>(m, mainWindow::gamebox)), designedBox);
  EXPECT_EQ(backgroundColour(m), probe.grab().toImage().pixelColor(backgroundPoint(m)));
}

TEST_F(MainSkinTest, ASkinWithoutPicturesRemovesThePicturesAnEarlierSkinSet) {
  MainWindow& m = start();
  skin::Skinrec pictures;
  CDS_CIni full(fullSkin(true));
  skin::readItems(full, pictures);
  ASSERT_TRUE(test::succeeded(probe(m).Skinapply(pictures)));
  ASSERT_TRUE(picturesIn());
  ASSERT_FALSE(findControl<QPushButton>(m, mainWindow::runbut)->icon().isNull());

  skin::Skinrec coloursOnly;
  CDS_CIni colours(fullSkin(false));
  skin::readItems(colours, coloursOnly);
  EXPECT_TRUE(test::succeeded(probe(m).Skinapply(coloursOnly)));
  for (QPushButton* b :
       {findControl<QPushButton>(m, mainWindow::Minbut), findControl<QPushButton>(m, mainWindow::Xbut),
        findControl<QPushButton>(m, mainWindow::runbut), findControl<QPushButton>(m, mainWindow::setupbut)})
    EXPECT_TRUE(b->icon().isNull());
  EXPECT_EQ(backgroundColour(m), QColor(60, 0, 0));  // the colour, the picture gone
}

// A skin's pictures come from the loader's workers: one still decoding when
// another skin replaces it (with its own pictures, or with none) is never
// shown over it.
TEST_F(MainSkinTest, ASkinPictureThatComesAfterAnotherSkinWasChosenIsNeverShown) {
  picture("prog/skins/late.png", Qt::red);  // decoded by no other test
  MainWindow& m = start();
  auto skinOf = [&](const char* name, const char* file) {
    std::string text = std::string("[General]\r\nSkin Name=") + name + "\r\n[Colours]\r\n";
    for (const skin::Item& it : skin::skinItems())
      if (it.kind == skin::Kind::Colour) text += std::string(it.key) + "=Empty\r\n";
    text += "[Pictures]\r\n";
    for (const skin::Item& it : skin::skinItems())
      if (it.kind == skin::Kind::Picture) text += std::string(it.key) + "=" + (*file ? std::string("skins\\") + file : "") + "\r\n";
    skin::Skinrec rec;
    CDS_CIni ini(skinFile(std::string(name) + ".vtr", text));
    skin::readItems(ini, rec);
    return rec;
  };
  // The red pictures are held back on the workers until let go.
  struct Gate {
    QSemaphore open;
    std::atomic<int> waiting{0};
  };
  auto gate = std::make_shared<Gate>();
  PictureLoader::shared().setBeforeDecode([gate](const QString& path) {
    if (!path.endsWith(QStringLiteral("late.png"))) return;
    ++gate->waiting;
    gate->open.acquire();
  });
  for (const bool none : {false, true}) {
    ASSERT_TRUE(test::succeeded(probe(m).Skinapply(skinOf("Red", "late.png"))));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate->waiting > 0; }, 5000));
    ASSERT_TRUE(test::succeeded(probe(m).Skinapply(none ? skinOf("None", "") : skinOf("Green", "green.png"))));
    gate->open.release(100);
    ASSERT_TRUE(picturesIn());
    QTest::qWait(50);
    if (none) {
      EXPECT_NE(backgroundColour(m), QColor(Qt::red));
      EXPECT_TRUE(findControl<QPushButton>(m, mainWindow::runbut)->icon().isNull());
    } else {
      EXPECT_EQ(backgroundColour(m), QColor(Qt::green));
      expectEveryButtonPicture(m, Qt::green);
    }
    gate->waiting = 0;
    gate->open.acquire(gate->open.available());
  }
  PictureLoader::shared().setBeforeDecode({});
  gate->open.release(100);
}

TEST_F(MainSkinTest, OptionsButtonOpensTheDialogAndOkAppliesTheChosenSkin) {
  MainWindow& m = start();
  m.show();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Opbut), Qt::LeftButton);
  EXPECT_FALSE(m.isVisible());
  OptionsDialog* form = shownOpform();
  ASSERT_NE(form, nullptr);

  prompter.files.enqueue(qs(fullSkin(true)));
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::skinBrowseButton), Qt::LeftButton);
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::okButton), Qt::LeftButton);
  EXPECT_TRUE(m.isVisible());
  EXPECT_EQ(centre(findControl<QFrame>(m, mainWindow::leftbox)), QColor(20, 0, 0));
  EXPECT_EQ(iconColour(findControl<QPushButton>(m, mainWindow::runbut)), QColor(Qt::green));
}

TEST_F(MainSkinTest, OptionsFromTheEmulatorSetUpScreenComeBackToIt) {
  MainWindow& m = start();
  m.show();
  probe(m).openEmulatorSetup();
  ASSERT_TRUE(probe(m).setupScreen());
  QTest::mouseClick(probe(m).setupScreen()->findChild<QPushButton*>(emulatorSetup::Opbut), Qt::LeftButton);
  OptionsDialog* form = shownOpform();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(probe(m).setupScreen()->isVisible());  // it stays open behind the dialog
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::okButton), Qt::LeftButton);
  EXPECT_TRUE(probe(m).setupScreen()->isVisible());
  EXPECT_FALSE(m.isVisible());
}

TEST_F(MainSkinTest, AFailingItemChosenInTheOptionsDialogIsReportedAndStopsThere) {
  MainWindow& m = start();
  const QColor designedBox = centre(findControl<QComboBox>(m, mainWindow::gamebox));
  OptionsDialog* form = probe(m).showOpform();
  prompter.files.enqueue(qs(skinFile("bad.vtr", "[General]\r\nSkin Name=Bad\r\n[Colours]\r\nLeftbox=255\r\n"
                                                "LeftboxB=255\r\nBackground=dark\r\nGamebox=65280\r\n")));
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::skinBrowseButton), Qt::LeftButton);
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::okButton), Qt::LeftButton);
  EXPECT_EQ(skinMessages(), QStringList{QStringLiteral("Skin Loading Error 13 Type mismatch")});
  EXPECT_EQ(centre(findControl<QFrame>(m, mainWindow::leftbox)), QColor(255, 0, 0));
  EXPECT_EQ(centre(findControl<QComboBox>(m, mainWindow::gamebox)), designedBox);
}

TEST_F(MainSkinTest, ASkinSavedInTheEditorIsTakenAtTheNextStartUp) {
  QPointer<SkinEditor> editor = new SkinEditor(ctx, {});
  auto choose = [](QComboBox* box, Target t) { box->setCurrentIndex(box->findData(static_cast<int>(t))); };
  int n = 0;
  for (Target t : skin::kColourList) {
    choose(findControl<QComboBox>(*editor, skinEditor::Colourbox), t);
    prompter.colours.enqueue(QColor(0, 0, 20 * ++n));
    QTest::mouseClick(findControl<QPushButton>(*editor, skinEditor::Colorchange), Qt::LeftButton);
  }
  for (Target t : skin::kPictureList) {
    choose(findControl<QComboBox>(*editor, skinEditor::Picbox), t);
    prompter.files.enqueue(qs(dir.file("prog/skins/red.png")));
    QTest::mouseClick(findControl<QPushButton>(*editor, skinEditor::Picchange), Qt::LeftButton);
  }
  prompter.files.enqueue(qs(dir.file("made.vtr")));
  QTest::mouseClick(findControl<QPushButton>(*editor, skinEditor::saveButton), Qt::LeftButton);
  ASSERT_TRUE(dir.exists("made.vtr"));

  setSetting("Skin", dir.file("made.vtr"));
  MainWindow& m = start();
  EXPECT_TRUE(skinMessages().isEmpty());
  // Colours in the editor's list order: fill, border, game box, game box text, background, ...
  EXPECT_EQ(centre(findControl<QFrame>(m, mainWindow::leftbox)), QColor(0, 0, 20));
  EXPECT_EQ(centre(findControl<QComboBox>(m, mainWindow::gamebox)), QColor(0, 0, 60));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Gamename)), QColor(0, 0, 120));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Format)), QColor(0, 0, 140));
  EXPECT_EQ(textColour(findControl<QLabel>(m, mainWindow::Gamedesc)), QColor(0, 0, 160));
  EXPECT_EQ(backgroundColour(m), QColor(Qt::red));
  expectEveryButtonPicture(m, Qt::red);
}

TEST_F(MainSkinTest, QuittingAsksBeforeUnsavedSkinWorkIsLost) {
  MainWindow& m = start();
  int quits = 0;
  probe(m).seams().quit = [&quits] { ++quits; };
  m.show();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Opbut), Qt::LeftButton);
  OptionsDialog* form = shownOpform();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::editSkinButton), Qt::LeftButton);
  QPointer<SkinEditor> editor = form->editor();
  ASSERT_NE(editor, nullptr);
  QTest::mouseClick(findControl<QPushButton>(*form, optionsDialog::cancelButton),
                    Qt::LeftButton);  // the dialog closes, the editor stays
  ASSERT_TRUE(m.isVisible());
  findControl<QLineEdit>(*editor, skinEditor::Authordat)->setText(QStringLiteral("Me"));

  prompter.shown.clear();
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Exitbut), Qt::LeftButton);  // answered No: nothing ends
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QLatin1String(skin::kUnsavedQuestion));
  EXPECT_EQ(quits, 0);
  EXPECT_TRUE(editor->isVisible());
  EXPECT_TRUE(m.isVisible());

  prompter.answers.enqueue(true);
  QTest::mouseClick(findControl<QPushButton>(m, mainWindow::Exitbut), Qt::LeftButton);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(editor && editor->isVisible());
}

}  // namespace
}  // namespace vantor
