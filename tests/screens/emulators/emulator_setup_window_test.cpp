#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QListWidget>
#include <QTabBar>
#include <QTest>
#include <QCoreApplication>
#include <QEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "AddEmulatorDialog.h"
#include "shared/ControlNames.h"
#include "emulator_screen_fixture.h"
#include "EmulatorScanWindow.h"
#include "EmulatorSetupWindow.h"
#include "emulators/Catalogue.h"
#include "emulators/Registration.h"
#include "support/FindControl.h"
#include "support/Succeeded.h"

namespace vantor {

using namespace vantor::controls;

namespace {

class EmulatorSetupWindowTest : public test::EmulatorScreenTest {
 protected:
  ~EmulatorSetupWindowTest() override { delete screen; }

  EmulatorSetupWindow* open() {
    delete screen;
    screen = new EmulatorSetupWindow(ctx, finder);
    QObject::connect(screen, &EmulatorSetupWindow::closed, [this] { ++backToMain; });
    QObject::connect(screen, &EmulatorSetupWindow::optionsRequested, [this] { ++optionsRequests; });
    return screen;
  }
  template <typename T>
  T* find(QAnyStringView name) {
    T* w = screen->findChild<T*>(name.toString());
    EXPECT_NE(w, nullptr) << qPrintable(name.toString());
    return w;
  }
  QCheckBox* box(QAnyStringView name) { return find<QCheckBox>(name); }
  QTabWidget* tabs() { return find<QTabWidget>(emulatorSetup::SSTab1); }

  QPointer<EmulatorSetupWindow> screen;
  // Programs "installed" for the ready rows: only FCEUX.
  emulators::setup::Finder finder{[](const std::string& program) -> std::optional<std::string> {
                                    if (program == "fceux") return std::string("/usr/games/fceux");
                                    return std::nullopt;
                                  },
                                  [](const std::string&) -> std::optional<std::string> { return std::nullopt; }};
  int backToMain = 0;
  int optionsRequests = 0;
};

TEST_F(EmulatorSetupWindowTest, OpeningShowsStoredPathsTicksDefaultsAndWritesNothing) {
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Dboy", "/opt/dboy"));
  ASSERT_TRUE(ini.WriteValue("Default", "GB", "/opt/dboy"));
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/n64"));
  const std::string before = dir.read("vantor.ini");
  open();
  EXPECT_EQ(dir.read("vantor.ini"), before);
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(screen->windowTitle(), QStringLiteral("            ----==Setup Emulators==----"));

  QStringList captions;
  for (int i = 0; i < tabs()->count(); ++i) captions << tabs()->tabText(i);
  EXPECT_EQ(captions.join(QLatin1Char('|')),
            QStringLiteral("SNES|NES|N64|Gameboy|Master System|Megadrive|Arcade|Amiga|Neo Geo Pocket|C64|PC Engine|"
                           "Scan|Temp!|PC"));
  EXPECT_EQ(tabs()->currentIndex(), 0);

  EXPECT_EQ(find<QLabel>(emulatorSetup::Dboyfndat)->text(), QStringLiteral("/opt/dboy"));
  EXPECT_TRUE(box(emulatorSetup::Dboycheck)->isChecked());
  for (Name other : {emulatorSetup::Smycheck, emulatorSetup::Gb98check, emulatorSetup::Vboycheck,
                     emulatorSetup::Hlecheck, emulatorSetup::Corncheck, emulatorSetup::Trwcheck})
    EXPECT_FALSE(box(other)->isChecked()) << other.data();
  // Everything else holds "Empty" on both sides, which makes no row the
  // default: a row without a program never shows ticked.
  for (const emulators::EmulatorRow& r : emulators::setupRows())
    if (std::string(r.checkBox) != "Dboycheck") {
      EXPECT_FALSE(box(Name(r.checkBox))->isChecked()) << r.checkBox;
    }
  EXPECT_EQ(find<QLabel>(emulatorSetup::Gensfndat)->text(), QStringLiteral("Empty"));
  EXPECT_EQ(find<QComboBox>(emulatorSetup::SnesFormBox)->count(), 9);
  EXPECT_EQ(find<QComboBox>(emulatorSetup::SnesFormBox)->currentText(), QStringLiteral("Format"));
}

TEST_F(EmulatorSetupWindowTest, OpeningWarnsAboutAMissingGamesFile) {
  std::remove(dir.file("vtrgames.ini").c_str());
  open();
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("games ini not found")});
  EXPECT_TRUE(dir.exists("vtrgames.ini"));
  EXPECT_EQ(dir.read("vtrgames.ini"), "");
}

TEST_F(EmulatorSetupWindowTest, BrowseStoresTheChoiceAndCancelChangesNothing) {
  ASSERT_TRUE(ini.WriteValue("N64 Emulators", "UltraHLE", "/opt/uhle"));
  open();
  prompter.files.enqueue(QString());  // cancelled
  find<QPushButton>(emulatorSetup::ultraHleBrowseButton)->click();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Please select the UltraHLE EXE"));
  EXPECT_EQ(prompter.shown[0].filter,
            QStringLiteral("All Files (*);;UltraHLE EXE File (*.exe);;Batch (*.bat)"));
  EXPECT_EQ(find<QLabel>(emulatorSetup::Hlefndat)->text(), QStringLiteral("/opt/uhle"));
  EXPECT_EQ(value("N64 Emulators", "UltraHLE"), "/opt/uhle");

  prompter.files.enqueue(QStringLiteral("/home/me/emus/Genecyst 2/gen"));
  find<QPushButton>(emulatorSetup::genecystBrowseButton)->click();
  EXPECT_EQ(find<QLabel>(emulatorSetup::Genecfndat)->text(), QStringLiteral("/home/me/emus/Genecyst 2/gen"));
  box(emulatorSetup::GenecCheck)->click();
  EXPECT_EQ(value("Default", "MD"), "/home/me/emus/Genecyst 2/gen");
  // Opening again shows it as the ticked default.
  open();
  EXPECT_EQ(find<QLabel>(emulatorSetup::Genecfndat)->text(), QStringLiteral("/home/me/emus/Genecyst 2/gen"));
  EXPECT_TRUE(box(emulatorSetup::GenecCheck)->isChecked());
  EXPECT_FALSE(box(emulatorSetup::GensCheck)->isChecked());
}

TEST_F(EmulatorSetupWindowTest, CheckBoxEdgeCases) {
  ASSERT_TRUE(ini.WriteValue("N64 Emulators", "TRwin", "/opt/trwin"));
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/trwin"));
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Visual Boy", "/opt/vba"));
  ASSERT_TRUE(ini.WriteValue("Default", "GB", "/opt/vba"));
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Dboy", ""));  // an empty entry reads as missing
  open();
  ASSERT_TRUE(box(emulatorSetup::Trwcheck)->isChecked());
  ASSERT_TRUE(box(emulatorSetup::Vboycheck)->isChecked());

  // Corn has no path: its message, its box cleared, the others as they were.
  box(emulatorSetup::Corncheck)->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Corn file not found"));
  EXPECT_EQ(prompter.shown.last().title, QStringLiteral("Error"));
  EXPECT_FALSE(box(emulatorSetup::Corncheck)->isChecked());
  EXPECT_TRUE(box(emulatorSetup::Trwcheck)->isChecked());
  EXPECT_EQ(value("Default", "N64"), "/opt/trwin");

  // Dboy has no path: every Gameboy box ends cleared.
  box(emulatorSetup::Dboycheck)->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("DBoy file not found"));
  for (Name b : {emulatorSetup::Dboycheck, emulatorSetup::Smycheck, emulatorSetup::Gb98check, emulatorSetup::Vboycheck})
    EXPECT_FALSE(box(b)->isChecked()) << b.data();
  EXPECT_EQ(value("Default", "GB"), "/opt/vba");

  // UltraHLE's key is missing from the default file (it writes "UtraHLE").
  box(emulatorSetup::Hlecheck)->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("UltraHLE file not found"));

  // A stored "Empty" names no program: refused, the default kept.
  ASSERT_TRUE(ini.WriteValue("Default", "MD", "/opt/gens"));
  box(emulatorSetup::KgenCheck)->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Kgen file not found"));
  EXPECT_FALSE(box(emulatorSetup::KgenCheck)->isChecked());
  EXPECT_EQ(value("Default", "MD"), "/opt/gens");

  // Clicking a ticked box clears it and still stores its path.
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/elsewhere"));
  box(emulatorSetup::Trwcheck)->click();
  EXPECT_FALSE(box(emulatorSetup::Trwcheck)->isChecked());
  EXPECT_EQ(value("Default", "N64"), "/opt/trwin");
}

TEST_F(EmulatorSetupWindowTest, ArcadeButtonTogglesTheFindButtons) {
  open();
  const Name finds[] = {emulatorSetup::Mamefind,     emulatorSetup::Mame32Find, emulatorSetup::Callusfind,
                        emulatorSetup::Callus95Find, emulatorSetup::RaineFind,  emulatorSetup::Raine32find,
                        emulatorSetup::Nebulafind};
  for (Name f : finds) EXPECT_TRUE(find<QPushButton>(f)->isHidden()) << f.data();
  find<QPushButton>(emulatorSetup::arcadeSystemButton)->click();
  for (Name f : finds) EXPECT_FALSE(find<QPushButton>(f)->isHidden()) << f.data();
  find<QPushButton>(emulatorSetup::arcadeSystemButton)->click();
  for (Name f : finds) EXPECT_TRUE(find<QPushButton>(f)->isHidden()) << f.data();
  EXPECT_TRUE(find<QPushButton>(emulatorSetup::ZsnesFind)->isHidden());
}

TEST_F(EmulatorSetupWindowTest, OkStoresTheWindowsSnesDefaultAndGoesBack) {
  ASSERT_TRUE(ini.WriteValues({{"SNES Emulators", "Zsnes", "/opt/zsnes"},
                               {"SNES Emulators", "Snes9xw", "/opt/snes9x"},
                               {"Default", "Snes", "/opt/zsnes"}}));
  open();
  ASSERT_TRUE(box(emulatorSetup::zsCheck)->isChecked());
  {
    const QSignalBlocker asLeftByAnOldFile(box(emulatorSetup::s9xwCheck));
    box(emulatorSetup::s9xwCheck)->setChecked(true);  // both ticked, as an old file can leave them
  }
  find<QPushButton>(emulatorSetup::Applybut)->click();
  EXPECT_EQ(value("Default", "Snes"), "/opt/snes9x");
  EXPECT_EQ(backToMain, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(screen.isNull());
}

TEST_F(EmulatorSetupWindowTest, ClosingTheWindowAlsoGoesBack) {
  open();
  screen->close();
  EXPECT_EQ(backToMain, 1);
}

// The window state the dialog opens in is the hand-over's (main_launch_test).
TEST_F(EmulatorSetupWindowTest, OptionsButtonAsksTheOpenerForTheDialog) {
  open();
  find<QPushButton>(emulatorSetup::Opbut)->click();
  EXPECT_EQ(optionsRequests, 1);
  EXPECT_FALSE(screen.isNull());
}

TEST_F(EmulatorSetupWindowTest, RegisteredEmulatorPanel) {
  ASSERT_TRUE(ini.WriteValues({{"Snes", "Total", "2"},
                               {"Snes", "1", "Snes9x GTK"},
                               {"Snes", "2", "bsnes"},
                               {"Snes9x GTK", "Name", "Snes9x GTK"},
                               {"Snes9x GTK", "Format", "Snes"},
                               {"Snes9x GTK", "Filename", "/opt/snes9x-gtk"},
                               {"bsnes", "Name", "bsnes"},
                               {"bsnes", "Format", "Snes"},
                               {"bsnes", "Filename", "/opt/bsnes"},
                               {"Default", "Snes", "/opt/bsnes"}}));
  open();
  auto* list = find<QComboBox>(emulatorSetup::SnesBox);
  auto* defaults = find<QComboBox>(emulatorSetup::SnesDefbox);
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(defaults->currentText(), QStringLiteral("bsnes"));

  list->setCurrentIndex(0);
  emit list->activated(0);
  EXPECT_EQ(find<QLabel>(emulatorSetup::EmnameLab)->text(), QStringLiteral("Snes9x GTK"));
  EXPECT_EQ(find<QLineEdit>(emulatorSetup::Snesnamebox)->text(), QStringLiteral("Snes9x GTK"));
  EXPECT_EQ(find<QLineEdit>(emulatorSetup::Snesfndat)->text(), QStringLiteral("/opt/snes9x-gtk"));
  EXPECT_EQ(find<QComboBox>(emulatorSetup::SnesFormBox)->currentText(), QStringLiteral("Snes"));

  defaults->setCurrentIndex(0);
  emit defaults->activated(0);
  EXPECT_EQ(value("Default", "Snes"), "/opt/snes9x-gtk");
}

TEST_F(EmulatorSetupWindowTest, AddformRegistersAndRefreshesTheLists) {
  ASSERT_TRUE(ini.WriteValue("Options", "EmDir", "/home/me/emus"));
  open();
  find<QPushButton>(emulatorSetup::AddEm)->click();
  QPointer<AddEmulatorDialog> add = screen->addEmulatorDialog();
  ASSERT_TRUE(add);
  EXPECT_EQ(add->windowTitle(), QStringLiteral("Add An Emulator"));
  EXPECT_EQ(findControl<QComboBox>(*add, addEmulator::AddFormBox)->count(), 11);
  EXPECT_EQ(findControl<QComboBox>(*add, addEmulator::AddFormBox)->currentText(), QStringLiteral("Select Format"));

  // Only the first failing check is reported.
  findControl<QPushButton>(*add, addEmulator::okButton)->click();
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("Error: You have to type in a name")});
  findControl<QLineEdit>(*add, addEmulator::Addname)->setText(QStringLiteral("Snes9x GTK"));
  findControl<QLineEdit>(*add, addEmulator::Addloc)->setText(QStringLiteral("typed"));
  findControl<QPushButton>(*add, addEmulator::okButton)->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("Error: You have to specify a format"));

  // Browse: a cancelled dialog keeps what was typed, a choice replaces it.
  findControl<QPushButton>(*add, addEmulator::browseButton)->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Please select the Emualtor executable"));
  EXPECT_EQ(prompter.shown.last().title, QStringLiteral("/home/me/emus"));
  EXPECT_EQ(findControl<QLineEdit>(*add, addEmulator::Addloc)->text(), QStringLiteral("typed"));
  prompter.files.enqueue(QStringLiteral("/usr/games/snes9x-gtk"));
  findControl<QPushButton>(*add, addEmulator::browseButton)->click();
  EXPECT_EQ(findControl<QLineEdit>(*add, addEmulator::Addloc)->text(), QStringLiteral("/usr/games/snes9x-gtk"));

  // A name that is a section already is refused; nothing is written.
  findControl<QComboBox>(*add, addEmulator::AddFormBox)->setCurrentIndex(0);  // "Super Nintendo"
  findControl<QLineEdit>(*add, addEmulator::Addname)->setText(QStringLiteral("options"));
  const std::string before = dir.read("vantor.ini");
  findControl<QPushButton>(*add, addEmulator::okButton)->click();
  EXPECT_EQ(prompter.messages().last().toStdString(), emulators::registry::kNameTaken);
  EXPECT_EQ(dir.read("vantor.ini"), before);

  findControl<QLineEdit>(*add, addEmulator::Addname)->setText(QStringLiteral("Snes9x GTK"));
  findControl<QPushButton>(*add, addEmulator::okButton)->click();
  EXPECT_EQ(value("Snes", "Total"), "1");
  EXPECT_EQ(value("Snes9x GTK", "Filename"), "/usr/games/snes9x-gtk");
  EXPECT_EQ(find<QComboBox>(emulatorSetup::SnesBox)->count(), 1);
  EXPECT_EQ(find<QComboBox>(emulatorSetup::SnesDefbox)->itemText(0), QStringLiteral("Snes9x GTK"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(add.isNull());
  EXPECT_EQ(backToMain, 0);
}

TEST_F(EmulatorSetupWindowTest, AddformCancelWritesNothing) {
  open();
  find<QPushButton>(emulatorSetup::AddEm)->click();
  AddEmulatorDialog* add = screen->addEmulatorDialog();
  findControl<QLineEdit>(*add, addEmulator::Addname)->setText(QStringLiteral("X"));
  findControl<QLineEdit>(*add, addEmulator::Addloc)->setText(QStringLiteral("/x"));
  findControl<QComboBox>(*add, addEmulator::AddFormBox)->setCurrentIndex(9);
  const std::string before = dir.read("vantor.ini");
  findControl<QPushButton>(*add, addEmulator::cancelButton)->click();
  EXPECT_EQ(dir.read("vantor.ini"), before);
  EXPECT_FALSE(add->isVisible());
}

TEST_F(EmulatorSetupWindowTest, OkKeepsTheDefaultChosenFromTheRegisteredList) {
  // The first set-up: "Empty" everywhere, and no SNES box ticked for it.
  ASSERT_TRUE(test::succeeded(emulators::registry::registerEmulator(ini, "Snes9x", "snes9x", "Super Nintendo")));
  open();
  EXPECT_FALSE(box(emulatorSetup::zsCheck)->isChecked());
  EXPECT_FALSE(box(emulatorSetup::s9xwCheck)->isChecked());
  auto* defaults = find<QComboBox>(emulatorSetup::SnesDefbox);
  defaults->setCurrentIndex(0);
  emit defaults->activated(0);
  ASSERT_EQ(value("Default", "Snes"), "snes9x");
  find<QPushButton>(emulatorSetup::Applybut)->click();
  EXPECT_EQ(value("Default", "Snes"), "snes9x");
}

TEST_F(EmulatorSetupWindowTest, EveryWayOfTogglingADefaultBoxWritesOnce) {
  ASSERT_TRUE(ini.WriteValues({{"NES Emulators", "Nesticle", "/opt/nesticle"},
                               {"NES Emulators", "NesTen", "/opt/nesten"},
                               {"N64 Emulators", "Corn", ""}}));
  open();
  // The keyboard's Space.
  QCheckBox* nest = box(emulatorSetup::Nestcheck);
  QTest::keyClick(nest, Qt::Key_Space);
  EXPECT_EQ(value("Default", "NES"), "/opt/nesticle");
  EXPECT_TRUE(nest->isChecked());
  EXPECT_FALSE(box(emulatorSetup::Ntencheck)->isChecked());
  // The accessibility interface's toggle.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box(emulatorSetup::Ntencheck));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->actionInterface(), nullptr);
  a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(box(emulatorSetup::Ntencheck)->isChecked());
  EXPECT_EQ(value("Default", "NES"), "/opt/nesten");
  EXPECT_FALSE(nest->isChecked());
  // A refused box says so once, whatever way it was toggled.
  QTest::keyClick(box(emulatorSetup::Corncheck), Qt::Key_Space);
  box(emulatorSetup::Corncheck)->click();
  EXPECT_EQ(prompter.messages(), (QStringList{QStringLiteral("Corn file not found"), QStringLiteral("Corn file not found")}));
  EXPECT_FALSE(box(emulatorSetup::Corncheck)->isChecked());
}

TEST_F(EmulatorSetupWindowTest, TabsAreAListBesideThePagesAndTheSnesBoxesHaveLabels) {
  open();
  auto* list = find<QListWidget>(emulatorSetup::SSTabList);
  ASSERT_EQ(list->count(), tabs()->count());
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text(), tabs()->tabText(i));
  EXPECT_TRUE(tabs()->tabBar()->isHidden());
  list->setCurrentRow(12);
  EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("Temp!"));
  tabs()->setCurrentIndex(1);
  EXPECT_EQ(list->currentRow(), 1);
  // Every tab caption is in sight in a small window.
  screen->resize(560, 380);
  screen->show();
  QCoreApplication::processEvents();
  for (int i = 0; i < list->count(); ++i)
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) << i;

  for (Name name : {emulatorSetup::Snesnamebox, emulatorSetup::Snesfndat, emulatorSetup::Snesargbox}) {
    QWidget* w = find<QWidget>(name);
    EXPECT_FALSE(w->accessibleName().isEmpty()) << name.data();
    bool labelled = false;
    for (QLabel* l : screen->findChildren<QLabel*>())
      if (l->buddy() == w) labelled = true;
    EXPECT_TRUE(labelled) << name.data();
  }
  EXPECT_EQ(find<QLineEdit>(emulatorSetup::Snesfndat)->accessibleName(), QStringLiteral("Emulator Location"));
}

TEST_F(EmulatorSetupWindowTest, RegisteredEmulatorCanBeEditedAndRemoved) {
  ASSERT_TRUE(
      test::succeeded(emulators::registry::registerEmulator(ini, "Snes9x", "/opt/snes9x", "Super Nintendo")));
  ASSERT_TRUE(test::succeeded(emulators::registry::registerEmulator(ini, "bsnes", "/opt/bsnes", "Super Nintendo")));
  open();
  auto* list = find<QComboBox>(emulatorSetup::SnesBox);
  list->setCurrentIndex(0);
  emit list->activated(0);
  find<QLineEdit>(emulatorSetup::Snesfndat)->setText(QStringLiteral("snes9x"));
  find<QLineEdit>(emulatorSetup::Snesargbox)->setText(QStringLiteral("{game"));
  find<QPushButton>(emulatorSetup::SaveEm)->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("The arguments have a \"{\" without its \"}\""));
  EXPECT_EQ(value("Snes9x", "Filename"), "/opt/snes9x");
  find<QLineEdit>(emulatorSetup::Snesargbox)->setText(QStringLiteral("-fullscreen {game}"));
  find<QPushButton>(emulatorSetup::SaveEm)->click();
  EXPECT_EQ(value("Snes9x", "Filename"), "snes9x");
  EXPECT_EQ(value("Snes9x", "Arguments"), "-fullscreen {game}");

  prompter.answers.enqueue(false);
  find<QPushButton>(emulatorSetup::RemoveEm)->click();
  EXPECT_EQ(value("Snes", "Total"), "2");
  prompter.answers.enqueue(true);
  find<QPushButton>(emulatorSetup::RemoveEm)->click();
  EXPECT_EQ(value("Snes", "Total"), "1");
  EXPECT_EQ(value("Snes", "1"), "bsnes");
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(find<QLineEdit>(emulatorSetup::Snesnamebox)->text(), QString());
}

TEST_F(EmulatorSetupWindowTest, ReadyRowTakesANewUserToARunnableDefault) {
  open();
  EXPECT_EQ(find<QLabel>(emulatorSetup::presetPath(Name("FceuxNes")))->text(), QStringLiteral("/usr/games/fceux"));
  EXPECT_EQ(find<QLineEdit>(emulatorSetup::presetArguments(Name("FceuxNes")))->text(), QStringLiteral("{game}"));
  EXPECT_EQ(find<QLabel>(emulatorSetup::presetPath(Name("MednafenNes")))->text(),
            QStringLiteral("Not installed (Debian package mednafen)"));
  EXPECT_FALSE(box(emulatorSetup::presetCheck(Name("FceuxNes")))->isChecked());
  box(emulatorSetup::presetCheck(Name("FceuxNes")))->click();
  EXPECT_EQ(value("Default", "NES"), "/usr/games/fceux");
  EXPECT_EQ(value("Default Arguments", "NES"), "{game}");
  for (Name b : {emulatorSetup::Nestcheck, emulatorSetup::Nest95check, emulatorSetup::Ntencheck})
    EXPECT_FALSE(box(b)->isChecked()) << b.data();
  // Not installed: refused, with the package to install.
  box(emulatorSetup::presetCheck(Name("MednafenNes")))->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("mednafen is not installed: install the Debian package mednafen"));
  EXPECT_FALSE(box(emulatorSetup::presetCheck(Name("MednafenNes")))->isChecked());
  EXPECT_EQ(value("Default", "NES"), "/usr/games/fceux");

  // A row's template is checked when it is saved.
  auto* args = find<QLineEdit>(emulatorSetup::rowArguments(emulatorSetup::Nestfndat));
  args->setText(QStringLiteral("--rom {gmae}"));
  emit args->editingFinished();
  EXPECT_EQ(prompter.messages().last(),
            QStringLiteral("The arguments use the unknown name {gmae}: use {game}, {name}, {file}, {folder} or {stem}"));
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "");
  args->setText(QStringLiteral("--rom {game}"));
  emit args->editingFinished();
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "--rom {game}");
  // Reopening shows the ticked ready row.
  open();
  EXPECT_TRUE(box(emulatorSetup::presetCheck(Name("FceuxNes")))->isChecked());
  EXPECT_FALSE(box(emulatorSetup::Nestcheck)->isChecked());
  EXPECT_EQ(find<QLineEdit>(emulatorSetup::rowArguments(emulatorSetup::Nestfndat))->text(),
            QStringLiteral("--rom {game}"));
}

TEST_F(EmulatorSetupWindowTest, AddformStoresAValidTemplateOnly) {
  open();
  find<QPushButton>(emulatorSetup::AddEm)->click();
  AddEmulatorDialog* add = screen->addEmulatorDialog();
  findControl<QLineEdit>(*add, addEmulator::Addname)->setText(QStringLiteral("MAME"));
  findControl<QLineEdit>(*add, addEmulator::Addloc)->setText(QStringLiteral("mame"));
  findControl<QComboBox>(*add, addEmulator::AddFormBox)->setCurrentIndex(6);  // "Arcade"
  findControl<QLineEdit>(*add, addEmulator::Addargs)->setText(QStringLiteral("{stem} -rompath {folder"));
  findControl<QPushButton>(*add, addEmulator::okButton)->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("The arguments have a \"{\" without its \"}\""));
  EXPECT_EQ(value("Arcade", "Total"), "");
  findControl<QLineEdit>(*add, addEmulator::Addargs)->setText(QStringLiteral("{stem} -rompath {folder}"));
  findControl<QPushButton>(*add, addEmulator::okButton)->click();
  EXPECT_EQ(value("MAME", "Arguments"), "{stem} -rompath {folder}");
}

// A screen reader hears the program a row has, through the label's
// accessible interface, and hears it change.
TEST_F(EmulatorSetupWindowTest, PathLabelsAreReadOutWithTheirPaths) {
  ASSERT_TRUE(ini.WriteValue("NES Emulators", "Nesticle", "/opt/nesticle/nesticle"));
  open();
  auto heard = [](QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(a, nullptr);
    return a ? a->text(QAccessible::Name) : QString();
  };
  EXPECT_EQ(heard(find<QLabel>(emulatorSetup::Nestfndat)), QStringLiteral("NESTICLE program: /opt/nesticle/nesticle"));
  EXPECT_EQ(heard(find<QLabel>(emulatorSetup::Ntenfndat)), QStringLiteral("NESTEN program: Empty"));
  prompter.files.enqueue(QStringLiteral("/usr/games/nesten"));
  find<QPushButton>(emulatorSetup::nestenBrowseButton)->click();
  EXPECT_EQ(heard(find<QLabel>(emulatorSetup::Ntenfndat)), QStringLiteral("NESTEN program: /usr/games/nesten"));
  EXPECT_EQ(heard(find<QLabel>(emulatorSetup::presetPath(Name("FceuxNes")))),
            QStringLiteral("FCEUX program: /usr/games/fceux"));
  EXPECT_EQ(heard(find<QLabel>(emulatorSetup::presetPath(Name("MednafenNes")))),
            QStringLiteral("MEDNAFEN program: Not installed (Debian package mednafen)"));
}

// RetroArch installed without the bsnes core: the row says the core is
// missing and which package brings it; the SNES ready rows are on "SNES".
TEST_F(EmulatorSetupWindowTest, SnesReadyRowsAreOnTheSnesPageAndAMissingCoreIsNamed) {
  finder.program = [](const std::string& program) -> std::optional<std::string> {
    if (program == "retroarch") return std::string("/usr/bin/retroarch");
    return std::nullopt;
  };
  open();
  QWidget* snesPage = nullptr;
  for (int i = 0; i < tabs()->count(); ++i)
    if (tabs()->tabText(i) == QStringLiteral("SNES")) snesPage = tabs()->widget(i);
  ASSERT_NE(snesPage, nullptr);
  for (const char* id : {"MednafenSnes", "RetroArchSnes"}) {
    EXPECT_TRUE(snesPage->isAncestorOf(find<QCheckBox>(emulatorSetup::presetCheck(Name(id))))) << id;
    EXPECT_TRUE(snesPage->isAncestorOf(find<QLabel>(emulatorSetup::presetPath(Name(id))))) << id;
  }
  EXPECT_EQ(find<QLabel>(emulatorSetup::presetPath(Name("RetroArchSnes")))->text(),
            QStringLiteral("Core missing (Debian package libretro-bsnes-mercury-balanced)"));
  box(emulatorSetup::presetCheck(Name("RetroArchSnes")))->click();
  EXPECT_EQ(prompter.messages().last(),
            QStringLiteral("The core bsnes_mercury_balanced_libretro.so that retroarch needs is missing: install the "
                           "Debian package libretro-bsnes-mercury-balanced"));
  EXPECT_FALSE(box(emulatorSetup::presetCheck(Name("RetroArchSnes")))->isChecked());
  EXPECT_EQ(value("Default", "Snes"), "Empty");
}

// OK with a refused template: told once, the window stays with what was
// typed, and the note under the box says what launching still uses.
TEST_F(EmulatorSetupWindowTest, ARefusedTemplateKeepsTheWindowOpenAndShowsWhatIsInUse) {
  ASSERT_TRUE(ini.WriteValue("NES Arguments", "Nesticle", "--rom {game}"));
  open();
  screen->show();
  auto* args = find<QLineEdit>(emulatorSetup::rowArguments(emulatorSetup::Nestfndat));
  auto* note = find<QLabel>(emulatorSetup::argumentsNote(args->objectName()));
  EXPECT_TRUE(note->isHidden());
  args->setText(QStringLiteral("--rom {gmae}"));
  emit args->editingFinished();  // the box loses the focus to OK
  find<QPushButton>(emulatorSetup::Applybut)->click();
  EXPECT_EQ(prompter.messages(),
            QStringList{QStringLiteral(
                "The arguments use the unknown name {gmae}: use {game}, {name}, {file}, {folder} or {stem}")});
  EXPECT_EQ(backToMain, 0);
  ASSERT_FALSE(screen.isNull());
  EXPECT_TRUE(screen->isVisible());
  EXPECT_EQ(args->text(), QStringLiteral("--rom {gmae}"));
  EXPECT_FALSE(note->isHidden());
  EXPECT_EQ(note->text(), QStringLiteral("Not saved. In use: --rom {game}"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(args)->text(QAccessible::Description), note->text());
  EXPECT_EQ(tabs()->tabText(tabs()->currentIndex()), QStringLiteral("NES"));
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "--rom {game}");
  // Mended: stored, the note goes, and OK leaves.
  args->setText(QStringLiteral("--rom {game} --fullscreen"));
  find<QPushButton>(emulatorSetup::Applybut)->click();
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "--rom {game} --fullscreen");
  EXPECT_TRUE(note->isHidden());
  EXPECT_EQ(backToMain, 1);
}

TEST_F(EmulatorSetupWindowTest, ApplySavesWhatIsTypedAndCancelLeavesWithoutIt) {
  open();
  screen->show();
  auto* fceux = find<QLineEdit>(emulatorSetup::presetArguments(Name("FceuxNes")));
  fceux->setText(QStringLiteral("-f {game}"));
  find<QPushButton>(emulatorSetup::applyButton)->click();
  EXPECT_EQ(value("NES Arguments", "FCEUX"), "-f {game}");
  EXPECT_EQ(backToMain, 0);
  // Apply with a refused one says why and keeps it in the box.
  fceux->setText(QStringLiteral("{game"));
  find<QPushButton>(emulatorSetup::applyButton)->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("The arguments have a \"{\" without its \"}\""));
  EXPECT_EQ(fceux->text(), QStringLiteral("{game"));
  EXPECT_EQ(value("NES Arguments", "FCEUX"), "-f {game}");
  // Cancel: what is typed is not saved, even as the box loses the focus,
  // and the window goes back to the main window.
  // The window says when changes are saved.
  EXPECT_TRUE(find<QLabel>(emulatorSetup::savingNote)->text().contains(QStringLiteral("saved as it is made")));
  auto* nest = find<QLineEdit>(emulatorSetup::rowArguments(emulatorSetup::Nestfndat));
  nest->setText(QStringLiteral("--typed {game}"));
  const int told = prompter.messages().size();
  find<QPushButton>(emulatorSetup::cancelButton)->click();
  emit nest->editingFinished();
  EXPECT_EQ(backToMain, 1);
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "");
  EXPECT_EQ(prompter.messages().size(), told);
}

// The emulator rows are named by the catalogue; the names tests and drivers
// use for them must be the catalogue's, row by row.
TEST(EmulatorSetupNames, TheRowNamesAreTheCatalogues) {
  namespace es = emulatorSetup;
  const Name rows[][3] = {
      {es::zsfndat, es::zsnesBrowseButton, es::zsCheck},
      {es::s9xfndat, es::snes9xBrowseButton, es::s9xCheck},
      {es::s9xwfndat, es::snes9xWinBrowseButton, es::s9xwCheck},
      {es::Nestfndat, es::nesticleBrowseButton, es::Nestcheck},
      {es::Nest95fndat, es::nesticle95BrowseButton, es::Nest95check},
      {es::Ntenfndat, es::nestenBrowseButton, es::Ntencheck},
      {es::Hlefndat, es::ultraHleBrowseButton, es::Hlecheck},
      {es::Cornfndat, es::cornBrowseButton, es::Corncheck},
      {es::nemu64fndat, es::nemu64BrowseButton, es::nemu64check},
      {es::Trwfndat, es::trwinBrowseButton, es::Trwcheck},
      {es::Dboyfndat, es::dboyBrowseButton, es::Dboycheck},
      {es::Gb98fndat, es::gameboy98BrowseButton, es::Gb98check},
      {es::Smyfndat, es::smygbBrowseButton, es::Smycheck},
      {es::Vboyfndat, es::visualBoyBrowseButton, es::Vboycheck},
      {es::Gensfndat, es::gensBrowseButton, es::GensCheck},
      {es::Dgenfndat, es::dgenBrowseButton, es::DgenCheck},
      {es::Genecfndat, es::genecystBrowseButton, es::GenecCheck},
      {es::Kgenfndat, es::kgenBrowseButton, es::KgenCheck},
  };
  const auto& catalogue = emulators::setupRows();
  ASSERT_EQ(catalogue.size(), std::size(rows));
  for (size_t i = 0; i < catalogue.size(); ++i) {
    SCOPED_TRACE(catalogue[i].caption);
    EXPECT_EQ(rows[i][0], Name(catalogue[i].pathLabel));
    EXPECT_EQ(rows[i][1], Name(catalogue[i].browseButton));
    EXPECT_EQ(rows[i][2], Name(catalogue[i].checkBox));
  }
  const Name finds[] = {es::Mamefind,   es::Mame32Find, es::Callusfind, es::Callus95Find,
                        es::Nebulafind, es::RaineFind,  es::Raine32find};
  const auto& arcade = emulators::arcadeEmulators();
  ASSERT_EQ(arcade.size(), std::size(finds));
  for (size_t i = 0; i < arcade.size(); ++i) EXPECT_EQ(finds[i], Name(arcade[i].findButton)) << i;
}

}  // namespace
}  // namespace vantor
