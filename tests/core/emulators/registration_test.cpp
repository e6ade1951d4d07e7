#include <gtest/gtest.h>

#include <algorithm>

#include "emulators/Registration.h"
#include "store/Settings.h"
#include "support/DefaultSettings.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor::emulators::registry {
namespace {

class Registry : public ::testing::Test, protected test::DefaultSettings {};

TEST_F(Registry, ThreeSnesRegistrationsLayOutListAndRecords) {
  const char* names[] = {"Snes9x GTK", "bsnes", "Higan"};
  for (int i = 0; i < 3; ++i) {
    const Expected<Registration> r = registerEmulator(ini, names[i], std::string("/opt/") + names[i], "Super Nintendo");
    ASSERT_TRUE(test::succeeded(r));
    EXPECT_EQ(r->formatCode, "Snes");
    EXPECT_EQ(r->number, std::to_string(i + 1));
  }
  EXPECT_EQ(value("Snes", "Total"), "3");
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_EQ(value("Snes", n), names[i]);
    EXPECT_EQ(value(names[i], "Name"), names[i]);
    EXPECT_EQ(value(names[i], "Em No"), n);
    EXPECT_EQ(value(names[i], "Format"), "Snes");
    EXPECT_EQ(value(names[i], "Filename"), std::string("/opt/") + names[i]);
  }
  const SnesLists lists = readSnesLists(ini);
  EXPECT_EQ(lists.names, (std::vector<std::string>{"Snes9x GTK", "bsnes", "Higan"}));
}

TEST_F(Registry, OtherSystemsAndTypedFormats) {
  ASSERT_TRUE(ini.WriteValue("Snes", "Total", "2"));
  ASSERT_TRUE(test::succeeded(registerEmulator(ini, "Handy SDL", "/opt/handy", "Atari Lynx")));
  EXPECT_EQ(value("Lynx", "Total"), "1");
  EXPECT_EQ(value("Handy SDL", "Format"), "Lynx");
  EXPECT_EQ(value("Snes", "Total"), "2");
  // A format that is no display name is its own list section, as typed.
  ASSERT_TRUE(test::succeeded(registerEmulator(ini, "Stella", "/opt/stella", "Atari 2600")));
  EXPECT_EQ(value("Atari 2600", "1"), "Stella");
  EXPECT_EQ(value("Stella", "Format"), "Atari 2600");
}

TEST_F(Registry, NumbersFollowTheStoredTotal) {
  for (const auto& [total, number] : std::vector<std::pair<std::string, std::string>>{
           {"2", "3"}, {"junk", "1"}, {"-4", "1"}, {" 7", "8"}}) {
    SCOPED_TRACE(total);
    test::TempDataDir fresh;
    CDS_CIni f(settings::kFile);
    ASSERT_TRUE(f.WriteValue("Snes", "Total", total));
    const Expected<Registration> r = registerEmulator(f, "Emu", "/opt/emu", "Super Nintendo");
    ASSERT_TRUE(test::succeeded(r));
    EXPECT_EQ(r->number, number);
  }
}

TEST_F(Registry, FieldChecksInOrder) {
  struct Case {
    std::string name, location, format, message;
  };
  const std::vector<Case> cases = {
      {"", "", "", kNoName},
      {"", "/opt/x", "Super Nintendo", kNoName},
      {"X", "", "Super Nintendo", kNoLocation},
      {"X", "/opt/x", "", kNoFormat},
      {"X", "/opt/x", "Select Format", kNoFormat},
  };
  const std::string before = dir.read(settings::kFile);
  for (const Case& c : cases) {
    const Expected<Registration> r = registerEmulator(ini, c.name, c.location, c.format);
    EXPECT_EQ(test::errorOf(r), c.message);
  }
  EXPECT_EQ(dir.read(settings::kFile), before);
}

TEST_F(Registry, NamesThatWouldOverwriteASectionAreRefused) {
  ASSERT_TRUE(test::succeeded(registerEmulator(ini, "Snes9x GTK", "/opt/a", "Super Nintendo")));
  ASSERT_TRUE(ini.WriteValue("Some Game Notes", "x", "y"));
  const std::string before = dir.read(settings::kFile);
  for (const std::string name : {"Options", "options", "Default", "SNES Emulators", "Snes", "snes", "Lynx",
                                 "Snes9x GTK", "SNES9X gtk", " Options ", "Some Game Notes", "Emulators"}) {
    const Expected<Registration> r = registerEmulator(ini, name, "/opt/b", "Super Nintendo");
    EXPECT_EQ(test::errorOf(r), kNameTaken) << name;
  }
  // A typed format may not land in one of the program's own sections or in
  // an emulator's record either.
  for (const std::string format : {"Options", "default", "Snes9x GTK"}) {
    const Expected<Registration> r = registerEmulator(ini, "New One", "/opt/b", format);
    EXPECT_EQ(test::errorOf(r), kFormatReserved) << format;
  }
  EXPECT_EQ(dir.read(settings::kFile), before);
}

TEST_F(Registry, LineBreaksAreRefused) {
  const std::string before = dir.read(settings::kFile);
  for (const auto& [name, location, format] :
       std::vector<std::tuple<std::string, std::string, std::string>>{{"Evil\r\n[Options]", "/opt/x", "Super Nintendo"},
                                                                      {"Evil", "/opt/x\nScreen=1", "Super Nintendo"},
                                                                      {"Evil", "/opt/x", "Snes\n[Default]"}}) {
    const Expected<Registration> r = registerEmulator(ini, name, location, format);
    EXPECT_EQ(test::errorOf(r), kLineBreak);
  }
  EXPECT_EQ(dir.read(settings::kFile), before);
}

TEST_F(Registry, DefaultListShowsFirstEmulatorWithTheDefaultFile) {
  ASSERT_TRUE(test::succeeded(registerEmulator(ini, "One", "/opt/one", "Super Nintendo")));
  ASSERT_TRUE(test::succeeded(registerEmulator(ini, "Two", "/opt/shared", "Super Nintendo")));
  ASSERT_TRUE(test::succeeded(registerEmulator(ini, "Three", "/opt/shared", "Super Nintendo")));
  EXPECT_FALSE(readSnesLists(ini).current.has_value());
  ASSERT_TRUE(ini.WriteValue("Default", "Snes", "/opt/shared"));
  EXPECT_EQ(readSnesLists(ini).current, "Two");

  std::string listDefault = readSnesLists(ini).listDefault;
  ASSERT_TRUE(makeSnesDefault(ini, "One", listDefault));
  EXPECT_EQ(value("Default", "Snes"), "/opt/one");
  EXPECT_EQ(readSnesLists(ini).current, "One");

  const auto rec = findRecord(ini, "Three");
  ASSERT_TRUE(rec.has_value());
  EXPECT_EQ(rec->name, "Three");
  EXPECT_EQ(rec->format, "Snes");
  EXPECT_EQ(rec->filename, "/opt/shared");
  EXPECT_FALSE(findRecord(ini, "three").has_value());
}

TEST_F(Registry, EditingMovesAndRemovingRenumbersInOneReplacement) {
  for (const char* n : {"One", "Two", "Three"})
    ASSERT_TRUE(test::succeeded(registerEmulator(ini, n, std::string("/opt/") + n, "Super Nintendo")));
  ASSERT_TRUE(ini.WriteValue("Default", "Snes", "/opt/Two"));

  // The SNES default follows its emulator's new program and template.
  Expected<Registration> r = updateEmulator(ini, "Two", "snes9x", "Snes", "-fullscreen {game}");
  ASSERT_TRUE(test::succeeded(r));
  EXPECT_EQ(value("Two", "Filename"), "snes9x");
  EXPECT_EQ(value("Two", "Arguments"), "-fullscreen {game}");
  EXPECT_EQ(value("Default", "Snes"), "snes9x");
  EXPECT_EQ(value("Default Arguments", "Snes"), "-fullscreen {game}");
  EXPECT_EQ(findRecord(ini, "Two")->arguments, "-fullscreen {game}");

  // Invalid fields are refused and nothing changes.
  const std::string before = dir.read(settings::kFile);
  EXPECT_EQ(test::errorOf(updateEmulator(ini, "Two", "", "Snes", "")), kNoLocation);
  EXPECT_EQ(test::errorOf(updateEmulator(ini, "Two", "/x", "Select Format", "")), kNoFormat);
  EXPECT_EQ(test::errorOf(updateEmulator(ini, "Two", "/x", "Snes", "{rom}")),
            "The arguments use the unknown name {rom}: use {game}, {name}, {file}, {folder} or {stem}");
  EXPECT_EQ(test::errorOf(updateEmulator(ini, "Nobody", "/x", "Snes", "")), kNotRegistered);
  EXPECT_EQ(test::errorOf(updateEmulator(ini, "Two", "/x", "Options", "")), kFormatReserved);
  EXPECT_EQ(dir.read(settings::kFile), before);

  // Another system: out of the SNES list, which closes up, into the new one.
  r = updateEmulator(ini, "One", "/opt/One", "Nintendo 64", "");
  ASSERT_TRUE(test::succeeded(r));
  EXPECT_EQ(r->formatCode, "N64");
  EXPECT_EQ(readSnesLists(ini).names, (std::vector<std::string>{"Two", "Three"}));
  EXPECT_EQ(value("Snes", "Total"), "2");
  EXPECT_EQ(value("Three", "Em No"), "2");
  EXPECT_EQ(value("N64", "1"), "One");
  EXPECT_EQ(value("N64", "Total"), "1");
  EXPECT_EQ(value("One", "Em No"), "1");
  EXPECT_EQ(value("One", "Format"), "N64");

  // Removing takes the record away; the default stays as the user set it.
  r = removeEmulator(ini, "Two");
  ASSERT_TRUE(test::succeeded(r));
  EXPECT_EQ(readSnesLists(ini).names, std::vector<std::string>{"Three"});
  EXPECT_EQ(value("Snes", "1"), "Three");
  EXPECT_EQ(value("Snes", "2"), "");
  EXPECT_EQ(value("Three", "Em No"), "1");
  std::vector<std::string> sections;
  ini.Enum_SectionNames(sections);
  EXPECT_EQ(std::count(sections.begin(), sections.end(), "Two"), 0);
  EXPECT_EQ(value("Default", "Snes"), "snes9x");
  EXPECT_EQ(test::errorOf(removeEmulator(ini, "Two")), kNotRegistered);
  // The name is free again.
  EXPECT_TRUE(test::succeeded(registerEmulator(ini, "Two", "/opt/Two", "Super Nintendo")));
  // The rest of the file is as it was: the default file's sections are all there.
  EXPECT_EQ(value("Options", "Screen"), "0");
  EXPECT_EQ(value("MD Emulators", "Kgen"), "Empty");
}

TEST_F(Registry, RegistrationRefusesAnInvalidTemplate) {
  const std::string before = dir.read(settings::kFile);
  Expected<Registration> r = registerEmulator(ini, "Mame", "mame", "Arcade", "{stem -rompath {folder}");
  EXPECT_EQ(test::errorOf(r), "The arguments have a \"{\" without its \"}\"");
  EXPECT_EQ(dir.read(settings::kFile), before);
  r = registerEmulator(ini, "Mame", "mame", "Arcade", "{stem} -rompath {folder}");
  ASSERT_TRUE(test::succeeded(r));
  EXPECT_EQ(value("Mame", "Arguments"), "{stem} -rompath {folder}");
}

TEST_F(Registry, MissingListEntryRepeatsTheNameBeforeIt) {
  ASSERT_TRUE(ini.WriteValues({{"Snes", "Total", "3"}, {"Snes", "1", "A"}, {"Snes", "3", "C"}}));
  EXPECT_EQ(readSnesLists(ini).names, (std::vector<std::string>{"A", "A", "C"}));
  // No "Total" at all: empty lists.
  test::TempDataDir fresh;
  CDS_CIni f(settings::kFile);
  settings::writeDefaults(f);
  EXPECT_TRUE(readSnesLists(f).names.empty());
}

}  // namespace
}  // namespace vantor::emulators::registry
