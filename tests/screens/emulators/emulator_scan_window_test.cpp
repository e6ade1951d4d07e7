#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <filesystem>
#include <functional>
#include <fstream>

#include "AddEmulatorDialog.h"
#include "EmulatorScanWindow.h"
#include "EmulatorSetupWindow.h"
#include "shared/ControlNames.h"
#include "shared/ScreenHandover.h"
#include "emulator_screen_fixture.h"
#include "support/FindControl.h"

namespace fs = std::filesystem;

namespace vantor {

using namespace vantor::controls;

namespace {

class EmulatorScanWindowTest : public test::EmulatorScreenTest {
 protected:
  EmulatorScanWindowTest() { fs::create_directories(tree()); }
  ~EmulatorScanWindowTest() override { delete setup; }

  std::string tree() const { return dir.path() + "/emus"; }
  void file(const std::string& rel) {
    const fs::path p = fs::path(tree()) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "program";
    fs::permissions(p, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                    fs::perm_options::add);
  }
  // Opens the set-up screen and presses the find button `button`.
  EmulatorScanWindow* openFrom(Name button) {
    setup = new EmulatorSetupWindow(ctx, {});
    findControl<QPushButton>(*setup, button)->click();
    return setup->scanWindow();
  }
  void search(EmulatorScanWindow* f) {
    QSignalSpy done(f, &EmulatorScanWindow::searchFinished);
    findControl<QPushButton>(*f, emulatorScan::findmame)->click();
    ASSERT_TRUE(f->searching() || done.count() == 1);
    if (done.count() == 0) {
      ASSERT_TRUE(done.wait(60000));
    }
  }

  static QString status(EmulatorScanWindow* f) { return findControl<QLineEdit>(*f, emulatorScan::searchingem)->text(); }
  static QListWidget* matches(EmulatorScanWindow* f) { return findControl<QListWidget>(*f, emulatorScan::List2); }

  QPointer<EmulatorSetupWindow> setup;
};

TEST_F(EmulatorScanWindowTest, ReadyTextStartsAtTheRootWithoutAnEmulatorFolder) {
  EmulatorScanWindow* f = openFrom(emulatorSetup::Mamefind);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Scan For Emulators"));
  EXPECT_EQ(status(f), QStringLiteral("Ready to search for mame.exe In /"));
  EXPECT_EQ(findControl<QLineEdit>(*setup, emulatorSetup::Emfind)->text(), QStringLiteral("mame.exe"));
  EXPECT_EQ(findControl<QLineEdit>(*setup, emulatorSetup::Emtype)->text(), QStringLiteral("MAME"));
  EXPECT_EQ(findControl<QLineEdit>(*setup, emulatorSetup::Emcat)->text(), QStringLiteral("ARCADE Emulators"));
}

// The scan window and the add-emulator dialog open over the set-up screen,
// not at a corner of the desktop, and the set-up screen stays.
TEST_F(EmulatorScanWindowTest, WindowsOfTheSetUpScreenOpenCentredOverIt) {
  setup = new EmulatorSetupWindow(ctx, {});
  setup->show();
  const struct {
    const char* name;
    Name button;
    std::function<QWidget*()> opened;
  } cases[] = {
      {"scan", emulatorSetup::Mamefind, [this] { return setup->scanWindow(); }},
      {"add", emulatorSetup::AddEm, [this] { return setup->addEmulatorDialog(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    findControl<QPushButton>(*setup, c.button)->click();
    QWidget* up = c.opened();
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->isVisible());
    EXPECT_TRUE(setup->isVisible());
    // Centred on it as far as the screen allows.
    const QRect over = handover::placedOver(setup->frameGeometry(), up->frameGeometry().size(),
                                            setup->screen()->availableGeometry());
    EXPECT_LE((up->frameGeometry().topLeft() - over.topLeft()).manhattanLength(), 4);
    EXPECT_NE(up->frameGeometry().topLeft(), setup->screen()->availableGeometry().topLeft()) << "not in a corner";
    up->close();
  }
}

TEST_F(EmulatorScanWindowTest, SingleMatchIsStoredAtOnce) {
  ASSERT_TRUE(ini.WriteValue("Options", "EmDir", tree()));
  file("arcade/Mame 0.250/MAME.EXE");
  file("arcade/readme.txt");
  file("other/raine");
  QPointer<EmulatorScanWindow> f = openFrom(emulatorSetup::Callus95Find);
  findControl<QPushButton>(*setup, emulatorSetup::Mamefind)->click();  // the search name is taken again
  search(f);
  EXPECT_EQ(value("ARCADE Emulators", "Callus 95"), tree() + "/arcade/Mame 0.250/MAME.EXE");
  EXPECT_EQ(value("ARCADE Emulators", "MAME"), "Empty");
  EXPECT_EQ(status(f), QStringLiteral("Done. 1 Files Found"));
  EXPECT_EQ(findControl<QLineEdit>(*f, emulatorScan::fileCountBox)->text(),
            QStringLiteral("1 Files found in 4 Directories"));
  EXPECT_EQ(findControl<QLineEdit>(*f, emulatorScan::folderSizeBox)->text(),
            qs("Size of files found under " + tree() + "/ = 7 Bytes"));
  EXPECT_EQ(matches(f)->count(), 1);
  EXPECT_TRUE(matches(f)->item(0)->text().startsWith(qs(tree() + "/arcade/Mame 0.250/MAME.EXE\t")));
  EXPECT_TRUE(prompter.shown.isEmpty());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

TEST_F(EmulatorScanWindowTest, NoMatchSavesNothing) {
  ASSERT_TRUE(ini.WriteValue("Options", "EmDir", tree()));
  file("a/raine");
  EmulatorScanWindow* f = openFrom(emulatorSetup::Nebulafind);
  const std::string before = dir.read("vantor.ini");
  search(f);
  EXPECT_EQ(status(f), QStringLiteral("Done. 0 Files Found"));
  findControl<QPushButton>(*f, emulatorScan::Savebut)->click();
  // The search has been made: the message says it found nothing.
  EXPECT_EQ(prompter.messages(),
            QStringList{qs("Nothing was found: there is no nebula.exe under " + tree() +
                           ". Choose another emulator folder in Options, or push cancel to exit")});
  EXPECT_EQ(dir.read("vantor.ini"), before);
  EXPECT_TRUE(f->isVisible() || !f->isHidden());
  // Before any search it is still "You Havent Searched!".
  delete setup;
  prompter.shown.clear();
  f = openFrom(emulatorSetup::Nebulafind);
  findControl<QPushButton>(*f, emulatorScan::Savebut)->click();
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("You Havent Searched! Push cancel to exit")});
}

TEST_F(EmulatorScanWindowTest, TwoMatchesAreChosenFromTheList) {
  ASSERT_TRUE(ini.WriteValue("Options", "EmDir", tree()));
  file("one/raine32");
  file("two/Raine32.exe");
  QPointer<EmulatorScanWindow> f = openFrom(emulatorSetup::Raine32find);
  search(f);
  EXPECT_EQ(status(f), QStringLiteral("More than one match found please choose from list"));
  ASSERT_EQ(matches(f)->count(), 2);
  const std::string before = dir.read("vantor.ini");
  findControl<QPushButton>(*f, emulatorScan::Savebut)->click();  // nothing selected
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("You Havent Searched! Push cancel to exit")});
  EXPECT_EQ(dir.read("vantor.ini"), before);

  matches(f)->setCurrentRow(1);
  findControl<QPushButton>(*f, emulatorScan::Savebut)->click();
  EXPECT_EQ(value("ARCADE Emulators", "Raine 32"), tree() + "/two/Raine32.exe");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

TEST_F(EmulatorScanWindowTest, CancelWritesNothingAndStopsTheSearch) {
  // The root of the whole machine: a long walk, stopped by Cancel.
  QPointer<EmulatorScanWindow> f = openFrom(emulatorSetup::Mamefind);
  const std::string before = dir.read("vantor.ini");
  findControl<QPushButton>(*f, emulatorScan::findmame)->click();
  findControl<QPushButton>(*f, emulatorScan::cancelButton)->click();
  EXPECT_FALSE(f->searching());
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(dir.read("vantor.ini"), before);
  EXPECT_TRUE(prompter.shown.isEmpty());
}

}  // namespace
}  // namespace vantor
