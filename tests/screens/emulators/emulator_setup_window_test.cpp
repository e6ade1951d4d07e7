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
#include "emulator_screen_fixture.h"
#include "EmulatorScanWindow.h"
#include "EmulatorSetupWindow.h"
#include "emulators/Registration.h"
#include "support/Succeeded.h"

namespace vantor {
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
  T* find(const char* name) {
    T* w = screen->findChild<T*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  QCheckBox* box(const char* name) { return find<QCheckBox>(name); }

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

  QStringList tabs;
  for (int i = 0; i < screen->SSTab1->count(); ++i) tabs << screen->SSTab1->tabText(i);
  EXPECT_EQ(tabs.join(QLatin1Char('|')),
            QStringLiteral("SNES|NES|N64|Gameboy|Master System|Megadrive|Arcade|Amiga|Neo Geo Pocket|C64|PC Engine|"
                           "Scan|Temp!|PC"));
  EXPECT_EQ(screen->SSTab1->currentIndex(), 0);

  EXPECT_EQ(find<QLabel>("Dboyfndat")->text(), QStringLiteral("/opt/dboy"));
  EXPECT_TRUE(box("Dboycheck")->isChecked());
  for (const char* other : {"Smycheck", "Gb98check", "Vboycheck", "Hlecheck", "Corncheck", "Trwcheck"})
    EXPECT_FALSE(box(other)->isChecked()) << other;
  // Everything else holds "Empty" on both sides.
  EXPECT_TRUE(box("GensCheck")->isChecked());
  EXPECT_EQ(find<QLabel>("Gensfndat")->text(), QStringLiteral("Empty"));
  EXPECT_EQ(find<QComboBox>("SnesFormBox")->count(), 9);
  EXPECT_EQ(find<QComboBox>("SnesFormBox")->currentText(), QStringLiteral("Format"));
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
  find<QPushButton>("Command4")->click();
  ASSERT_EQ(prompter.shown.size(), 1);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Please select the UltraHLE EXE"));
  EXPECT_EQ(prompter.shown[0].filter,
            QStringLiteral("All Files (*);;UltraHLE EXE File (*.exe);;Batch (*.bat)"));
  EXPECT_EQ(find<QLabel>("Hlefndat")->text(), QStringLiteral("/opt/uhle"));
  EXPECT_EQ(value("N64 Emulators", "UltraHLE"), "/opt/uhle");

  prompter.files.enqueue(QStringLiteral("/home/me/emus/Genecyst 2/gen"));
  find<QPushButton>("Command20")->click();
  EXPECT_EQ(find<QLabel>("Genecfndat")->text(), QStringLiteral("/home/me/emus/Genecyst 2/gen"));
  box("GenecCheck")->click();
  EXPECT_EQ(value("Default", "MD"), "/home/me/emus/Genecyst 2/gen");
  // Opening again shows it as the ticked default.
  open();
  EXPECT_EQ(find<QLabel>("Genecfndat")->text(), QStringLiteral("/home/me/emus/Genecyst 2/gen"));
  EXPECT_TRUE(box("GenecCheck")->isChecked());
  EXPECT_FALSE(box("GensCheck")->isChecked());
}

TEST_F(EmulatorSetupWindowTest, CheckBoxEdgeCases) {
  ASSERT_TRUE(ini.WriteValue("N64 Emulators", "TRwin", "/opt/trwin"));
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/trwin"));
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Visual Boy", "/opt/vba"));
  ASSERT_TRUE(ini.WriteValue("Default", "GB", "/opt/vba"));
  ASSERT_TRUE(ini.WriteValue("GB Emulators", "Dboy", ""));  // an empty entry reads as missing
  open();
  ASSERT_TRUE(box("Trwcheck")->isChecked());
  ASSERT_TRUE(box("Vboycheck")->isChecked());

  // Corn has no path: its message, its box cleared, the others as they were.
  box("Corncheck")->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Corn file not found"));
  EXPECT_EQ(prompter.shown.last().title, QStringLiteral("Error"));
  EXPECT_FALSE(box("Corncheck")->isChecked());
  EXPECT_TRUE(box("Trwcheck")->isChecked());
  EXPECT_EQ(value("Default", "N64"), "/opt/trwin");

  // Dboy has no path: every Gameboy box ends cleared.
  box("Dboycheck")->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("DBoy file not found"));
  for (const char* b : {"Dboycheck", "Smycheck", "Gb98check", "Vboycheck"}) EXPECT_FALSE(box(b)->isChecked()) << b;
  EXPECT_EQ(value("Default", "GB"), "/opt/vba");

  // UltraHLE's key is missing from the default file (it writes "UtraHLE").
  box("Hlecheck")->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("UltraHLE file not found"));

  // A stored "Empty" passes and becomes the default.
  ASSERT_TRUE(ini.WriteValue("Default", "MD", "/opt/gens"));
  box("KgenCheck")->click();
  EXPECT_EQ(value("Default", "MD"), "Empty");
  EXPECT_FALSE(box("GensCheck")->isChecked());

  // Clicking a ticked box clears it and still stores its path.
  ASSERT_TRUE(ini.WriteValue("Default", "N64", "/opt/elsewhere"));
  box("Trwcheck")->click();
  EXPECT_FALSE(box("Trwcheck")->isChecked());
  EXPECT_EQ(value("Default", "N64"), "/opt/trwin");
}

TEST_F(EmulatorSetupWindowTest, ArcadeButtonTogglesTheFindButtons) {
  open();
  const char* finds[] = {"Mamefind", "Mame32Find", "Callusfind", "Callus95Find", "RaineFind", "Raine32find",
                         "Nebulafind"};
  for (const char* f : finds) EXPECT_TRUE(find<QPushButton>(f)->isHidden()) << f;
  find<QPushButton>("SSCommand2")->click();
  for (const char* f : finds) EXPECT_FALSE(find<QPushButton>(f)->isHidden()) << f;
  find<QPushButton>("SSCommand2")->click();
  for (const char* f : finds) EXPECT_TRUE(find<QPushButton>(f)->isHidden()) << f;
  EXPECT_TRUE(find<QPushButton>("ZsnesFind")->isHidden());
}

TEST_F(EmulatorSetupWindowTest, OkStoresTheWindowsSnesDefaultAndGoesBack) {
  ASSERT_TRUE(ini.WriteValues({{"SNES Emulators", "Zsnes", "/opt/zsnes"},
                               {"SNES Emulators", "Snes9xw", "/opt/snes9x"},
                               {"Default", "Snes", "/opt/zsnes"}}));
  open();
  ASSERT_TRUE(box("zsCheck")->isChecked());
  {
    const QSignalBlocker asLeftByAnOldFile(box("s9xwCheck"));
    box("s9xwCheck")->setChecked(true);  // both ticked, as an old file can leave them
  }
  find<QPushButton>("Applybut")->click();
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
  find<QPushButton>("Opbut")->click();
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
  auto* list = find<QComboBox>("SnesBox");
  auto* defaults = find<QComboBox>("SnesDefbox");
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(defaults->currentText(), QStringLiteral("bsnes"));

  list->setCurrentIndex(0);
  emit list->activated(0);
  EXPECT_EQ(find<QLabel>("EmnameLab")->text(), QStringLiteral("Snes9x GTK"));
  EXPECT_EQ(find<QLineEdit>("Snesnamebox")->text(), QStringLiteral("Snes9x GTK"));
  EXPECT_EQ(find<QLineEdit>("Snesfndat")->text(), QStringLiteral("/opt/snes9x-gtk"));
  EXPECT_EQ(find<QComboBox>("SnesFormBox")->currentText(), QStringLiteral("Snes"));

  defaults->setCurrentIndex(0);
  emit defaults->activated(0);
  EXPECT_EQ(value("Default", "Snes"), "/opt/snes9x-gtk");
}

TEST_F(EmulatorSetupWindowTest, AddformRegistersAndRefreshesTheLists) {
  ASSERT_TRUE(ini.WriteValue("Options", "EmDir", "/home/me/emus"));
  open();
  find<QPushButton>("AddEm")->click();
  QPointer<AddEmulatorDialog> add = screen->addform();
  ASSERT_TRUE(add);
  EXPECT_EQ(add->windowTitle(), QStringLiteral("Add An Emulator"));
  EXPECT_EQ(add->AddFormBox->count(), 11);
  EXPECT_EQ(add->AddFormBox->currentText(), QStringLiteral("Select Format"));

  // Only the first failing check is reported.
  add->SSCommand1->click();
  EXPECT_EQ(prompter.messages(), QStringList{QStringLiteral("Error: You have to type in a name")});
  add->Addname->setText(QStringLiteral("Snes9x GTK"));
  add->Addloc->setText(QStringLiteral("typed"));
  add->SSCommand1->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("Error: You have to specify a format"));

  // Browse: a cancelled dialog keeps what was typed, a choice replaces it.
  add->Command1->click();
  EXPECT_EQ(prompter.shown.last().text, QStringLiteral("Please select the Emualtor executable"));
  EXPECT_EQ(prompter.shown.last().title, QStringLiteral("/home/me/emus"));
  EXPECT_EQ(add->Addloc->text(), QStringLiteral("typed"));
  prompter.files.enqueue(QStringLiteral("/usr/games/snes9x-gtk"));
  add->Command1->click();
  EXPECT_EQ(add->Addloc->text(), QStringLiteral("/usr/games/snes9x-gtk"));

  // A name that is a section already is refused; nothing is written.
  add->AddFormBox->setCurrentIndex(0);  // "Super Nintendo"
  add->Addname->setText(QStringLiteral("options"));
  const std::string before = dir.read("vantor.ini");
  add->SSCommand1->click();
  EXPECT_EQ(prompter.messages().last().toStdString(), emulators::registry::kNameTaken);
  EXPECT_EQ(dir.read("vantor.ini"), before);

  add->Addname->setText(QStringLiteral("Snes9x GTK"));
  add->SSCommand1->click();
  EXPECT_EQ(value("Snes", "Total"), "1");
  EXPECT_EQ(value("Snes9x GTK", "Filename"), "/usr/games/snes9x-gtk");
  EXPECT_EQ(find<QComboBox>("SnesBox")->count(), 1);
  EXPECT_EQ(find<QComboBox>("SnesDefbox")->itemText(0), QStringLiteral("Snes9x GTK"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(add.isNull());
  EXPECT_EQ(backToMain, 0);
}

TEST_F(EmulatorSetupWindowTest, AddformCancelWritesNothing) {
  open();
  find<QPushButton>("AddEm")->click();
  AddEmulatorDialog* add = screen->addform();
  add->Addname->setText(QStringLiteral("X"));
  add->Addloc->setText(QStringLiteral("/x"));
  add->AddFormBox->setCurrentIndex(9);
  const std::string before = dir.read("vantor.ini");
  add->SSCommand2->click();
  EXPECT_EQ(dir.read("vantor.ini"), before);
  EXPECT_FALSE(add->isVisible());
}

TEST_F(EmulatorSetupWindowTest, OkKeepsTheDefaultChosenFromTheRegisteredList) {
  // The first set-up: a fresh file ticks every SNES box ("Empty" everywhere).
  ASSERT_TRUE(test::succeeded(emulators::registry::registerEmulator(ini, "Snes9x", "snes9x", "Super Nintendo")));
  open();
  ASSERT_TRUE(box("zsCheck")->isChecked());
  ASSERT_TRUE(box("s9xwCheck")->isChecked());
  auto* defaults = find<QComboBox>("SnesDefbox");
  defaults->setCurrentIndex(0);
  emit defaults->activated(0);
  ASSERT_EQ(value("Default", "Snes"), "snes9x");
  find<QPushButton>("Applybut")->click();
  EXPECT_EQ(value("Default", "Snes"), "snes9x");
}

TEST_F(EmulatorSetupWindowTest, EveryWayOfTogglingADefaultBoxWritesOnce) {
  ASSERT_TRUE(ini.WriteValues({{"NES Emulators", "Nesticle", "/opt/nesticle"},
                               {"NES Emulators", "NesTen", "/opt/nesten"},
                               {"N64 Emulators", "Corn", ""}}));
  open();
  // The keyboard's Space.
  QCheckBox* nest = box("Nestcheck");
  QTest::keyClick(nest, Qt::Key_Space);
  EXPECT_EQ(value("Default", "NES"), "/opt/nesticle");
  EXPECT_TRUE(nest->isChecked());
  EXPECT_FALSE(box("Ntencheck")->isChecked());
  // The accessibility interface's toggle.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box("Ntencheck"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->actionInterface(), nullptr);
  a->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(box("Ntencheck")->isChecked());
  EXPECT_EQ(value("Default", "NES"), "/opt/nesten");
  EXPECT_FALSE(nest->isChecked());
  // A refused box says so once, whatever way it was toggled.
  QTest::keyClick(box("Corncheck"), Qt::Key_Space);
  box("Corncheck")->click();
  EXPECT_EQ(prompter.messages(), (QStringList{QStringLiteral("Corn file not found"), QStringLiteral("Corn file not found")}));
  EXPECT_FALSE(box("Corncheck")->isChecked());
}

TEST_F(EmulatorSetupWindowTest, TabsAreAListBesideThePagesAndTheSnesBoxesHaveLabels) {
  open();
  auto* list = find<QListWidget>("SSTabList");
  ASSERT_EQ(list->count(), screen->SSTab1->count());
  for (int i = 0; i < list->count(); ++i) EXPECT_EQ(list->item(i)->text(), screen->SSTab1->tabText(i));
  EXPECT_TRUE(screen->SSTab1->tabBar()->isHidden());
  list->setCurrentRow(12);
  EXPECT_EQ(screen->SSTab1->tabText(screen->SSTab1->currentIndex()), QStringLiteral("Temp!"));
  screen->SSTab1->setCurrentIndex(1);
  EXPECT_EQ(list->currentRow(), 1);
  // Every tab caption is in sight in a small window.
  screen->resize(560, 380);
  screen->show();
  QCoreApplication::processEvents();
  for (int i = 0; i < list->count(); ++i)
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) << i;

  for (const char* name : {"Snesnamebox", "Snesfndat", "Snesargbox"}) {
    QWidget* w = find<QWidget>(name);
    EXPECT_FALSE(w->accessibleName().isEmpty()) << name;
    bool labelled = false;
    for (QLabel* l : screen->findChildren<QLabel*>())
      if (l->buddy() == w) labelled = true;
    EXPECT_TRUE(labelled) << name;
  }
  EXPECT_EQ(find<QLineEdit>("Snesfndat")->accessibleName(), QStringLiteral("Emulator Location"));
}

TEST_F(EmulatorSetupWindowTest, RegisteredEmulatorCanBeEditedAndRemoved) {
  ASSERT_TRUE(
      test::succeeded(emulators::registry::registerEmulator(ini, "Snes9x", "/opt/snes9x", "Super Nintendo")));
  ASSERT_TRUE(test::succeeded(emulators::registry::registerEmulator(ini, "bsnes", "/opt/bsnes", "Super Nintendo")));
  open();
  auto* list = find<QComboBox>("SnesBox");
  list->setCurrentIndex(0);
  emit list->activated(0);
  find<QLineEdit>("Snesfndat")->setText(QStringLiteral("snes9x"));
  find<QLineEdit>("Snesargbox")->setText(QStringLiteral("{game"));
  find<QPushButton>("SaveEm")->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("The arguments have a \"{\" without its \"}\""));
  EXPECT_EQ(value("Snes9x", "Filename"), "/opt/snes9x");
  find<QLineEdit>("Snesargbox")->setText(QStringLiteral("-fullscreen {game}"));
  find<QPushButton>("SaveEm")->click();
  EXPECT_EQ(value("Snes9x", "Filename"), "snes9x");
  EXPECT_EQ(value("Snes9x", "Arguments"), "-fullscreen {game}");

  prompter.answers.enqueue(false);
  find<QPushButton>("RemoveEm")->click();
  EXPECT_EQ(value("Snes", "Total"), "2");
  prompter.answers.enqueue(true);
  find<QPushButton>("RemoveEm")->click();
  EXPECT_EQ(value("Snes", "Total"), "1");
  EXPECT_EQ(value("Snes", "1"), "bsnes");
  EXPECT_EQ(list->count(), 1);
  EXPECT_EQ(find<QLineEdit>("Snesnamebox")->text(), QString());
}

TEST_F(EmulatorSetupWindowTest, ReadyRowTakesANewUserToARunnableDefault) {
  open();
  EXPECT_EQ(find<QLabel>("FceuxNesfndat")->text(), QStringLiteral("/usr/games/fceux"));
  EXPECT_EQ(find<QLineEdit>("FceuxNesargs")->text(), QStringLiteral("{game}"));
  EXPECT_EQ(find<QLabel>("MednafenNesfndat")->text(), QStringLiteral("Not installed (Debian package mednafen)"));
  EXPECT_FALSE(box("FceuxNescheck")->isChecked());
  box("FceuxNescheck")->click();
  EXPECT_EQ(value("Default", "NES"), "/usr/games/fceux");
  EXPECT_EQ(value("Default Arguments", "NES"), "{game}");
  for (const char* b : {"Nestcheck", "Nest95check", "Ntencheck"}) EXPECT_FALSE(box(b)->isChecked()) << b;
  // Not installed: refused, with the package to install.
  box("MednafenNescheck")->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("mednafen is not installed: install the Debian package mednafen"));
  EXPECT_FALSE(box("MednafenNescheck")->isChecked());
  EXPECT_EQ(value("Default", "NES"), "/usr/games/fceux");

  // A row's template is checked when it is saved.
  auto* args = find<QLineEdit>("Nestargs");
  args->setText(QStringLiteral("--rom {gmae}"));
  emit args->editingFinished();
  EXPECT_EQ(prompter.messages().last(),
            QStringLiteral("The arguments use the unknown name {gmae}: use {game}, {name}, {folder} or {stem}"));
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "");
  args->setText(QStringLiteral("--rom {game}"));
  emit args->editingFinished();
  EXPECT_EQ(value("NES Arguments", "Nesticle"), "--rom {game}");
  // Reopening shows the ticked ready row.
  open();
  EXPECT_TRUE(box("FceuxNescheck")->isChecked());
  EXPECT_FALSE(box("Nestcheck")->isChecked());
  EXPECT_EQ(find<QLineEdit>("Nestargs")->text(), QStringLiteral("--rom {game}"));
}

TEST_F(EmulatorSetupWindowTest, AddformStoresAValidTemplateOnly) {
  open();
  find<QPushButton>("AddEm")->click();
  AddEmulatorDialog* add = screen->addform();
  add->Addname->setText(QStringLiteral("MAME"));
  add->Addloc->setText(QStringLiteral("mame"));
  add->AddFormBox->setCurrentIndex(6);  // "Arcade"
  add->Addargs->setText(QStringLiteral("{stem} -rompath {folder"));
  add->SSCommand1->click();
  EXPECT_EQ(prompter.messages().last(), QStringLiteral("The arguments have a \"{\" without its \"}\""));
  EXPECT_EQ(value("Arcade", "Total"), "");
  add->Addargs->setText(QStringLiteral("{stem} -rompath {folder}"));
  add->SSCommand1->click();
  EXPECT_EQ(value("MAME", "Arguments"), "{stem} -rompath {folder}");
}

}  // namespace
}  // namespace vantor
