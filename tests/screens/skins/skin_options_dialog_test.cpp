// The Options dialog driven through its real widgets.
#include "ini/SafeFile.h"
#include "store/Backups.h"
#include <QCheckBox>
#include <QDateTime>
#include <QLocale>
#include <ctime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "OptionsDialog.h"
#include "shared/ControlNames.h"
#include "shared/ScreenHandover.h"
#include "ini/SafeFile.h"
#include "SkinEditor.h"
#include "SkinPreview.h"
#include "skin_fixture.h"
#include "support/FindControl.h"
#include "support/Succeeded.h"

namespace vantor {

using namespace vantor::controls;

namespace {

class OpformTest : public test::SkinScreenTest {
 protected:
  void SetUp() override {
    SkinScreenTest::SetUp();
    mainWindow.setObjectName(mainWindow::window);
    setupScreen.setObjectName(emulatorSetup::window);
  }

  // Opened as the main window opens it: over `opener`, which hides until
  // the dialog closes; over the set-up screen, which stays.
  OptionsDialog* open(QWidget* opener = nullptr) {
    auto* form = new OptionsDialog(ctx);
    QObject::connect(form, &OptionsDialog::skinChosen, [this](const skin::Skinrec& rec) { applied.push_back(rec); });
    QObject::connect(form, &OptionsDialog::gamesRestored, [this] { ++reloads; });
    QObject::connect(form, &OptionsDialog::closed, [this] { ++closings; });
    if (opener) {
      handover::openOver(opener, form, handover::Opener::Stays);
    } else {
      mainWindow.show();
      handover::openOver(&mainWindow, form);
    }
    return form;
  }

  void click(OptionsDialog* f, Name name) { QTest::mouseClick(findControl<QPushButton>(*f, name), Qt::LeftButton); }
  static QString boxText(OptionsDialog* f, Name box) { return findControl<QLineEdit>(*f, box)->text(); }
  static QString labelText(OptionsDialog* f, Name label) { return findControl<QLabel>(*f, label)->text(); }
  static QCheckBox* fullScreenBox(OptionsDialog* f) { return findControl<QCheckBox>(*f, optionsDialog::FScheck); }

  QWidget mainWindow;
  QWidget setupScreen;
  std::vector<skin::Skinrec> applied;
  int reloads = 0;
  int closings = 0;
};

const std::string kBlueColours =
    "[Colours]\r\nLeftbox=16711680\r\nLeftboxB=255\r\nBackground=0\r\nGamebox=1\r\nGameboxt=2\r\nGamet=3\r\n"
    "Formatt=4\r\ndesct=5\r\n";
const std::string kBlue = "[General]\r\nSkin Name=Blue\r\nAuthor=Ann\r\nDate Created=01/02/2003\r\n" + kBlueColours;

TEST_F(OpformTest, FreshSettingsShowEmptyEverywhereAndOkAppliesNothing) {
  QPointer<OptionsDialog> f = open();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Options"));
  EXPECT_FALSE(fullScreenBox(f)->isChecked());
  for (Name box : {optionsDialog::RomDirfndat, optionsDialog::Picdirfndat, optionsDialog::MusDirfndat,
                   optionsDialog::EmdirfnDat, optionsDialog::skinfndat})
    EXPECT_EQ(boxText(f, box), QStringLiteral("Empty")) << box.data();
  EXPECT_EQ(boxText(f, optionsDialog::startupfndat), QStringLiteral("snd\\startup.wav"));
  for (Name label : {optionsDialog::skinname, optionsDialog::Skinauthor, optionsDialog::Skindate})
    EXPECT_EQ(labelText(f, label), QString()) << label.data();

  click(f, optionsDialog::okButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_TRUE(f.isNull());
}

TEST_F(OpformTest, ChoosingASkinWritesItAtOnceShowsItsDetailsAndCancelAppliesNothing) {
  const std::string blue = skinFile("blue.vtr", kBlue);
  QPointer<OptionsDialog> f = open();
  prompter.files.enqueue(qs(blue));
  click(f, optionsDialog::skinBrowseButton);
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Please select a Skin File"));
  // The dialog starts on the skin files.
  EXPECT_EQ(prompter.shown[0].filter, QStringLiteral("Vantor Skin File (*.vtr);;All Files (*)"));
  EXPECT_EQ(setting("Skin"), blue);
  EXPECT_EQ(boxText(f, optionsDialog::skinfndat), qs(blue));
  EXPECT_EQ(labelText(f, optionsDialog::skinname), QStringLiteral("Blue"));
  EXPECT_EQ(labelText(f, optionsDialog::Skinauthor), QStringLiteral("Ann"));
  EXPECT_EQ(labelText(f, optionsDialog::Skindate), QStringLiteral("01/02/2003"));
  EXPECT_EQ(findControl<SkinPreview>(*f, optionsDialog::Picture1)->colour(skin::Target::LeftboxFill),
            QColor(0, 0, 255));

  click(f, optionsDialog::cancelButton);
  EXPECT_TRUE(applied.empty());
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_EQ(setting("Skin"), blue);
}

TEST_F(OpformTest, CancellingTheSkinDialogKeepsTheSkinInUse) {
  const std::string blue = skinFile("blue.vtr", kBlue);
  setSetting("Skin", blue);
  QPointer<OptionsDialog> f = open();
  click(f, optionsDialog::skinBrowseButton);  // the prompter has no file queued: cancelled
  EXPECT_EQ(setting("Skin"), blue);
  EXPECT_EQ(boxText(f, optionsDialog::skinfndat), qs(blue));
  EXPECT_EQ(labelText(f, optionsDialog::skinname), QStringLiteral("Blue"));
  click(f, optionsDialog::okButton);
  ASSERT_EQ(applied.size(), 1u);  // OK without a new choice applies the configured skin again
  EXPECT_EQ(applied[0].Leftbox, "16711680");
}

TEST_F(OpformTest, ChosenSkinLackingKeysTakesTheConfiguredSkinsValuesForThem) {
  setSetting("Skin", skinFile("blue.vtr", kBlue));
  const std::string partial =
      skinFile("partial.vtr", "[General]\r\nSkin Name=Partial\r\n[Colours]\r\nLeftbox=42\r\n");
  QPointer<OptionsDialog> f = open();
  prompter.files.enqueue(qs(partial));
  click(f, optionsDialog::skinBrowseButton);
  click(f, optionsDialog::okButton);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].SkinName, "Partial");
  EXPECT_EQ(applied[0].Leftbox, "42");
  EXPECT_EQ(applied[0].LeftboxB, "255");
  EXPECT_EQ(applied[0].Author, "Ann");
  EXPECT_EQ(applied[0].Runbut, "");
}

TEST_F(OpformTest, SkinsStandingForTheDesignedLookAreNotApplied) {
  // Chosen now, or configured before the dialog opened.
  const std::string def = skinFile("def.vtr", std::string("[General]\r\nSkin Name=Default\r\n") + kBlueColours);
  {
    QPointer<OptionsDialog> f = open();
    prompter.files.enqueue(qs(def));
    click(f, optionsDialog::skinBrowseButton);
    click(f, optionsDialog::okButton);
    EXPECT_EQ(setting("Skin"), def);
  }
  {
    QPointer<OptionsDialog> f = open();
    click(f, optionsDialog::okButton);
  }
  EXPECT_TRUE(applied.empty());
}

// The main window applies the skin and reports a failing item (skin_main_test).
TEST_F(OpformTest, OkHandsTheConfiguredSkinToTheMainWindowOnceAndCloses) {
  setSetting("Skin", skinFile("blue.vtr", kBlue));
  QPointer<OptionsDialog> f = open();
  EXPECT_FALSE(mainWindow.isVisible());
  click(f, optionsDialog::okButton);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].SkinName, "Blue");
  EXPECT_EQ(closings, 1);
  EXPECT_TRUE(mainWindow.isVisible());
}

// OK, Cancel and the window frame only close the dialog: the window that hid
// for it comes back, and a screen that stayed open behind it stays as it is.
TEST_F(OpformTest, EveryWayOutBringsBackTheWindowThatHidForIt) {
  for (Name button : {optionsDialog::okButton, optionsDialog::cancelButton, Name()}) {
    SCOPED_TRACE(button.isNull() ? "the window frame" : button.data());
    QPointer<OptionsDialog> f = open();
    EXPECT_FALSE(mainWindow.isVisible());
    if (!button.isNull())
      click(f, button);
    else f->close();  // through the window frame: never stranded
    EXPECT_TRUE(mainWindow.isVisible());

    mainWindow.hide();  // the set-up screen is up and the main window hidden behind it
    setupScreen.show();
    f = open(&setupScreen);
    if (!button.isNull()) click(f, button);
    else f->close();
    EXPECT_TRUE(setupScreen.isVisible());
    EXPECT_FALSE(mainWindow.isVisible());
    setupScreen.hide();
  }
}

TEST_F(OpformTest, FolderButtonsAndFullScreenBoxWriteAtOnce) {
  QPointer<OptionsDialog> f = open();
  prompter.files.enqueue(qs(dir.path()));
  click(f, optionsDialog::romFolderButton);
  EXPECT_EQ(setting("ROMS Dir"), dir.path());
  EXPECT_EQ(boxText(f, optionsDialog::RomDirfndat), qs(dir.path()));
  click(f, optionsDialog::emulatorFolderButton);  // cancelled
  EXPECT_EQ(setting("EmDir"), "Empty");
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Emulator Search Path"));

  for (const char* expected : {"1", "0", "1"}) {
    QTest::mouseClick(fullScreenBox(f), Qt::LeftButton);
    EXPECT_EQ(setting("Screen"), expected);
  }
  click(f, optionsDialog::cancelButton);
  f = open();
  EXPECT_TRUE(fullScreenBox(f)->isChecked());
  f->close();
}

// A setting that cannot be written says which one it was and why, and the
// dialog does not show a folder that was not kept.
TEST_F(OpformTest, ASettingThatCannotBeSavedIsNamedInTheMessage) {
  dir.write("blue.vtr", kBlue);
  QPointer<OptionsDialog> f = open();
  const QString romsBefore = boxText(f, optionsDialog::RomDirfndat);
  safefile::setFaultHook([](safefile::Step step, const std::string&) { return step != safefile::Step::Write; });
  prompter.files.enqueue(qs(dir.path()));
  click(f, optionsDialog::romFolderButton);
  QTest::mouseClick(fullScreenBox(f), Qt::LeftButton);
  prompter.files.enqueue(qs(dir.file("blue.vtr")));
  click(f, optionsDialog::skinBrowseButton);
  safefile::setFaultHook({});
  EXPECT_EQ(prompter.messages(), (QStringList{QStringLiteral("The folder could not be saved: Input/output error"),
                               QStringLiteral("The full-screen setting could not be saved: Input/output error"),
                               QStringLiteral("The chosen skin could not be saved: Input/output error")}));
  EXPECT_EQ(boxText(f, optionsDialog::RomDirfndat), romsBefore);
  EXPECT_EQ(setting("ROMS Dir"), "Empty");
  f->close();
}

TEST_F(OpformTest, BackupAnsweredNoChangesNothing) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=1\r\n1=A\r\n");
  dir.write("vtrtemp.ini", "[main]\r\nLG no=0\r\n");
  QPointer<OptionsDialog> f = open();
  prompter.answers.enqueue(false);
  click(f, optionsDialog::backupButton);
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Only use this button if the sort function failed. Are you sure"));
  EXPECT_EQ(prompter.shown[0].title, QStringLiteral("Are You Sure?"));
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=1\r\n1=A\r\n");
  EXPECT_EQ(reloads, 0);
  f->close();
}

TEST_F(OpformTest, BackupWithoutATemporaryCopyKeepsTheDatabaseAndSaysSo) {
  dir.write("vtrgames.ini", "[main]\r\nLG no=1\r\n1=A\r\n");
  QPointer<OptionsDialog> f = open();
  prompter.answers.enqueue(true);
  click(f, optionsDialog::backupButton);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=1\r\n1=A\r\n");
  EXPECT_EQ(reloads, 0);
  ASSERT_EQ(prompter.messages().size(), 1);
  EXPECT_NE(prompter.messages()[0], QStringLiteral("Backup Successful"));

  dir.write("vtrtemp.ini", "[main]\r\nLG no=0\r\n");
  prompter.answers.enqueue(true);
  click(f, optionsDialog::backupButton);
  EXPECT_EQ(dir.read("vtrgames.ini"), "[main]\r\nLG no=0\r\n");
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("Backup Successful"));
  f->close();
}

// With dated copies in the backups folder, Backup offers them beside the
// sort's copy; the database it replaces is kept as a dated copy in turn.
TEST_F(OpformTest, BackupOffersTheDatedCopiesBesideTheSortsCopy) {
  const std::string older = "[main]\r\nLG no=1\r\n1=A\r\n[A]\r\nGamename=A\r\n";
  const std::string sorted = "[main]\r\nLG no=0\r\n";
  const std::string current = "[main]\r\nLG no=2\r\n1=A\r\n2=B\r\n[A]\r\nGamename=A\r\n[B]\r\nGamename=B\r\n";
  dir.write("vtrgames.ini", older);
  ASSERT_TRUE(test::succeeded(backups::keepDatedCopy(dir.file("vtrgames.ini"), backups::Change::Sort, 1)));
  const QString when = QLocale().toString(QDateTime::fromSecsSinceEpoch(backups::datedCopies().at(0).made),
                                          QLocale::ShortFormat);
  // A copy named by an earlier version (local time, no change named) is
  // offered too, older than every numbered copy whatever its date.
  dir.write("backups/vtrgames-20991231-235900-000.ini", older);
  std::tm oldTime{};
  oldTime.tm_year = 2099 - 1900, oldTime.tm_mon = 11, oldTime.tm_mday = 31, oldTime.tm_hour = 23, oldTime.tm_min = 59;
  oldTime.tm_isdst = -1;
  const QString oldWhen = QLocale().toString(QDateTime::fromSecsSinceEpoch(std::mktime(&oldTime)), QLocale::ShortFormat);
  // As every write of ours replaces it.
  ASSERT_TRUE(test::succeeded(safefile::replace(dir.file("vtrgames.ini"), current)));
  dir.write("vtrtemp.ini", sorted);
  QPointer<OptionsDialog> f = open();

  prompter.answers.enqueue(true);  // cancelling the choice changes nothing
  click(f, optionsDialog::backupButton);
  EXPECT_EQ(prompter.lastItems, (QStringList{QStringLiteral("vtrtemp.ini, the copy the last sort left"),
                                             QStringLiteral("vtrgames.ini as it was before the sort of ") + when +
                                                 QStringLiteral(", with 1 game"),
                                             QStringLiteral("vtrgames.ini as it was before the change of ") +
                                                 oldWhen}));
  EXPECT_EQ(dir.read("vtrgames.ini"), current);
  EXPECT_EQ(reloads, 0);

  prompter.answers.enqueue(true);
  prompter.choices.enqueue(1);
  click(f, optionsDialog::backupButton);
  EXPECT_EQ(dir.read("vtrgames.ini"), older);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("Backup Successful"));
  ASSERT_EQ(backups::datedCopies().size(), 3u);
  EXPECT_EQ(backups::datedCopies()[0].change, backups::Change::Restore);
  EXPECT_EQ(backups::datedCopies()[0].games, 2);
  const Expected<std::string> kept = safefile::readWhole(backups::datedCopies()[0].path);
  ASSERT_TRUE(test::succeeded(kept));
  EXPECT_EQ(*kept, current) << "the database it replaced";

  prompter.answers.enqueue(true);
  prompter.choices.enqueue(0);
  click(f, optionsDialog::backupButton);
  EXPECT_EQ(dir.read("vtrgames.ini"), sorted);
  EXPECT_EQ(prompter.lastItems.size(), 4);
  f->close();
}

TEST_F(OpformTest, EditSkinOpensTheEditorBesideTheDialog) {
  QPointer<OptionsDialog> f = open();
  click(f, optionsDialog::editSkinButton);
  ASSERT_NE(f->editor(), nullptr);
  EXPECT_TRUE(f->editor()->isVisible());
  EXPECT_TRUE(f->isVisible());
  QPointer<SkinEditor> editor = f->editor();
  QTest::mouseClick(findControl<QPushButton>(*editor, skinEditor::cancelButton), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
  EXPECT_EQ(f->editor(), nullptr);
  EXPECT_TRUE(f->isVisible());
  f->close();
}

TEST_F(OpformTest, TheEditorAndItsWorkOutliveTheDialog) {
  QPointer<OptionsDialog> f = open();
  click(f, optionsDialog::editSkinButton);
  QPointer<SkinEditor> editor = f->editor();
  ASSERT_NE(editor, nullptr);
  findControl<QLineEdit>(*editor, skinEditor::Namedat)->setText(QStringLiteral("Half done"));

  click(f, optionsDialog::cancelButton);  // Cancel closes the dialog
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  ASSERT_FALSE(editor.isNull());
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(findControl<QLineEdit>(*editor, skinEditor::Namedat)->text(), QStringLiteral("Half done"));

  // Opened again, "Edit Skin" brings that editor forward instead of a new one.
  QPointer<OptionsDialog> again = open();
  click(again, optionsDialog::editSkinButton);
  EXPECT_EQ(again->editor(), editor.data());
  again->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // With its dialog gone, closing the editor only closes it.
  prompter.answers.enqueue(true);
  QTest::mouseClick(findControl<QPushButton>(*editor, skinEditor::cancelButton), Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());
}

}  // namespace
}  // namespace vantor
