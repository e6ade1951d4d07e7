#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

#include "emulators/Arguments.h"
#include "emulators/Programs.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor::emulators {
namespace {

TEST(ArgumentTemplates, WordsAndNamesExpandToOneArgumentEach) {
  const std::string game = "/home/me/My Roms/it's \"best\"; $(id) (E).v1.smc";
  struct Case {
    std::string text;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"{game}", {game}},
      {"  -L /usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so   {game} ",
       {"-L", "/usr/lib/x86_64-linux-gnu/libretro/nestopia_libretro.so", game}},
      {"{stem} -rompath {folder}", {"it's \"best\"; $(id) (E).v1", "-rompath", "/home/me/My Roms"}},
      {"--rom={file} -f", {"--rom=it's \"best\"; $(id) (E).v1.smc", "-f"}},
      // {name} is the game's name as the window shows it, not its file's.
      {"--title {name}", {"--title", "Super Mario World"}},
      // Quotes keep blanks inside one word and are taken away.
      {"-c \"/opt/my cores/snes.so\" '{game}' \"\"", {"-c", "/opt/my cores/snes.so", game, ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expected<std::vector<std::string>> words = arguments::parse(c.text);
    ASSERT_TRUE(test::succeeded(words));
    const Expected<std::vector<std::string>> expanded = arguments::expand(*words, {game, "Super Mario World"});
    ASSERT_TRUE(test::succeeded(expanded));
    EXPECT_EQ(*expanded, c.expected);
    EXPECT_TRUE(test::succeeded(arguments::check(c.text)));
  }
  // Nothing written means the usual argument.
  EXPECT_TRUE(test::succeeded(arguments::check("")));
  EXPECT_TRUE(test::succeeded(arguments::check("   ")));
}

TEST(ArgumentTemplates, InvalidTemplatesAreRefusedWithTheReason) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"{gmae}", "The arguments use the unknown name {gmae}: use {game}, {name}, {file}, {folder} or {stem}"},
      {"-f {game", "The arguments have a \"{\" without its \"}\""},
      {"game} -f", "The arguments have a \"}\" without its \"{\""},
      {"\"{game}", "The arguments have a \" without its closing \""},
      {"-fullscreen", "The arguments must name the game with {game}, {name}, {file}, {folder} or {stem}"},
      {"{game}\n-x", "The arguments cannot hold line breaks"},
  };
  for (const auto& [text, message] : cases) {
    SCOPED_TRACE(text);
    const Expected<std::vector<std::string>> words = arguments::parse(text);
    ASSERT_FALSE(words);
    EXPECT_EQ(words.error().message, message);
    const Status usable = arguments::check(text);
    ASSERT_FALSE(usable);
    EXPECT_EQ(usable.error().message, message);
  }
}

// A value that would begin an argument with "-" is refused, whichever name
// brings it; inside a word ("--rom={stem}") or from an absolute path it is safe.
TEST(ArgumentTemplates, ValuesThatWouldBecomeOptionsAreRefused) {
  struct Case {
    const char* text;
    arguments::Game game;
    const char* refusal;  // nullptr: expands
  };
  const Case cases[] = {
      {"{stem} -rompath {folder}", {"/roms/-L.zip", "Metal Slug"},
       "the game file \"/roms/-L.zip\" cannot be given to the emulator: its {stem} \"-L\" begins with \"-\", so the "
       "emulator would take it for an option. Rename the file."},
      {"{file}", {"/roms/--help.smc", "Mario"},
       "the game file \"/roms/--help.smc\" cannot be given to the emulator: its {file} \"--help.smc\" begins with "
       "\"-\", so the emulator would take it for an option. Rename the file."},
      {"{name}", {"/roms/mario.smc", "-fullscreen"},
       "the game \"-fullscreen\" cannot be given to the emulator: its name begins with \"-\", so the emulator would "
       "take it for an option. Rename the game."},
      {"{game}", {"-x.smc", "X"},
       "the game file \"-x.smc\" cannot be given to the emulator: its {game} \"-x.smc\" begins with \"-\", so the "
       "emulator would take it for an option. Rename the file."},
      {"{folder}/{file}", {"-roms/a.smc", "A"},
       "the game file \"-roms/a.smc\" cannot be given to the emulator: its {folder} \"-roms\" begins with \"-\", so "
       "the emulator would take it for an option. Rename the file."},
      {"--rom={stem} {game}", {"/roms/-L.zip", "-L"}, nullptr},
      {"{game} x{name}", {"/roms/-L.zip", "-L"}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Expected<std::vector<std::string>> words = arguments::parse(c.text);
    ASSERT_TRUE(test::succeeded(words));
    const Expected<std::vector<std::string>> expanded = arguments::expand(*words, c.game);
    if (!c.refusal) {
      EXPECT_TRUE(test::succeeded(expanded));
      continue;
    }
    ASSERT_FALSE(expanded);
    EXPECT_EQ(expanded.error().message, c.refusal);
  }
}

TEST(ArgumentTemplates, PartsOfTheGamePath) {
  EXPECT_EQ(arguments::fileName("/roms/neogeo/mslug.zip"), "mslug.zip");
  EXPECT_EQ(arguments::fileStem("/roms/neogeo/mslug.zip"), "mslug");
  EXPECT_EQ(arguments::fileStem("/roms/a.b.zip"), "a.b");
  EXPECT_EQ(arguments::fileStem("/roms/.hidden"), ".hidden");
  EXPECT_EQ(arguments::fileStem("C:\\ROMS\\SF2.ZIP"), "SF2");
  EXPECT_EQ(arguments::folderOf("/roms/neogeo/mslug.zip"), "/roms/neogeo");
  EXPECT_EQ(arguments::folderOf("/mslug.zip"), "/");
  EXPECT_EQ(arguments::folderOf("mslug.zip"), "");
}

TEST(ProgramLookup, CommandNamesAreFoundOnThePathAsExecutableFilesOnly) {
  test::TempDataDir dir;
  const std::string bin = dir.path() + "/bin", other = dir.path() + "/other";
  ASSERT_EQ(::mkdir(bin.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(other.c_str(), 0755), 0);
  auto make = [](const std::string& path, mode_t mode) {
    std::ofstream(path) << "#!/bin/sh\n";
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  };
  make(bin + "/vantor-test-snes", 0644);  // data, not a program: passed over
  make(other + "/vantor-test-snes", 0755);
  ASSERT_EQ(::mkdir((bin + "/vantor-test-dir").c_str(), 0755), 0);
  const std::string path = ":relative:" + bin + ":" + other + "/";
  EXPECT_EQ(programs::findOnPath("vantor-test-snes", path), other + "/vantor-test-snes");
  EXPECT_FALSE(programs::findOnPath("vantor-test-dir", path));
  EXPECT_FALSE(programs::findOnPath("vantor-test-missing", path));
  EXPECT_FALSE(programs::findOnPath("", path));
  EXPECT_FALSE(programs::findOnPath("bin/vantor-test-snes", dir.path()));

  EXPECT_TRUE(programs::isCommandName("mednafen"));
  EXPECT_FALSE(programs::isCommandName("/usr/games/mednafen"));
  EXPECT_FALSE(programs::isCommandName("./mednafen"));
  EXPECT_FALSE(programs::isCommandName(""));

  const char* saved = std::getenv("PATH");
  const std::string savedPath = saved ? saved : "";
  ::setenv("PATH", (bin + ":" + other).c_str(), 1);
  EXPECT_EQ(programs::locate("vantor-test-snes"), other + "/vantor-test-snes");
  EXPECT_EQ(programs::locate("/opt/snes9x"), "/opt/snes9x");  // a path is taken as it is
  EXPECT_FALSE(programs::locate("vantor-test-missing"));
  ::setenv("PATH", savedPath.c_str(), 1);
}

}  // namespace
}  // namespace vantor::emulators
