// The files' own rules as the Windows profile functions read them (a
// byte-order mark, quoted values, blanks around names, a key line without
// "="), files that are not what they seem, and the clean-up of temporary
// files a stopped program left.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ini/CDS_CIni.h"
#include "ini/DataDirectory.h"
#include "ini/IniStore.h"
#include "ini/SafeFile.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

class FileRules : public ::testing::Test {
 protected:
  test::TempDataDir dir;
  CDS_CIni ini{"test.ini"};
};

// Files from 1 MiB on are read in place while it lives, so that the mapped
// path is tried without writing a file of the program's own threshold.
class MapFromOneMiB {
 public:
  MapFromOneMiB() : before_(inistore::mapFilesFrom(size_t{1} << 20)) {}
  ~MapFromOneMiB() { inistore::mapFilesFrom(before_); }
  MapFromOneMiB(const MapFromOneMiB&) = delete;
  MapFromOneMiB& operator=(const MapFromOneMiB&) = delete;

 private:
  size_t before_;
};

TEST_F(FileRules, ValuesReadAsTheProfileFunctionsReadThem) {
  struct Case {
    const char* file;
    const char* section;
    const char* key;
    const char* expected;  // nullptr: not found
  } cases[] = {
      {"\xEF\xBB\xBF[main]\r\nLG no=3\r\n", "main", "LG no", "3"},        // byte-order mark
      {"[E]\r\nEmulator=\"C:\\Emus\\a b.exe\"\r\n", "E", "Emulator", "C:\\Emus\\a b.exe"},
      {"[E]\r\nk='single'\r\n", "E", "k", "single"},
      {"[E]\r\nk=\"\"\r\n", "E", "k", nullptr},                           // quotes round nothing
      {"[E]\r\nk=\"open\r\n", "E", "k", "\"open"},                         // unmatched quotes stay
      {"[E]\r\nk=\"a\" and \"b\"\r\n", "E", "k", "a\" and \"b"},
      {"[E]\r\nk=\"\r\n", "E", "k", "\""},
      {"[main]\r\nk2=x\r\n", " main ", " k2 ", "x"},                      // blanks around names
  };
  for (const auto& c : cases) {
    dir.write("test.ini", c.file);
    std::string v = "unset";
    EXPECT_EQ(ini.ReadValue(c.section, c.key, v), c.expected != nullptr) << c.file;
    EXPECT_EQ(v, c.expected ? c.expected : "unset") << c.file;
  }
  // A whole section is read as it stands, quotes included.
  dir.write("test.ini", "[E]\r\nk=\"q\"\r\n");
  std::vector<std::string> keys, values;
  ASSERT_TRUE(ini.ReadSection(" E ", keys, values));
  EXPECT_EQ(values, std::vector<std::string>{"\"q\""});
}

TEST_F(FileRules, WritesKeepTheMarkAndTurnABareKeyLineIntoItsEntry) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* after;
  } cases[] = {
      {"\xEF\xBB\xBF[main]\r\nLG no=3\r\n", "main", "k", "\xEF\xBB\xBF[main]\r\nLG no=3\r\nk=v\r\n"},
      {"\xEF\xBB\xBF[main]\nLG no=3\n", "main", "LG no", "\xEF\xBB\xBF[main]\r\nLG no=v\r\n"},
      {"\xEF\xBB\xBF", "main", "k", "\xEF\xBB\xBF[main]\r\nk=v\r\n"},  // the header right after the mark
      {"[s]\r\nflag\r\nother=1\r\n", "s", "FLAG", "[s]\r\nflag=v\r\nother=1\r\n"},
      {"[s]\r\n  Flag  \r\n[t]\r\n", "s", "flag", "[s]\r\nFlag=v\r\n[t]\r\n"},
      {" main ", " main ", " k2 ", nullptr},
  };
  for (const auto& c : cases) {
    dir.write("test.ini", c.before);
    ASSERT_TRUE(ini.WriteValue(c.section, c.key, "v")) << c.before;
    if (c.after) {
      EXPECT_EQ(dir.read("test.ini"), c.after) << c.before;
    }
    std::string v;
    ASSERT_TRUE(ini.ReadValue(c.section, c.key, v)) << c.before;
    EXPECT_EQ(v, "v");
  }
}

// A FIFO, a device, a folder or a link to one given as an INI file: every
// access returns at once with a clear reason, and nothing replaces it.
TEST_F(FileRules, OnlyRegularFilesAreReadOrReplaced) {
  ::alarm(20);  // before the fix, opening the FIFO waited for ever
  ASSERT_EQ(::mkfifo(dir.file("fifo.ini").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.file("fifo.ini"), dir.file("link-to-fifo.ini"));
  std::filesystem::create_symlink("/dev/zero", dir.file("zero.ini"));
  std::filesystem::create_directory(dir.file("folder.ini"));
  for (const char* name : {"fifo.ini", "link-to-fifo.ini", "zero.ini", "folder.ini"}) {
    CDS_CIni odd(name);
    std::string v = "unset";
    EXPECT_FALSE(odd.ReadValue("main", "LG no", v)) << name;
    EXPECT_EQ(v, "unset");
    EXPECT_NE(odd.LastErrorDescription().find("not a regular file"), std::string::npos)
        << name << ": " << odd.LastErrorDescription();
    EXPECT_FALSE(odd.WriteValue("main", "LG no", "1")) << name;
    EXPECT_NE(odd.LastErrorDescription().find("not a regular file"), std::string::npos) << name;
  }
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("fifo.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
  ::alarm(0);

  dir.write("big.ini", std::string(4096, 'x'));
  const std::string error = test::errorOf(safefile::readWhole(dir.file("big.ini"), 1024));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
  EXPECT_TRUE(test::succeeded(safefile::readWhole(dir.file("big.ini"), 4096)));
}

// Temporary files of our own naming are removed when no live writer holds
// them; anything else stays.
TEST_F(FileRules, StaleTemporaryFilesOfOurNamingAreRemoved) {
  const std::vector<std::string> names{"vtrgames.ini", "vantor.ini"};
  for (const char* f : {"vtrgames.ini.tmp-a1B2c3", "vantor.ini.tmp-zzzzzz", "vtrgames.ini.tmp-LIVE00",
                        "vtrgames.ini.tmp-abc", "notes.txt.tmp-abcdef", "vtrgames.ini", "vtrgames.ini.tmp-abcdefg"})
    dir.write(f, "x");
  // A writer at work holds its temporary file locked.
  const int live = ::open(dir.file("vtrgames.ini.tmp-LIVE00").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  EXPECT_EQ(safefile::removeStaleTemporaries(dir.path(), names), 2);
  ::close(live);
  for (const char* gone : {"vtrgames.ini.tmp-a1B2c3", "vantor.ini.tmp-zzzzzz"}) EXPECT_FALSE(dir.exists(gone)) << gone;
  for (const char* kept : {"vtrgames.ini.tmp-LIVE00", "vtrgames.ini.tmp-abc", "notes.txt.tmp-abcdef", "vtrgames.ini",
                           "vtrgames.ini.tmp-abcdefg"})
    EXPECT_TRUE(dir.exists(kept)) << kept;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Another program cuts the file short or rewrites it in place (same file,
// no rename) while this one holds its content: the held content stays whole
// and readable, and the next read sees the file as it is now.
TEST_F(FileRules, AFileCutOrRewrittenInPlaceWhileHeldIsReadAnew) {
  // Large enough to be read in place (mapped) rather than copied.
  const MapFromOneMiB mapped;
  constexpr int kGames = 60000;
  const std::string lastGame = "Game " + std::to_string(kGames - 1);
  std::string big = "[main]\r\nk=old\r\n";
  for (int i = 0; i < kGames; ++i) big += "[Game " + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
  ASSERT_GT(big.size(), size_t{1} << 20);
  dir.write("test.ini", big);
  std::string v;
  ASSERT_TRUE(ini.ReadValue(lastGame, "k", v));
  const Expected<inistore::Snapshot> now = inistore::snapshot(dir.file("test.ini"));
  ASSERT_TRUE(test::succeeded(now));
  ASSERT_FALSE(now->missing);
  std::shared_ptr<const IniDocument> held = now->doc;
  // Read in place: the case where a change under it would do harm.
  ASSERT_NE(held->mappedFile(), nullptr);
  EXPECT_TRUE(held->mappedFile()->mapsTheFile());
  struct stat before {};
  ASSERT_EQ(::stat(dir.file("test.ini").c_str(), &before), 0);

  auto outsideWrite = [&](const std::string& bytes, int flags) {
    const int fd = ::open(dir.file("test.ini").c_str(), O_WRONLY | flags);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  };
  const struct {
    std::string bytes;
    int flags;
    const char* main;
    bool lastGame;
  } cases[] = {
      {"[main]\r\nk=cut\r\n", O_TRUNC, "cut", false},
      {std::string(big).replace(big.find("k=old"), 5, "k=new"), 0, "new", true},  // same size, over it
      {"[main]\r\nk=short\r\n", O_TRUNC, "short", false},
  };
  for (const auto& c : cases) {
    outsideWrite(c.bytes, c.flags);
    struct stat after {};
    ASSERT_EQ(::stat(dir.file("test.ini").c_str(), &after), 0);
    ASSERT_EQ(after.st_ino, before.st_ino) << "changed in place";
    // The held content, every line of it.
    size_t entries = 0;
    for (size_t i = 0; i < held->sectionCount(); ++i)
      held->forEachEntryAt(i, [&](std::string_view, std::string_view value) { entries += !value.empty(); });
    EXPECT_EQ(entries, kGames + 1u);
    ASSERT_TRUE(held->value(lastGame, "k", v));
    EXPECT_EQ(v, std::to_string(kGames - 1));
    // What it read was moved apart before the file was let go.
    EXPECT_FALSE(held->mappedFile()->mapsTheFile());
    // The file as it is now.
    ASSERT_TRUE(ini.ReadValue("main", "k", v));
    EXPECT_EQ(v, c.main);
    v = "none";
    EXPECT_EQ(ini.ReadValue(lastGame, "k", v), c.lastGame) << c.main;
  }
}

// A large file that another program holds open for writing is not read in
// place (nothing would warn of its changes) but copied, and reads the same.
TEST_F(FileRules, AFileOpenForWritingElsewhereIsCopiedNotMapped) {
  const MapFromOneMiB mapped;
  std::string big = "[main]\r\nk=v\r\n";
  while (big.size() < (size_t{2} << 20)) big += "[Game " + std::to_string(big.size()) + "]\r\nk=1\r\n";
  dir.write("test.ini", big);
  const int writer = ::open(dir.file("test.ini").c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  const Expected<inistore::Snapshot> now = inistore::snapshot(dir.file("test.ini"));
  ::close(writer);
  ASSERT_TRUE(test::succeeded(now));
  EXPECT_EQ(now->doc->mappedFile(), nullptr);
  EXPECT_EQ(now->doc->text(), big);
  std::string v;
  ASSERT_TRUE(now->doc->value("main", "k", v));
  EXPECT_EQ(v, "v");
}

// One program per data directory: while one holds it, another is told so.
TEST(DataDirectoryClaim, ASecondProgramFindsTheDirectoryTaken) {
  test::TempDataDir dir;
  int toParent[2], toChild[2];
  ASSERT_EQ(::pipe(toParent), 0);
  ASSERT_EQ(::pipe(toChild), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const char claimed = datadir::claim().ours() ? 'y' : 'n';
    (void)!::write(toParent[1], &claimed, 1);
    char done;
    (void)!::read(toChild[0], &done, 1);  // hold the directory until the parent has tried
    ::_exit(0);
  }
  char claimed = 0;
  ASSERT_EQ(::read(toParent[0], &claimed, 1), 1);
  EXPECT_EQ(claimed, 'y');
  EXPECT_EQ(datadir::claim().state, datadir::Claim::State::Taken);
  (void)!::write(toChild[1], "x", 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(datadir::claim().ours()) << "free again once the first has ended";
  EXPECT_TRUE(datadir::claim().ours());
}

// A lock file this program may not write still locks; one that cannot be
// opened at all is reported, never taken for a free folder.
TEST(DataDirectoryClaim, AnOddLockFileNeverLetsASecondProgramIn) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // given the lock file's path
    datadir::Claim::State second;                   // what a second program finds
  };
  const Case cases[] = {
      {"mode 0444", [](const std::string& p) { std::ofstream(p).flush(); ::chmod(p.c_str(), 0444); },
       datadir::Claim::State::Taken},
      {"a folder", [](const std::string& p) { ::mkdir(p.c_str(), 0755); }, datadir::Claim::State::Taken},
      {"a symbolic link", [](const std::string& p) { (void)!::symlink("/dev/null", p.c_str()); },
       datadir::Claim::State::Failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDataDir dir;
    const std::string lock = dir.path() + "/" + datadir::kLockFile;
    c.make(lock);
    int toParent[2], toChild[2];
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(toChild), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const char state = static_cast<char>('0' + static_cast<int>(datadir::claim().state));
      (void)!::write(toParent[1], &state, 1);
      char done;
      (void)!::read(toChild[0], &done, 1);
      ::_exit(0);
    }
    char first = 0;
    ASSERT_EQ(::read(toParent[0], &first, 1), 1);
    const datadir::Claim second = datadir::claim();
    (void)!::write(toChild[1], "x", 1);
    ::waitpid(child, nullptr, 0);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) ::close(fd);
    EXPECT_EQ(second.state, c.second);
    if (c.second == datadir::Claim::State::Failed) {
      EXPECT_EQ(first, '0' + static_cast<int>(datadir::Claim::State::Failed)) << "the first is not let in either";
      EXPECT_NE(second.reason.find(datadir::kLockFile), std::string::npos) << second.reason;
    } else {
      EXPECT_EQ(first, '0' + static_cast<int>(datadir::Claim::State::Ours));
    }
  }
}

}  // namespace
}  // namespace vantor
