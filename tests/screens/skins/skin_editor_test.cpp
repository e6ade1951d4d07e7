// The skin editor: choosing colours and pictures, the live picture, and the
// saved file read back as the main window reads skins.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "SkinEditor.h"
#include "SkinPreview.h"
#include "shared/ControlNames.h"
#include "ini/DataDirectory.h"
#include "presentation/SkinFile.h"
#include "skin_fixture.h"
#include "support/FindControl.h"
#include "support/Succeeded.h"

namespace vantor {

using namespace vantor::controls;

namespace {

using skin::Target;

class SkincreateTest : public test::SkinScreenTest {
 protected:
  SkinEditor* open(const skin::Skinrec& start = {}) {
    auto* e = new SkinEditor(ctx, start);
    QObject::connect(e, &SkinEditor::closed, [this] { ++openerShown; });
    e->show();
    return e;
  }
  void choose(QComboBox* box, Target t) { box->setCurrentIndex(box->findData(static_cast<int>(t))); }
  static QComboBox* colourItems(SkinEditor* e) { return findControl<QComboBox>(*e, skinEditor::Colourbox); }
  static QComboBox* pictureItems(SkinEditor* e) { return findControl<QComboBox>(*e, skinEditor::Picbox); }
  static SkinPreview* preview(SkinEditor* e) { return findControl<SkinPreview>(*e, skinEditor::Preview); }
  static void click(SkinEditor* e, Name button) {
    QTest::mouseClick(findControl<QPushButton>(*e, button), Qt::LeftButton);
  }

  int openerShown = 0;
};

TEST_F(SkincreateTest, OpensWithTheDataDirectoryMessageAndListsEveryItem) {
  QPointer<SkinEditor> e = open();
  EXPECT_EQ(e->windowTitle(), QStringLiteral("Colour Selector"));
  EXPECT_EQ(prompter.messages(), QStringList{qs(datadir::get())});
  const QStringList colours{QStringLiteral("Left Hand Box Fill"), QStringLiteral("Left Hand Box Border"),
                            QStringLiteral("Game Box Background"), QStringLiteral("Game Box Text"),
                            QStringLiteral("Background Colour"), QStringLiteral("Game Name Text"),
                            QStringLiteral("Game Format Text"), QStringLiteral("Game Description Text")};
  const QStringList pictures{QStringLiteral("Background Picture"), QStringLiteral("Minimise Button"),
                             QStringLiteral("Close Button"), QStringLiteral("About Button"),
                             QStringLiteral("Walkthrough Button"), QStringLiteral("Sort Button"),
                             QStringLiteral("Setup Button"), QStringLiteral("Map Button"),
                             QStringLiteral("Run Button"), QStringLiteral("Emulators Button"),
                             QStringLiteral("Full Screen Button"), QStringLiteral("Restore Button")};
  QStringList c, p;
  for (int i = 0; i < colourItems(e)->count(); ++i) c << colourItems(e)->itemText(i);
  for (int i = 0; i < pictureItems(e)->count(); ++i) p << pictureItems(e)->itemText(i);
  EXPECT_EQ(c, colours);
  EXPECT_EQ(p, pictures);
  for (const skin::Item& it : skin::skinItems()) EXPECT_EQ(e->skinBeingMade().*(it.field), "Empty") << it.key;
  e->close();
}

TEST_F(SkincreateTest, SavedSkinIsReadBackAndAppliedItemForItem) {
  const std::string bg = picture("bg.png", Qt::darkBlue);
  const std::string run = picture("prog/skins/run.png", Qt::green);
  QPointer<SkinEditor> e = open();

  // Every colour item gets its own colour; two pictures are chosen, the rest left unchanged.
  int n = 0;
  for (Target t : skin::kColourList) {
    choose(colourItems(e), t);
    prompter.colours.enqueue(QColor(10 * ++n, 20, 30));
    click(e, skinEditor::Colorchange);
    EXPECT_EQ(preview(e)->colour(t), QColor(10 * n, 20, 30)) << skin::item(t).key;  // live picture
  }
  choose(pictureItems(e), Target::BackgroundPicture);
  prompter.files.enqueue(qs(bg));
  click(e, skinEditor::Picchange);
  choose(pictureItems(e), Target::runbut);
  prompter.files.enqueue(qs(run));
  click(e, skinEditor::Picchange);
  // Decoded by the picture loader: in a moment.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !preview(e)->loading(); }, 5000));
  EXPECT_TRUE(preview(e)->hasPicture(Target::runbut));
  EXPECT_EQ(e->skinBeingMade().Runbut, "skins/run.png");  // kept relative to the program's folder

  // A colour chosen and then taken back is left unchanged again.
  choose(colourItems(e), Target::FormatText);
  click(e, skinEditor::Colourreset);

  findControl<QLineEdit>(*e, skinEditor::Namedat)->setText(QStringLiteral("Deep Sea"));
  findControl<QLineEdit>(*e, skinEditor::Authordat)->setText(QStringLiteral("Tester"));
  prompter.files.enqueue(qs(dir.file("deep")));
  QTest::mouseClick(findControl<QPushButton>(*e, skinEditor::saveButton), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(e.isNull());
  EXPECT_EQ(openerShown, 1);
  ASSERT_TRUE(dir.exists("deep.vtr"));

  // The start-up reading of the configured skin takes it as saved.
  setSetting("Skin", dir.file("deep.vtr"));
  CDS_CIni mainini(settings::kFile), skinini;
  skin::Skinrec rec;
  SkinPreview window(ctx.resourceDir);
  EXPECT_TRUE(test::succeeded(skin::Skinload(mainini, skinini, rec, window, ss(ctx.resourceDir))));
  EXPECT_EQ(rec.SkinName, "Deep Sea");
  EXPECT_EQ(rec.Author, "Tester");
  EXPECT_EQ(rec.DateCreated.size(), 10u);
  n = 0;
  for (Target t : skin::kColourList) {
    ++n;
    if (t == Target::FormatText) {
      EXPECT_EQ(rec.Formatt, "Empty");
      EXPECT_EQ(window.colour(t), designedColour(t));
    } else {
      EXPECT_EQ(window.colour(t), QColor(10 * n, 20, 30)) << skin::item(t).key;
    }
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window.loading(); }, 5000));
  EXPECT_TRUE(window.hasPicture(Target::BackgroundPicture));
  EXPECT_TRUE(window.hasPicture(Target::runbut));
  EXPECT_EQ(rec.Minbut, "Empty");
}

TEST_F(SkincreateTest, CancelledDialogsAndNonPicturesChangeNothing) {
  dir.write("notapicture.png", "text");
  QPointer<SkinEditor> e = open();
  prompter.shown.clear();
  click(e, skinEditor::Colorchange);  // colour dialog cancelled
  prompter.files.enqueue(qs(dir.file("notapicture.png")));
  click(e, skinEditor::Picchange);
  QTest::mouseClick(findControl<QPushButton>(*e, skinEditor::saveButton), Qt::LeftButton);  // save dialog cancelled
  for (const skin::Item& it : skin::skinItems()) EXPECT_EQ(e->skinBeingMade().*(it.field), "Empty") << it.key;
  ASSERT_EQ(prompter.messages().size(), 1);
  EXPECT_TRUE(prompter.messages()[0].startsWith(QStringLiteral("This file is not a picture")));
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Please select a file to save to"));
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(openerShown, 0);
  QTest::mouseClick(findControl<QPushButton>(*e, skinEditor::cancelButton), Qt::LeftButton);
  EXPECT_EQ(openerShown, 1);
}

TEST_F(SkincreateTest, StartsFromTheGivenSkinAndClickingThePictureSelectsTheItem) {
  skin::Skinrec start;
  start.SkinName = "Blue";
  start.Leftbox = "16711680";
  QPointer<SkinEditor> e = open(start);
  EXPECT_EQ(findControl<QLineEdit>(*e, skinEditor::Namedat)->text(), QStringLiteral("Blue"));
  EXPECT_EQ(e->skinBeingMade().Leftbox, "16711680");
  EXPECT_EQ(e->skinBeingMade().Gamet, "Empty");
  EXPECT_EQ(preview(e)->colour(Target::LeftboxFill), QColor(0, 0, 255));

  // A click on the close button of the small picture selects its item.
  QTest::mouseClick(preview(e), Qt::LeftButton, {}, preview(e)->centreOf(Target::Xbut));
  EXPECT_EQ(pictureItems(e)->currentText(), QStringLiteral("Close Button"));
  QTest::mouseClick(preview(e), Qt::LeftButton, {}, preview(e)->centreOf(Target::GamedescText));
  EXPECT_EQ(colourItems(e)->currentText(), QStringLiteral("Game Description Text"));
  e->close();
}

TEST_F(SkincreateTest, ClosingWithUnsavedChangesAsksFirst) {
  QPointer<SkinEditor> e = open();
  prompter.shown.clear();
  findControl<QLineEdit>(*e, skinEditor::Namedat)->setText(QStringLiteral("Dusk"));
  QTest::mouseClick(findControl<QPushButton>(*e, skinEditor::cancelButton),
                    Qt::LeftButton);  // answered No: the work stays
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("question"));
  EXPECT_EQ(prompter.shown[0].text, QLatin1String(skin::kUnsavedQuestion));
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(openerShown, 0);

  // A name typed and taken back is no change; a colour is.
  findControl<QLineEdit>(*e, skinEditor::Namedat)->setText(QString());
  EXPECT_FALSE(e->hasUnsavedChanges());
  choose(colourItems(e), Target::GameboxText);
  prompter.colours.enqueue(Qt::yellow);
  click(e, skinEditor::Colorchange);
  prompter.answers.enqueue(true);
  e->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(e.isNull());
  EXPECT_EQ(prompter.shown.size(), 3);  // the colour dialog and the second question
  EXPECT_EQ(openerShown, 1);
}

TEST_F(SkincreateTest, ResavingASkinKeepsItsBlankPicturesBlank) {
  // A skin with colours and one picture: its other pictures are removed when applied.
  picture("prog/skins/run.png", Qt::green);
  CDS_CIni file(skinFile("sea.vtr", "[General]\r\nSkin Name=Sea\r\n[Colours]\r\nLeftbox=255\r\n"
                                    "[Pictures]\r\nRunbut=skins/run.png\r\nSetupbut=skins/run.png\r\nMinbut=\r\n"));
  skin::Skinrec sea;
  skin::readGeneral(file, sea);
  skin::readItems(file, sea);
  QPointer<SkinEditor> e = open(sea);
  choose(pictureItems(e), Target::Minbut);
  EXPECT_EQ(findControl<QLabel>(*e, skinEditor::Picval)->text(), QLatin1String(skin::kNoPicture));
  // "No Picture" removes one more; the run button's picture is kept.
  choose(pictureItems(e), Target::setupbut);
  click(e, skinEditor::Picnone);
  prompter.files.enqueue(qs(dir.file("sea2.vtr")));
  QTest::mouseClick(findControl<QPushButton>(*e, skinEditor::saveButton), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(e.isNull());

  CDS_CIni saved(dir.file("sea2.vtr"));
  skin::Skinrec back;
  skin::readItems(saved, back);
  for (const skin::Item& it : skin::skinItems()) {
    const std::string expected = it.target == Target::LeftboxFill ? "255"
                                 : it.target == Target::runbut    ? "skins/run.png"
                                 : it.kind == skin::Kind::Colour   ? "Empty"
                                                                    : "";
    EXPECT_EQ(back.*(it.field), expected) << it.key;
  }
  EXPECT_NE(dir.read("sea2.vtr").find("Setupbut=\r\n"), std::string::npos);
}

TEST_F(SkincreateTest, DesktopColourEntriesWriteTheDesktopColourValues) {
  const QPalette desktop = QApplication::palette();
  QPalette test = desktop;
  test.setColor(QPalette::Active, QPalette::Button, QColor(12, 200, 34));
  QApplication::setPalette(test);
  QPointer<SkinEditor> e = open();
  choose(colourItems(e), Target::LeftboxFill);
  auto* desktopColours = findControl<QComboBox>(*e, skinEditor::Desktopbox);
  const int buttonFace = desktopColours->findData(15);
  ASSERT_GT(buttonFace, 0);
  EXPECT_EQ(desktopColours->itemText(buttonFace), QStringLiteral("Button Face"));
  desktopColours->setCurrentIndex(buttonFace);
  EXPECT_EQ(e->skinBeingMade().Leftbox, "-2147483633");
  EXPECT_EQ(desktopColours->currentIndex(), 0);
  EXPECT_TRUE(
      findControl<QLabel>(*e, skinEditor::Colourval)->text().endsWith(QStringLiteral("Desktop colour: Button Face")));
  EXPECT_EQ(preview(e)->colour(Target::LeftboxFill), QColor(12, 200, 34));
  QApplication::setPalette(desktop);
  prompter.answers.enqueue(true);
  e->close();
}

}  // namespace
}  // namespace vantor
