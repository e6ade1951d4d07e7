#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "shared/ControlNames.h"
#include "shared/ProcessStarter.h"
#include "shared/ScreenContext.h"
#include "emulator_screen_fixture.h"
#include "emulators/Catalogue.h"
#include "emulators/Setup.h"
#include "launch/Dispatch.h"
#include "main/MainWindow.h"
#include "store/Settings.h"
#include "support/FindControl.h"
#include "support/MainWindowProbe.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {

using namespace vantor::controls;

namespace {

// Starts a real program: a script standing in for the emulator writes down
// how many arguments it got, each of them, and the folder it runs in.
TEST(LaunchEndToEnd, EmulatorGetsTheGamePathAsItsOneArgument) {
  test::TempDataDir dir;
  const std::string emuDir = dir.path() + "/My Emulators";
  std::filesystem::create_directories(emuDir);
  const std::string emulator = emuDir + "/fake snes";
  const std::string report = dir.path() + "/report.txt";
  {
    std::ofstream s(emulator);
    s << "#!/bin/sh\n"
      << "{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; pwd; } > '" << report << ".part'\n"
      << "mv '" << report << ".part' '" << report << "'\n";
  }
  ASSERT_EQ(::chmod(emulator.c_str(), 0755), 0);
  const std::string game = dir.path() + "/Roms/Super Mario World (E) it's \"best\"; $(x).smc";

  CDS_CIni mainini(settings::kFile), gamesini("vtrgames.ini");
  ASSERT_TRUE(mainini.WriteValue("Default", "Snes", emulator));
  const launch::LaunchPlan plan = launch::planLaunch("SNES", "Mario", game, mainini, gamesini);
  ASSERT_EQ(plan.action, launch::LaunchPlan::Action::Start);

  QtProcessStarter starter;
  QStringList args;
  for (const std::string& a : plan.arguments) args << qs(a);
  ASSERT_TRUE(test::succeeded(starter.start(qs(plan.program), args, qs(plan.workingDirectory))));

  // Wait for the script to finish writing (the start does not wait).
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(report) && waited.elapsed() < 30000) QThread::msleep(20);
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(dir.read("report.txt"), "1\n[" + game + "]\n" + emuDir + "\n");
}

TEST(LaunchEndToEnd, MissingProgramFailsWithItsName) {
  test::TempDataDir dir;
  QtProcessStarter starter;
  const QString program = qs(dir.path() + "/no such emulator");
  const Expected<qint64> started = starter.start(program, {QStringLiteral("/roms/a.smc")}, qs(dir.path()));
  ASSERT_FALSE(started);
  const std::string text = launch::startFailedMessage(ss(program), started.error().message);
  // The program once, then why.
  EXPECT_EQ(text, "Could not start \"" + dir.path() + "/no such emulator\": the file does not exist");
}

// A script standing in for the emulator writes down each argument it got.
std::string recordingScript(const std::string& path, const std::string& report) {
  std::ofstream s(path);
  s << "#!/bin/sh\n"
    << "{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; } > '" << report << ".part'\n"
    << "mv '" << report << ".part' '" << report << "'\n";
  s.close();
  ::chmod(path.c_str(), 0755);
  return path;
}

bool waitFor(const std::string& file) {
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(file) && waited.elapsed() < 30000) QThread::msleep(20);
  return std::filesystem::exists(file);
}

TEST(LaunchEndToEnd, TemplateWordsReachTheEmulatorOneArgumentEach) {
  test::TempDataDir dir;
  const std::string report = dir.path() + "/report.txt";
  const std::string emulator = recordingScript(dir.path() + "/retroarch", report);
  const std::string game = dir.path() + "/Roms/Super Mario World (E) it's \"best\"; $(x).smc";
  CDS_CIni mainini(settings::kFile), gamesini("vtrgames.ini");
  ASSERT_TRUE(mainini.WriteValues({{"Default", "Snes", emulator},
                                   {"Default Arguments", "Snes", "-L \"/opt/my cores/snes.so\" {game} --set={stem}"}}));
  const launch::LaunchPlan plan = launch::planLaunch("SNES", "Mario", game, mainini, gamesini);
  ASSERT_EQ(plan.action, launch::LaunchPlan::Action::Start);
  QtProcessStarter starter;
  QStringList args;
  for (const std::string& a : plan.arguments) args << qs(a);
  ASSERT_TRUE(test::succeeded(starter.start(qs(plan.program), args, qs(plan.workingDirectory))));
  ASSERT_TRUE(waitFor(report));
  EXPECT_EQ(dir.read("report.txt"), "4\n[-L]\n[/opt/my cores/snes.so]\n[" + game +
                                        "]\n[--set=Super Mario World (E) it's \"best\"; $(x)]\n");
}

// Each name reaches the real emulator as one argument: {name} the game's
// name as shown, {file} its file name; a value that would begin an argument
// with "-" starts nothing and says which file and why.
TEST(LaunchEndToEnd, EachNameReachesTheEmulatorOrARiskyOneStartsNothing) {
  struct Case {
    const char* arcadeType;
    const char* stored;  // the template ("" for the usual argument)
    std::string file;    // the game file, in the folder "Roms"
    std::string name;    // the game's name as shown
    std::vector<std::string> argv;  // what the emulator gets; empty: refused
    std::string refusal;
  };
  test::TempDataDir dir;
  const std::string roms = dir.path() + "/Roms";
  const std::vector<Case> cases = {
      {"MAME", "{stem} -rompath {folder}", "mslug.zip", "Metal Slug", {"mslug", "-rompath", roms}, ""},
      {"MAME", "--title {name} {file}", "mslug.zip", "Metal Slug X", {"--title", "Metal Slug X", "mslug.zip"}, ""},
      {"MAME", "{game}", "-L.zip", "L", {roms + "/-L.zip"}, ""},
      {"MAME", "{stem} -rompath {folder}", "-L.zip", "L", {}, "its {stem} \"-L\" begins with \"-\""},
      {"MAME", "{file}", "-L.zip", "L", {}, "its {file} \"-L.zip\" begins with \"-\""},
      {"MAME", "{name} {game}", "l.zip", "-L", {}, "the game \"-L\" cannot be given to the emulator"},
      {"Nebula", "", "-L.zip", "L", {}, "its base name \"-L\" begins with \"-\""},
  };
  const std::string report = dir.path() + "/report.txt";
  const std::string emulator = recordingScript(dir.path() + "/emulator", report);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored) + " / " + c.file + " / " + c.name);
    std::filesystem::remove(report);
    const std::string game = roms + "/" + c.file;
    CDS_CIni mainini(settings::kFile), gamesini("vtrgames.ini");
    const std::string key = std::string(c.arcadeType) == "MAME" ? "Mame" : c.arcadeType;
    ASSERT_TRUE(mainini.WriteValues({{"ARCADE Emulators", key, emulator}, {"ARCADE Arguments", key, c.stored}}));
    ASSERT_TRUE(gamesini.WriteValues({{c.name, "Arcade Type", c.arcadeType}}));
    const launch::LaunchPlan plan = launch::planLaunch("Arcade", c.name, game, mainini, gamesini);
    if (c.argv.empty()) {
      ASSERT_EQ(plan.action, launch::LaunchPlan::Action::ShowMessage);
      EXPECT_EQ(plan.message.rfind("Could not start \"" + emulator + "\": the game", 0), 0u) << plan.message;
      EXPECT_NE(plan.message.find(c.refusal), std::string::npos) << plan.message;
      EXPECT_NE(plan.message.find(c.file.starts_with("-") ? game : c.name), std::string::npos) << plan.message;
      EXPECT_TRUE(plan.arguments.empty());
      continue;
    }
    ASSERT_EQ(plan.action, launch::LaunchPlan::Action::Start) << plan.message;
    QtProcessStarter starter;
    QStringList args;
    for (const std::string& a : plan.arguments) args << qs(a);
    ASSERT_TRUE(test::succeeded(starter.start(qs(plan.program), args, qs(plan.workingDirectory))));
    ASSERT_TRUE(waitFor(report));
    std::string expected = std::to_string(c.argv.size()) + "\n";
    for (const std::string& a : c.argv) expected += "[" + a + "]\n";
    EXPECT_EQ(dir.read("report.txt"), expected);
  }
}

// The command line of a running process, read from /proc.
std::vector<std::string> commandLine(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline", std::ios::binary);
  std::vector<std::string> argv;
  std::string arg;
  while (std::getline(in, arg, '\0')) argv.push_back(arg);
  return argv;
}

// The process whose command line holds `argument`, 0 when there is none.
pid_t processWithArgument(const std::string& argument) {
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::stol(name));
    for (const std::string& a : commandLine(pid))
      if (a == argument) return pid;
  }
  return 0;
}

class RealEmulator : public test::EmulatorScreenTest {};

// A new settings file, one ready row and one added game start Debian's
// mednafen with the game as its one argument.
TEST_F(RealEmulator, NewUserRunsAGameInMednafen) {
  const auto mednafen = emulators::setup::systemFinder().program("mednafen");
  if (!mednafen) GTEST_SKIP() << "mednafen is not installed (Debian package mednafen): real launch not checked";

  // The ready row, as the set-up screen shows and ticks it.
  std::vector<emulators::setup::PresetState> states = emulators::setup::readPresets(ini, emulators::setup::systemFinder());
  size_t row = 0;
  while (std::string(emulators::presets()[row].id) != "MednafenNes") ++row;
  ASSERT_EQ(states[row].path, *mednafen);
  ASSERT_TRUE(emulators::setup::presetClicked(ini, emulators::presets()[row], states[row], true).storedDefault);

  // One game: a tiny valid NES image that loops for ever.
  const std::string game = dir.path() + "/My Roms/Loop it's (E).nes";
  std::filesystem::create_directories(dir.path() + "/My Roms");
  {
    std::string rom = std::string("NES\x1a\x01\x01", 6) + std::string(10, '\0');
    std::string prg(16384, '\0');
    prg[0] = '\x4c', prg[1] = '\x00', prg[2] = '\xc0';  // JMP $C000
    for (int v : {0x3ffa, 0x3ffc, 0x3ffe}) prg[v] = '\x00', prg[v + 1] = '\xc0';
    std::ofstream(game, std::ios::binary) << rom << prg << std::string(8192, '\0');
  }
  dir.write("vtrgames.ini", "[main]\r\nLG no=1\r\n1=Loop\r\n[Loop]\r\nGamename=Loop\r\nFormat=NES\r\nFilename=" + game +
                                "\r\n");

  // Headless: no window, no sound, its files in the test folder.
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  ::setenv("HOME", dir.path().c_str(), 1);
  QtProcessStarter realStarter;
  ctx.starter = &realStarter;
  MainWindow window(ctx, nullptr, MainWindow::Startup::Hold);
  probe(window).seams().quit = [] {};
  state(window).Gname = "Loop";
  state(window).Gformat = "NES";
  state(window).Runfile = game;
  findControl<QPushButton>(window, mainWindow::runbut)->click();
  ::setenv("HOME", savedHome.c_str(), 1);
  EXPECT_TRUE(findControl<QFrame>(window, mainWindow::Messpan)->isHidden())
      << findControl<QLabel>(window, mainWindow::Messlab)->text().toStdString();

  pid_t pid = 0;
  QElapsedTimer waited;
  waited.start();
  while (!pid && waited.elapsed() < 20000) {
    pid = processWithArgument(game);
    if (!pid) QThread::msleep(10);
  }
  ASSERT_NE(pid, 0) << "mednafen did not start with the game";
  const std::vector<std::string> argv = commandLine(pid);
  std::error_code ec;
  const std::string cwd = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec).string();
  ::kill(pid, SIGTERM);
  EXPECT_EQ(argv, (std::vector<std::string>{*mednafen, game}));
  EXPECT_EQ(cwd, std::filesystem::path(*mednafen).parent_path().string());
}

}  // namespace
}  // namespace vantor
