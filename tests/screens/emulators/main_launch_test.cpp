#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "EmulatorSetupWindow.h"
#include "OptionsDialog.h"
#include "shared/ControlNames.h"
#include "emulator_screen_fixture.h"
#include "main/MainWindow.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"

namespace vantor {

using namespace vantor::controls;

namespace {

class MainLaunchTest : public test::EmulatorScreenTest {
 protected:
  MainLaunchTest() {
    ini.WriteValues({{"Default", "Snes", "/opt/emus/snes9x"}, {"ARCADE Emulators", "Callus", "/opt/callus/callus"}});
    dir.write("vtrgames.ini",
              "[main]\r\nLG no=1\r\n1=Final Fight\r\n[Final Fight]\r\nGamename=Final Fight\r\nFormat=Arcade\r\n"
              "Arcade Type=Callus\r\nFilename=/roms/ffight.zip\r\n");
    window = std::make_unique<MainWindow>(ctx, nullptr, MainWindow::Startup::Hold);
    probe(*window).seams().quit = [] {};
    // What Run Game may offer: nothing is installed, unless a test says so.
    probe(*window).seams().programFinder = {[](const std::string&) -> std::optional<std::string> { return {}; },
                                            [](const std::string&) -> std::optional<std::string> { return {}; }};
  }
  void game(const std::string& name, const std::string& format, const std::string& file) {
    state(*window).Gname = name;
    state(*window).Gformat = format;
    state(*window).Runfile = file;
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(MainLaunchTest, RunGameStartsTheEmulatorWithTheGameAsOneArgument) {
  game("Mario", "SNES", "/home/me/My Roms/Super Mario World (E).smc");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  ASSERT_EQ(starter.started.size(), 1);
  EXPECT_EQ(starter.started[0].program, QStringLiteral("/opt/emus/snes9x"));
  EXPECT_EQ(starter.started[0].arguments, QStringList{QStringLiteral("/home/me/My Roms/Super Mario World (E).smc")});
  EXPECT_EQ(starter.started[0].workingDirectory, QStringLiteral("/opt/emus"));
  EXPECT_EQ(probe(*window).commandLine(), "/opt/emus/snes9x /home/me/My Roms/Super Mario World (E).smc");
  EXPECT_TRUE(findControl<QFrame>(*window, mainWindow::Messpan)->isHidden());

  // An arcade game's type comes from its section of the games file.
  game("Final Fight", "Arcade", "/roms/ffight.zip");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  ASSERT_EQ(starter.started.size(), 2);
  EXPECT_EQ(starter.started[1].arguments, QStringList{QStringLiteral("ffight")});
}

TEST_F(MainLaunchTest, MessagesGoToTheErrorPanel) {
  game("Sonic", "Megadrive / Genesis", "/roms/sonic.bin");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_TRUE(starter.started.isEmpty());
  EXPECT_FALSE(findControl<QFrame>(*window, mainWindow::Messpan)->isHidden());
  EXPECT_EQ(findControl<QLabel>(*window, mainWindow::Messlab)->text(),
            QStringLiteral("No Megadrive / Genesis Emulator has been set up"));
  findControl<QPushButton>(*window, mainWindow::Messbut)->click();

  game("Mario", "snes", "/roms/mario.smc");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_EQ(findControl<QLabel>(*window, mainWindow::Messlab)->text(),
            QStringLiteral("Emulation type not supported or not set up"));
  EXPECT_TRUE(prompter.shown.isEmpty());
}

// No emulator for NES, but FCEUX and RetroArch with its Nestopia core are
// installed: Run Game offers them in turn; Yes makes one the default and
// runs the game.
TEST_F(MainLaunchTest, RunGameOffersTheInstalledReadyEmulatorsOfASystemWithoutOne) {
  probe(*window).seams().programFinder = {
      [](const std::string& program) -> std::optional<std::string> {
        if (program == "fceux") return std::string("/usr/games/fceux");
        if (program == "retroarch") return std::string("/usr/bin/retroarch");
        return {};
      },
      [](const std::string& core) -> std::optional<std::string> {
        if (core == "nestopia_libretro.so") return "/usr/lib/x86_64-linux-gnu/libretro/" + core;
        return {};
      }};
  game("Zelda", "NES", "/roms/zelda.nes");
  // Both declined: the usual message, nothing stored or started.
  const std::string before = dir.read("vantor.ini");
  prompter.answers.enqueue(false);
  prompter.answers.enqueue(false);
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_EQ(prompter.shown.size(), 2);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Use FCEUX for NES?"));
  EXPECT_EQ(prompter.shown[1].text, QStringLiteral("Use RetroArch (Nestopia) for NES?"));
  EXPECT_TRUE(starter.started.isEmpty());
  EXPECT_EQ(findControl<QLabel>(*window, mainWindow::Messlab)->text(),
            QStringLiteral("No Emulator has been set up for this system"));
  EXPECT_EQ(dir.read("vantor.ini"), before);
  findControl<QPushButton>(*window, mainWindow::Messbut)->click();

  // The second taken: it is the default now, and the game runs in it.
  prompter.shown.clear();
  prompter.answers.enqueue(false);
  prompter.answers.enqueue(true);
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_EQ(value("Default", "NES"), "/usr/bin/retroarch");
  ASSERT_EQ(starter.started.size(), 1);
  EXPECT_EQ(starter.started[0].program, QStringLiteral("/usr/bin/retroarch"));
  EXPECT_EQ(starter.started[0].arguments,
            (QStringList{QStringLiteral("-L"), QStringLiteral("/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so"),
                         QStringLiteral("/roms/zelda.nes")}));
  // Set up now: the next run asks nothing.
  prompter.shown.clear();
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
  EXPECT_EQ(starter.started.size(), 2);

  // A system with an emulator set up, or with none installed, is not asked about.
  game("Sonic", "Megadrive / Genesis", "/roms/sonic.bin");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(MainLaunchTest, FailedStartNamesTheProgram) {
  starter.succeed = false;
  starter.failure = QStringLiteral("The program \"/opt/emus/snes9x\" does not exist.");
  game("Mario", "SNES", "/roms/mario.smc");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  EXPECT_FALSE(findControl<QFrame>(*window, mainWindow::Messpan)->isHidden());
  EXPECT_TRUE(findControl<QLabel>(*window, mainWindow::Messlab)
                  ->text()
                  .startsWith(QStringLiteral("Could not start \"/opt/emus/snes9x\"")))
      << findControl<QLabel>(*window, mainWindow::Messlab)->text().toStdString();
}

TEST_F(MainLaunchTest, CommandNamesAreLookedUpOnThePathAndTemplatesApply) {
  const std::string bin = dir.path() + "/bin";
  std::filesystem::create_directories(bin);
  std::ofstream(bin + "/vantor-test-snes") << "#!/bin/sh\n";
  std::filesystem::permissions(bin + "/vantor-test-snes", std::filesystem::perms::owner_all);
  const char* saved = std::getenv("PATH");
  const std::string savedPath = saved ? saved : "";
  ::setenv("PATH", bin.c_str(), 1);
  ASSERT_TRUE(ini.WriteValues({{"Default", "Snes", "vantor-test-snes"},
                               {"Default Arguments", "Snes", "-L /cores/snes.so {game}"},
                               {"Default", "GB", "vantor-test-missing"}}));
  game("Mario", "SNES", "/roms/Mario World.smc");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  ASSERT_EQ(starter.started.size(), 1);
  EXPECT_EQ(starter.started[0].program, qs(bin + "/vantor-test-snes"));
  EXPECT_EQ(starter.started[0].workingDirectory, qs(bin));
  EXPECT_EQ(starter.started[0].arguments,
            (QStringList{QStringLiteral("-L"), QStringLiteral("/cores/snes.so"), QStringLiteral("/roms/Mario World.smc")}));
  EXPECT_EQ(probe(*window).commandLine(), "vantor-test-snes -L /cores/snes.so /roms/Mario World.smc");

  // Not on the PATH: named once, with the reason; nothing is started.
  game("Tetris", "Gameboy", "/roms/tetris.gb");
  findControl<QPushButton>(*window, mainWindow::runbut)->click();
  ::setenv("PATH", savedPath.c_str(), 1);
  EXPECT_EQ(starter.started.size(), 1);
  EXPECT_EQ(findControl<QLabel>(*window, mainWindow::Messlab)->text(),
            QStringLiteral("Could not start \"vantor-test-missing\": no program of that name was found on the PATH"));
}

TEST_F(MainLaunchTest, EmulatorsButtonHidesTheWindowAndOkBringsItBack) {
  ini.WriteValue("Options", "Screen", "0");
  window->show();
  findControl<QPushButton>(*window, mainWindow::embut)->click();
  EXPECT_FALSE(window->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{findControl<QPushButton>(*window, mainWindow::runbut),
                                                    findControl<QPushButton>(*window, mainWindow::walkbut),
                                                    findControl<QPushButton>(*window, mainWindow::mapbut),
                                                    findControl<QPushButton>(*window, mainWindow::Sortbut),
                                                    findControl<QPushButton>(*window, mainWindow::setupbut),
                                                    findControl<QPushButton>(*window, mainWindow::embut),
                                                    findControl<QPushButton>(*window, mainWindow::nextbut),
                                                    findControl<QPushButton>(*window, mainWindow::Lastbut),
                                                    findControl<QComboBox>(*window, mainWindow::gamebox)})
    EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
  auto* setup = qobject_cast<EmulatorSetupWindow*>(probe(*window).setupScreen().data());
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->isVisible());
  EXPECT_FALSE(setup->isMaximized());

  findControl<QPushButton>(*setup, emulatorSetup::Applybut)->click();
  EXPECT_TRUE(window->isVisible());
  for (QWidget* w : std::initializer_list<QWidget*>{findControl<QPushButton>(*window, mainWindow::runbut),
                                                    findControl<QPushButton>(*window, mainWindow::embut),
                                                    findControl<QComboBox>(*window, mainWindow::gamebox)})
    EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
}

TEST_F(MainLaunchTest, EmulatorsOpenMaximisedInFullScreenMode) {
  ini.WriteValue("Options", "Screen", "1");
  findControl<QPushButton>(*window, mainWindow::embut)->click();
  auto* setup = qobject_cast<EmulatorSetupWindow*>(probe(*window).setupScreen().data());
  ASSERT_NE(setup, nullptr);
  EXPECT_TRUE(setup->windowState() & Qt::WindowMaximized);
}

TEST_F(MainLaunchTest, RestoredSettingsFileOpensTheSetupScreenOverTheWindow) {
  window->show();
  probe(*window).Showemusetup();
  EXPECT_TRUE(window->isVisible());
  ASSERT_TRUE(probe(*window).setupScreen());
  EXPECT_TRUE(probe(*window).setupScreen()->isVisible());
  QWidget* first = probe(*window).setupScreen();
  probe(*window).Showemusetup();  // already open: only brought forward
  EXPECT_EQ(probe(*window).setupScreen().data(), first);
}

TEST_F(MainLaunchTest, OptionsFromTheSetupScreenOpenOverItInTheScreenMode) {
  ini.WriteValue("Options", "Screen", "1");
  findControl<QPushButton>(*window, mainWindow::embut)->click();
  auto* setup = qobject_cast<EmulatorSetupWindow*>(probe(*window).setupScreen().data());
  ASSERT_NE(setup, nullptr);
  findControl<QPushButton>(*setup, emulatorSetup::Opbut)->click();
  OptionsDialog* options = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = qobject_cast<OptionsDialog*>(w)) options = o;
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->windowState() & Qt::WindowMaximized);
  EXPECT_TRUE(setup->isVisible());  // the set-up screen stays open behind it
  delete options;
}

TEST_F(MainLaunchTest, OtherScreenModesLeaveTheWindowStateAsItIs) {
  ini.WriteValue("Options", "Screen", "1");
  findControl<QPushButton>(*window, mainWindow::embut)->click();
  auto* setup = qobject_cast<EmulatorSetupWindow*>(probe(*window).setupScreen().data());
  ASSERT_NE(setup, nullptr);
  ASSERT_TRUE(setup->windowState() & Qt::WindowMaximized);

  // -1 is a number, but neither 0 nor 1: the open set-up screen keeps its state.
  ini.WriteValue("Options", "Screen", "-1");
  findControl<QPushButton>(*window, mainWindow::embut)->click();
  EXPECT_TRUE(setup->windowState() & Qt::WindowMaximized);

  // Options read the setting as they open: "1" again, maximised.
  ini.WriteValue("Options", "Screen", "1");
  findControl<QPushButton>(*setup, emulatorSetup::Opbut)->click();
  OptionsDialog* options = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* o = qobject_cast<OptionsDialog*>(w)) options = o;
  ASSERT_NE(options, nullptr);
  EXPECT_TRUE(options->windowState() & Qt::WindowMaximized);
  delete options;
}

}  // namespace
}  // namespace vantor
