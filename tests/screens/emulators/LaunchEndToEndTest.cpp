#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QThread>
#include <filesystem>
#include <fstream>

#include "common/ProcessStarter.h"
#include "common/ScreenContext.h"
#include "launch/Dispatch.h"
#include "store/Settings.h"
#include "support/TempDataDir.h"

namespace vantor {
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
  QString error;
  ASSERT_TRUE(starter.start(qs(plan.program), args, qs(plan.workingDirectory), &error)) << error.toStdString();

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
  QString error;
  const QString program = qs(dir.path() + "/no such emulator");
  EXPECT_FALSE(starter.start(program, {QStringLiteral("/roms/a.smc")}, qs(dir.path()), &error));
  const std::string text = launch::startFailedMessage(ss(program), ss(error));
  EXPECT_NE(text.find(dir.path() + "/no such emulator"), std::string::npos) << text;
}

}  // namespace
}  // namespace vantor
