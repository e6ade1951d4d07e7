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
  for (int i = 0; i < e->Colourbox->count(); ++i) c << e->Colourbox->itemText(i);
  for (int i = 0; i < e->Picbox->count(); ++i) p << e->Picbox->itemText(i);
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
    choose(e->Colourbox, t);
    prompter.colours.enqueue(QColor(10 * ++n, 20, 30));
    QTest::mouseClick(e->Colorchange, Qt::LeftButton);
    EXPECT_EQ(e->Preview->colour(t), QColor(10 * n, 20, 30)) << skin::item(t).key;  // live picture
  }
  choose(e->Picbox, Target::BackgroundPicture);
  prompter.files.enqueue(qs(bg));
  QTest::mouseClick(e->Picchange, Qt::LeftButton);
  choose(e->Picbox, Target::runbut);
  prompter.files.enqueue(qs(run));
  QTest::mouseClick(e->Picchange, Qt::LeftButton);
  EXPECT_TRUE(e->Preview->hasPicture(Target::runbut));
  EXPECT_EQ(e->skinBeingMade().Runbut, "skins/run.png");  // kept relative to the program's folder

  // A colour chosen and then taken back is left unchanged again.
  choose(e->Colourbox, Target::FormatText);
  QTest::mouseClick(e->Colourreset, Qt::LeftButton);

  e->Namedat->setText(QStringLiteral("Deep Sea"));
  e->Authordat->setText(QStringLiteral("Tester"));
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
  EXPECT_TRUE(window.hasPicture(Target::BackgroundPicture));
  EXPECT_TRUE(window.hasPicture(Target::runbut));
  EXPECT_EQ(rec.Minbut, "Empty");
}

TEST_F(SkincreateTest, CancelledDialogsAndNonPicturesChangeNothing) {
  dir.write("notapicture.png", "text");
  QPointer<SkinEditor> e = open();
  prompter.shown.clear();
  QTest::mouseClick(e->Colorchange, Qt::LeftButton);  // colour dialog cancelled
  prompter.files.enqueue(qs(dir.file("notapicture.png")));
  QTest::mouseClick(e->Picchange, Qt::LeftButton);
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
  EXPECT_EQ(e->Namedat->text(), QStringLiteral("Blue"));
  EXPECT_EQ(e->skinBeingMade().Leftbox, "16711680");
  EXPECT_EQ(e->skinBeingMade().Gamet, "Empty");
  EXPECT_EQ(e->Preview->colour(Target::LeftboxFill), QColor(0, 0, 255));

  // A click on the close button of the small picture selects its item.
  QTest::mouseClick(e->Preview, Qt::LeftButton, {}, e->Preview->centreOf(Target::Xbut));
  EXPECT_EQ(e->Picbox->currentText(), QStringLiteral("Close Button"));
  QTest::mouseClick(e->Preview, Qt::LeftButton, {}, e->Preview->centreOf(Target::GamedescText));
  EXPECT_EQ(e->Colourbox->currentText(), QStringLiteral("Game Description Text"));
  e->close();
}

TEST_F(SkincreateTest, ClosingWithUnsavedChangesAsksFirst) {
  QPointer<SkinEditor> e = open();
  prompter.shown.clear();
  e->Namedat->setText(QStringLiteral("Dusk"));
  QTest::mouseClick(findControl<QPushButton>(*e, skinEditor::cancelButton),
                    Qt::LeftButton);  // answered No: the work stays
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].kind, QStringLiteral("question"));
  EXPECT_EQ(prompter.shown[0].text, QLatin1String(skin::kUnsavedQuestion));
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(openerShown, 0);

  // A name typed and taken back is no change; a colour is.
  e->Namedat->setText(QString());
  EXPECT_FALSE(e->hasUnsavedChanges());
  choose(e->Colourbox, Target::GameboxText);
  prompter.colours.enqueue(Qt::yellow);
  QTest::mouseClick(e->Colorchange, Qt::LeftButton);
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
  choose(e->Picbox, Target::Minbut);
  EXPECT_EQ(e->Picval->text(), QLatin1String(skin::kNoPicture));
  // "No Picture" removes one more; the run button's picture is kept.
  choose(e->Picbox, Target::setupbut);
  QTest::mouseClick(e->Picnone, Qt::LeftButton);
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
  choose(e->Colourbox, Target::LeftboxFill);
  const int buttonFace = e->Desktopbox->findData(15);
  ASSERT_GT(buttonFace, 0);
  EXPECT_EQ(e->Desktopbox->itemText(buttonFace), QStringLiteral("Button Face"));
  e->Desktopbox->setCurrentIndex(buttonFace);
  EXPECT_EQ(e->skinBeingMade().Leftbox, "-2147483633");
  EXPECT_EQ(e->Desktopbox->currentIndex(), 0);
  EXPECT_TRUE(e->Colourval->text().endsWith(QStringLiteral("Desktop colour: Button Face")));
  EXPECT_EQ(e->Preview->colour(Target::LeftboxFill), QColor(12, 200, 34));
  QApplication::setPalette(desktop);
  prompter.answers.enqueue(true);
  e->close();
}

}  // namespace
}  // namespace vantor
