// The INI engine as the rest of the program relies on it: lookup rules,
// write placement, failure reporting and the file bytes it leaves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "ini/CDS_CIni.h"
#include "ini/IniStore.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

class IniTest : public ::testing::Test {
 protected:
  test::TempDataDir dir;
  CDS_CIni ini{"test.ini"};
};

TEST_F(IniTest, EmptyFilenameFailsWithoutTouchingAnything) {
  CDS_CIni none;
  std::string value = "before";
  EXPECT_FALSE(none.ReadValue("main", "k", value));
  EXPECT_EQ(value, "before");
  EXPECT_EQ(none.LastErrorDescription(), "No filename specified");
  EXPECT_FALSE(none.WriteValue("main", "k", "v"));
  std::vector<std::string> names{"x"};
  EXPECT_FALSE(none.Enum_SectionNames(names));
  EXPECT_EQ(names, std::vector<std::string>{"x"});
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(IniTest, MissingOrEmptyValuesLeaveTheCallersVariable) {
  dir.write("test.ini", "[main]\r\nempty=\r\nquoted=\"\"\r\nblank=  \r\nset=1\r\n");
  struct Case {
    const char* section;
    const char* key;
  } cases[] = {{"main", "empty"}, {"main", "quoted"}, {"main", "blank"}, {"main", "absent"}, {"nosuch", "set"}};
  for (const auto& c : cases) {
    std::string value = "previous";
    EXPECT_FALSE(ini.ReadValue(c.section, c.key, value)) << c.key;
    EXPECT_EQ(value, "previous") << c.key;
    EXPECT_FALSE(ini.LastErrorDescription().empty());
  }
  std::string value;
  CDS_CIni missing("nofile.ini");
  EXPECT_FALSE(missing.ReadValue("main", "set", value));
  EXPECT_FALSE(missing.LastErrorDescription().empty());
  EXPECT_FALSE(dir.exists("nofile.ini"));
}

TEST_F(IniTest, LookupIgnoresLetterCaseAndFirstOccurrenceWins) {
  dir.write("test.ini",
            "[main]\r\nlg no=3\r\nLG NO=99\r\n[Other]\r\nk=o\r\n[MAIN]\r\nlg no=77\r\nextra=x\r\n");
  std::string v;
  for (const char* key : {"LG no", "Lg No", "lg no", "LG No"}) {
    ASSERT_TRUE(ini.ReadValue("Main", key, v));
    EXPECT_EQ(v, "3");
  }
  EXPECT_FALSE(ini.ReadValue("main", "extra", v)) << "a repeated section is not read";
  ASSERT_TRUE(ini.WriteValue("MAIN", "LG NO", "4"));
  EXPECT_EQ(dir.read("test.ini"),
            "[main]\r\nlg no=4\r\nLG NO=99\r\n[Other]\r\nk=o\r\n[MAIN]\r\nlg no=77\r\nextra=x\r\n");
}

// Long sections (the games list) are looked up through an index: the same
// rules must hold there, also for keys added after the index was built and
// for keys of a Windows-1252 file.
TEST_F(IniTest, LongSectionsFollowTheSameLookupRules) {
  std::string file = "[main]\r\nKey Caf\xE9=accent\r\n";
  for (int i = 0; i < 40; ++i) file += "k" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
  file += "K7=second\r\n[next]\r\nk1=other\r\n";
  dir.write("test.ini", file);
  std::string v;
  ASSERT_TRUE(ini.ReadValue("main", "KEY Caf\u00e9", v));
  EXPECT_EQ(v, "accent");
  ASSERT_TRUE(ini.ReadValue("MAIN", "k7", v));
  EXPECT_EQ(v, "7") << "the first of two keys differing only in case";
  EXPECT_FALSE(ini.ReadValue("main", "k40", v));
  EXPECT_FALSE(ini.ReadValue("main", "", v)) << "no entry has an empty key";
  for (int i = 40; i < 240; ++i) ASSERT_TRUE(ini.WriteValue("main", "k" + std::to_string(i), "new" + std::to_string(i)));
  for (int i = 0; i < 240; ++i) {
    ASSERT_TRUE(ini.ReadValue("main", "K" + std::to_string(i), v)) << i;
    EXPECT_EQ(v, i < 40 ? std::to_string(i) : "new" + std::to_string(i));
  }
  ASSERT_TRUE(ini.WriteValue("main", "K7", "changed"));
  ASSERT_TRUE(ini.ReadValue("next", "k1", v));
  EXPECT_EQ(v, "other");
  const std::string after = dir.read("test.ini");
  EXPECT_NE(after.find("k7=changed\r\n"), std::string::npos);
  EXPECT_NE(after.find("K7=second\r\n"), std::string::npos);
  EXPECT_NE(after.find("Key Caf\xE9=accent"), std::string::npos) << "still Windows-1252";
  // A damaged entry without a key is what an empty key finds, in a long
  // section and a short one alike.
  dir.write("test.ini", after + "[short]\r\n = short\r\n");
  ASSERT_TRUE(ini.ReadValue("short", "", v));
  EXPECT_EQ(v, "short");
  EXPECT_FALSE(ini.ReadValue("main", "", v));
  dir.write("test.ini", std::string(after).insert(after.find("k39="), "=blank\r\n"));
  ASSERT_TRUE(ini.ReadValue("main", "", v));
  EXPECT_EQ(v, "blank");
}

TEST_F(IniTest, WritesPlaceKeysAndSectionsAndKeepOtherLinesByteForByte) {
  dir.write("test.ini",
            "; collection of games\r\n[main]\r\n  a =  1  \r\nb=2\r\n\r\n; next\r\n[Options]\r\nSkin=Empty\r\n");
  ASSERT_TRUE(ini.WriteValue("main", "A", "one"));       // in place, file's spelling of the key
  ASSERT_TRUE(ini.WriteValue("main", "c", "3"));         // after the section's last line, its comment included
  ASSERT_TRUE(ini.WriteValue("New One", "k", "v"));      // new section at the end
  ASSERT_TRUE(ini.WriteValue("options", "Screen", "0"));
  EXPECT_EQ(dir.read("test.ini"),
            "; collection of games\r\n[main]\r\na=one\r\nb=2\r\n\r\n; next\r\nc=3\r\n[Options]\r\nSkin=Empty\r\n"
            "Screen=0\r\n[New One]\r\nk=v\r\n");
}

// Where a write lands, as the Windows profile functions place it.
TEST_F(IniTest, WritesLandWhereTheWindowsProfileFunctionsPutThem) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string before;
    const char *section, *key, *value;
    std::string after;
  };
  const Case cases[] = {
      {"only a byte-order mark: the header right after it", bom, "main", "k", "v", bom + "[main]\r\nk=v\r\n"},
      {"a new key after the comments that end the section", "[a]\r\nx=1\r\n; about b\r\n;more\r\n\r\n[b]\r\n",
       "a", "y", "2", "[a]\r\nx=1\r\n; about b\r\n;more\r\ny=2\r\n\r\n[b]\r\n"},
      {"a new key after a comment right under the header", "[a]\r\n; nothing yet\r\n", "a", "y", "2",
       "[a]\r\n; nothing yet\r\ny=2\r\n"},
      {"bare before key=value: the bare line is written", "[a]\r\nk\r\nk=old\r\n", "a", "K", "new",
       "[a]\r\nk=new\r\nk=old\r\n"},
      {"key=value before bare: key=value is written", "[a]\r\nk=old\r\nk\r\n", "a", "k", "new",
       "[a]\r\nk=new\r\nk\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.write("test.ini", c.before);
    ASSERT_TRUE(ini.WriteValue(c.section, c.key, c.value));
    EXPECT_EQ(dir.read("test.ini"), c.after);
    std::string v;
    ASSERT_TRUE(ini.ReadValue(c.section, c.key, v));
    EXPECT_EQ(v, c.value) << "read back";
  }
}

TEST_F(IniTest, CreatesMissingFileAndReadsLineEndsOfEveryKind) {
  ASSERT_TRUE(ini.WriteValue("main", "LG no", "0"));
  EXPECT_EQ(dir.read("test.ini"), "[main]\r\nLG no=0\r\n");

  for (const char* text : {"[s]\nk=lf\n", "[s]\rk=cr\r", "[s]\r\nk=crlf", "[s]\nk=mixed\r\n"}) {
    dir.write("test.ini", text);
    std::string v;
    ASSERT_TRUE(ini.ReadValue("s", "k", v)) << text;
    ASSERT_TRUE(ini.WriteValue("s", "k2", "x"));
    std::string expected = "[s]\r\nk=" + v + "\r\nk2=x\r\n";
    EXPECT_EQ(dir.read("test.ini"), expected);
  }
}

TEST_F(IniTest, LongValuesSectionsAndSectionListsAreNotCut) {
  const std::string longValue(300, 'x');
  ASSERT_TRUE(ini.WriteValue("main", "k", longValue));
  std::string v;
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, longValue);

  std::vector<CDS_CIni::Write> many;
  for (int i = 0; i < 5000; ++i) many.push_back({"big", "key" + std::to_string(i), std::string(20, 'v')});
  for (int i = 0; i < 3000; ++i) many.push_back({"section number " + std::to_string(i), "k", "v"});
  ASSERT_TRUE(ini.WriteValues(many));
  std::vector<std::string> keys, values, names;
  ASSERT_TRUE(ini.ReadSection("big", keys, values));
  EXPECT_EQ(keys.size(), 5000u);
  EXPECT_EQ(keys.back(), "key4999");
  ASSERT_TRUE(ini.Enum_SectionNames(names));
  EXPECT_EQ(names.size(), 3002u);
}

TEST_F(IniTest, ReadSectionAndEnumSectionNames) {
  dir.write("test.ini", "[main]\r\na=1\r\nb=x=y\r\n[Options]\r\n");
  std::vector<std::string> keys{"old"}, values{"old"};
  ASSERT_TRUE(ini.ReadSection("main", keys, values));
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(values, (std::vector<std::string>{"1", "x=y"}));
  keys = {"kept"};
  EXPECT_FALSE(ini.ReadSection("Options", keys, values)) << "a section without entries";
  EXPECT_EQ(keys, std::vector<std::string>{"kept"});

  std::vector<std::string> names;
  ASSERT_TRUE(ini.Enum_SectionNames(names));
  EXPECT_EQ(names, (std::vector<std::string>{"main", "Options"}));
}

TEST_F(IniTest, WriteSectionReplacesTheSectionOrRefusesMismatchedArrays) {
  dir.write("test.ini", "[a]\r\nx=1\r\ny=2\r\n\r\n[b]\r\nz=3\r\n");
  const std::string before = dir.read("test.ini");
  EXPECT_FALSE(ini.WriteSection("a", {"k0", "k1", "k2"}, {"v0", "v1"}));
  EXPECT_EQ(ini.LastErrorDescription(), "Key array and Value array must be of the same size");
  EXPECT_EQ(dir.read("test.ini"), before);

  ASSERT_TRUE(ini.WriteSection("A", {"p", "q"}, {"1", "2"}));
  ASSERT_TRUE(ini.WriteSection("c", {"n"}, {"new"}));
  EXPECT_EQ(dir.read("test.ini"), "[a]\r\np=1\r\nq=2\r\n\r\n[b]\r\nz=3\r\n[c]\r\nn=new\r\n");
  std::string v;
  ASSERT_TRUE(ini.ReadValue("b", "z", v));
  EXPECT_EQ(v, "3");
}

TEST_F(IniTest, ErrorTextSurvivesLaterSuccess) {
  std::string v;
  EXPECT_FALSE(ini.ReadValue("main", "none", v));
  const std::string error = ini.LastErrorDescription();
  ASSERT_FALSE(error.empty());
  ASSERT_TRUE(ini.WriteValue("main", "k", "v"));
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(ini.LastErrorDescription(), error);

  dir.write("test.ini", "[main]\r\n");
  EXPECT_FALSE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(ini.LastErrorDescription(), "An unknown error has occured");
}

TEST_F(IniTest, RefusesWritesThatWouldBreakTheFileStructure) {
  dir.write("test.ini", "[main]\r\nk=v\r\n");
  const std::string before = dir.read("test.ini");
  struct Case {
    std::string section, key, value;
  } cases[] = {
      {"main", "k", "two\r\nlines"}, {"main", "k", "line\nfeed"}, {"main", "k", std::string("nul\0x", 5)},
      {"ma\nin", "k", "v"},          {"main", "a=b", "v"},        {"main", "k\r", "v"},
      {"main", "[evil]", "v"},       {"", "k", "v"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ini.WriteValue(c.section, c.key, c.value)) << c.key << "|" << c.value;
    EXPECT_FALSE(ini.LastErrorDescription().empty());
    EXPECT_FALSE(ini.WriteSection(c.section, {c.key}, {c.value}));
  }
  EXPECT_FALSE(ini.WriteValues({{"main", "ok", "fine"}, {"main", "bad", "x\ny"}})) << "all or nothing";
  EXPECT_EQ(dir.read("test.ini"), before);
}

TEST_F(IniTest, SectionNamesMayHoldBrackets) {
  ASSERT_TRUE(ini.WriteValue("Street Fighter [USA]", "Gamename", "Street Fighter [USA]"));
  ASSERT_TRUE(ini.WriteValue("Street Fighter [USA]", "Format", "Arcade"));
  std::string v;
  ASSERT_TRUE(ini.ReadValue("street fighter [usa]", "Gamename", v));
  EXPECT_EQ(v, "Street Fighter [USA]");
  std::vector<std::string> names;
  ASSERT_TRUE(ini.Enum_SectionNames(names));
  EXPECT_EQ(names, std::vector<std::string>{"Street Fighter [USA]"});
  EXPECT_EQ(dir.read("test.ini"),
            "[Street Fighter [USA]]\r\nGamename=Street Fighter [USA]\r\nFormat=Arcade\r\n");
}

TEST_F(IniTest, Windows1252FilesAreReadAndWrittenBackInTheirEncoding) {
  // "Pokémon" and a description with a Windows-1252 dash, as older installs wrote them.
  dir.write("test.ini", "[Pok\xE9mon]\r\nGamedesc=Catch \x96 trade\r\n");
  std::string v;
  ASSERT_TRUE(ini.ReadValue("Pokémon", "Gamedesc", v));
  EXPECT_EQ(v, "Catch \u2013 trade");
  ASSERT_TRUE(ini.WriteValue("Pokémon", "Music", "café.mid"));
  EXPECT_EQ(dir.read("test.ini"), "[Pok\xE9mon]\r\nGamedesc=Catch \x96 trade\r\nMusic=caf\xE9.mid\r\n");
  // Text the old encoding cannot hold turns the file into UTF-8, content intact.
  ASSERT_TRUE(ini.WriteValue("Pokémon", "Format", "ゲームボーイ"));
  EXPECT_EQ(dir.read("test.ini"),
            "[Pokémon]\r\nGamedesc=Catch \u2013 trade\r\nMusic=café.mid\r\nFormat=ゲームボーイ\r\n");
}

// One accessor kept while its file name or the data directory changes reads
// the file they name now.
TEST_F(IniTest, AnAccessorFollowsItsFileNameAndTheDataDirectory) {
  dir.write("test.ini", "[main]\r\nk=first folder\r\n");
  dir.write("other.ini", "[main]\r\nk=other file\r\n");
  std::string v;
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "first folder");
  ini.filename = "other.ini";
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "other file");
  ini.filename = "test.ini";
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "first folder");
  const test::TempDataDir second;
  second.write("test.ini", "[main]\r\nk=second folder\r\n");
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "second folder");
  EXPECT_EQ(ini.path(), second.file("test.ini"));
}

TEST_F(IniTest, EveryReadSeesChangesMadeOutsideThisProgram) {
  CDS_CIni other("test.ini");
  ASSERT_TRUE(ini.WriteValue("main", "k", "1"));
  std::string v;
  ASSERT_TRUE(other.ReadValue("main", "k", v));
  ASSERT_TRUE(other.WriteValue("main", "k", "2"));
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "2");
  // Same size, rewritten in place by another program.
  dir.write("test.ini", "[main]\r\nk=3\r\n");
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "3");
  std::filesystem::remove(dir.file("test.ini"));
  v = "kept";
  EXPECT_FALSE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "kept");
}

TEST_F(IniTest, OddFilesAreReadByTheRulesWithoutCrashing) {
  std::string megaLine(1 << 20, 'm');
  const std::string text = std::string("\x01\x02\xff\xfe binary\r\n[main\r\nk=unclosed\r\nno equals here\r\n") +
                           "[x]\r\nnul=a" + std::string(1, '\0') + "b\r\n[big]\r\nline=" + megaLine + "\r\n";
  dir.write("test.ini", text);
  std::string v;
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "unclosed");
  ASSERT_TRUE(ini.ReadValue("big", "line", v));
  EXPECT_EQ(v.size(), megaLine.size());
  ASSERT_TRUE(ini.ReadValue("x", "nul", v));
  EXPECT_EQ(v.size(), 3u);

  dir.write("test.ini", "");
  EXPECT_FALSE(ini.ReadValue("main", "k", v));
  ASSERT_TRUE(ini.WriteValue("main", "k", "v"));
  EXPECT_EQ(dir.read("test.ini"), "[main]\r\nk=v\r\n");
}

TEST_F(IniTest, FailedWritesLeaveTheFileAndSayWhy) {
  std::filesystem::create_directory(dir.file("folder.ini"));
  CDS_CIni folder("folder.ini");
  std::string v = "same";
  EXPECT_FALSE(folder.ReadValue("main", "k", v));
  EXPECT_EQ(v, "same");
  EXPECT_FALSE(folder.WriteValue("main", "k", "v"));
  EXPECT_FALSE(folder.LastErrorDescription().empty());

  dir.write("test.ini", "[main]\r\nk=old\r\n");
  ::chmod(dir.file("test.ini").c_str(), 0444);
  EXPECT_FALSE(ini.WriteValue("main", "k", "new"));
  EXPECT_FALSE(ini.LastErrorDescription().empty());
  EXPECT_EQ(dir.read("test.ini"), "[main]\r\nk=old\r\n");
}

}  // namespace
}  // namespace vantor
