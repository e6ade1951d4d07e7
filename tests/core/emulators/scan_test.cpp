#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "emulators/Scan.h"
#include "store/Settings.h"
#include "support/TempDataDir.h"

namespace fs = std::filesystem;

namespace vantor::emulators::scan {
namespace {

// A folder tree under a fresh temporary folder.
class Tree : public ::testing::Test {
 protected:
  std::string root() const { return dir.path() + "/tree"; }
  void file(const std::string& rel, const std::string& bytes = "x") {
    const fs::path p = fs::path(root()) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p) << bytes;
  }
  void folder(const std::string& rel) { fs::create_directories(fs::path(root()) / rel); }
  std::vector<std::string> paths(const Result& r) {
    std::vector<std::string> out;
    for (const Match& m : r.matches) out.push_back(m.path());
    return out;
  }
  test::TempDataDir dir;
};

TEST_F(Tree, OneMatch) {
  file("emus/mame/mame.exe", "12345");
  file("emus/mame/mame.ini");
  file("roms/pacman.zip");
  const Result r = findFiles(root(), "mame.exe");
  EXPECT_EQ(paths(r), std::vector<std::string>{root() + "/emus/mame/mame.exe"});
  EXPECT_EQ(r.fileCount, 1u);
  EXPECT_EQ(r.directoryCount, 3u);
  EXPECT_EQ(r.totalSize, 5u);
  EXPECT_EQ(r.folder, root() + "/");
  EXPECT_EQ(r.lastMatchFolder, root() + "/emus/mame/");
  EXPECT_TRUE(r.errors.empty());
  EXPECT_EQ(countText(r), "1 Files found in 4 Directories");
  EXPECT_EQ(sizeText(r, ","), "Size of files found under " + root() + "/ = 5 Bytes");
}

TEST_F(Tree, NoMatch) {
  file("a/b/raine.exe");
  folder("c");
  const Result r = findFiles(root() + "/", "mame.exe");
  EXPECT_TRUE(r.matches.empty());
  EXPECT_EQ(r.fileCount, 0u);
  EXPECT_EQ(r.lastMatchFolder, "");
  EXPECT_EQ(countText(r), "0 Files found in 4 Directories");
  EXPECT_EQ(doneText(r.fileCount), "Done. 0 Files Found");
}

TEST_F(Tree, TwoMatchesCapitalsAndNoExeEnding) {
  file("win/MAME.EXE", "123");
  file("usr/games/mame", "4567");
  ASSERT_EQ(::chmod((root() + "/usr/games/mame").c_str(), 0755), 0);  // a program
  file("usr/games/mame.sh");
  folder("usr/games/mame.d");  // a folder of that name is no match
  file("usr/games/mame.d/readme");
  const Result r = findFiles(root(), "mame.exe");
  EXPECT_EQ(paths(r), (std::vector<std::string>{root() + "/usr/games/mame", root() + "/win/MAME.EXE"}));
  EXPECT_EQ(r.fileCount, 2u);
  EXPECT_EQ(r.totalSize, 7u);
  EXPECT_EQ(r.lastMatchFolder, root() + "/win/");
}

TEST_F(Tree, WithoutExeOnlyAnExecutableRegularFileMatches) {
  file("usr/bin/perl", "#!/bin/sh\n");
  ASSERT_EQ(::chmod((root() + "/usr/bin/perl").c_str(), 0755), 0);
  file("usr/share/doc/perl", std::string(161, 'd'));  // a data file of that name
  file("usr/lib/perl/PERL.EXE", "MZ");               // ".exe" is taken as it is
  const Result r = findFiles(root(), "perl.exe");
  EXPECT_EQ(paths(r), (std::vector<std::string>{root() + "/usr/bin/perl", root() + "/usr/lib/perl/PERL.EXE"}));
  EXPECT_EQ(r.fileCount, 2u);
}

TEST(ScanTexts, ErrorsMakeOneListAndNothingFoundSaysSo) {
  std::vector<Error> errors;
  for (int i = 1; i <= 3; ++i) errors.push_back(Error{"broken " + std::to_string(i), i});
  EXPECT_EQ(errorsText(errors), "Error: 1 - broken 1\nError: 2 - broken 2\nError: 3 - broken 3");
  EXPECT_EQ(errorsText(errors, 2), "Error: 1 - broken 1\nError: 2 - broken 2\n... and 1 more");
  EXPECT_EQ(nothingFoundText("mame.exe", "/home/me/emus"),
            "Nothing was found: there is no mame.exe under /home/me/emus. Choose another emulator folder in Options, "
            "or push cancel to exit");
}

TEST(ScanNames, Matching) {
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"mame.exe", "mame.exe", true},  {"MAME.EXE", "mame.exe", true}, {"mame", "mame.exe", true},
      {"Mame", "mame.exe", true},      {"mame32", "mame.exe", false},  {"mame.ex", "mame.exe", false},
      {"xmame", "mame.exe", false},    {"mame.bat", "mame.exe", false}, {"raine", "raine", true},
      {".exe", ".exe", true},          {"", ".exe", false},
  };
  for (const auto& [entry, search, match] : cases) EXPECT_EQ(nameMatches(entry, search), match) << entry << " / " << search;
}

TEST_F(Tree, LinksAreNotFollowedIntoFolders) {
  file("a/b/mame");
  ASSERT_EQ(::chmod((root() + "/a/b/mame").c_str(), 0755), 0);  // a program
  fs::create_directory_symlink(root(), root() + "/a/b/loop");  // a loop back to the top
  fs::create_directory_symlink(root() + "/a", root() + "/a/mame");  // a link named like the program
  file("elsewhere/mame.exe");
  fs::create_symlink(root() + "/elsewhere/mame.exe", root() + "/a/b/mame.exe");  // a link to a program matches
  const Result r = findFiles(root(), "mame.exe");
  EXPECT_EQ(paths(r), (std::vector<std::string>{root() + "/a/b/mame", root() + "/a/b/mame.exe",
                                                root() + "/elsewhere/mame.exe"}));
  EXPECT_EQ(r.directoryCount, 3u);
  EXPECT_TRUE(r.errors.empty());
}

TEST_F(Tree, UnreadableFolderIsSkippedSilently) {
  file("open/mame.exe");
  file("locked/inner/mame.exe");
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod((root() + "/locked").c_str(), 0), 0);
  auto walkIsRight = [&] {
    const Result r = findFiles(root(), "mame.exe");
    return paths(r) == std::vector<std::string>{root() + "/open/mame.exe"} && r.errors.empty() &&
           r.directoryCount == 2u;
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(walkIsRight());
  } else {
    // The super-user reads every folder: walk as an ordinary user instead.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(walkIsRight() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
  ::chmod((root() + "/locked").c_str(), 0755);
}

TEST(ScanErrors, WhichErrorsAreSilent) {
  EXPECT_TRUE(skippedSilently(std::make_error_code(std::errc::permission_denied)));
  EXPECT_TRUE(skippedSilently(std::make_error_code(std::errc::operation_not_permitted)));
  EXPECT_TRUE(skippedSilently(std::make_error_code(std::errc::no_such_file_or_directory)));
  EXPECT_FALSE(skippedSilently(std::make_error_code(std::errc::filename_too_long)));
  EXPECT_FALSE(skippedSilently(std::make_error_code(std::errc::io_error)));
  EXPECT_EQ(errorText(Error{"Input/output error", 5}), "Error: 5 - Input/output error");
}

TEST_F(Tree, OtherErrorsAbandonTheirFolderAndTheWalkGoesOn) {
  // A folder too deep to be named by its full path cannot be opened.
  file("a/mame.exe");
  file("z/mame.exe");
  folder("deep");
  const std::string name(200, 'd');
  const std::string start = fs::current_path();
  ASSERT_EQ(::chdir((root() + "/deep").c_str()), 0);
  for (int i = 0; i < 24; ++i) {
    ASSERT_EQ(::mkdir(name.c_str(), 0755), 0);
    ASSERT_EQ(::chdir(name.c_str()), 0);
  }
  ASSERT_EQ(::chdir(start.c_str()), 0);
  const Result r = findFiles(root(), "mame.exe");
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0].code, ENAMETOOLONG);
  EXPECT_EQ(paths(r), (std::vector<std::string>{root() + "/a/mame.exe", root() + "/z/mame.exe"}));
  // The standard library cannot remove a path that long; rm can.
  EXPECT_EQ(std::system(("rm -rf '" + root() + "/deep'").c_str()), 0);
}

TEST_F(Tree, CancelStopsTheWalk) {
  struct StopAfterFirst : Progress {
    int64_t calls = 0;
    void report(int64_t visited, int64_t, std::string_view) override { calls = visited; }
    bool cancelled() const override { return calls >= 1; }
  } observer;
  file("a/mame.exe");
  file("b/mame.exe");
  const Result r = findFiles(root(), "mame.exe", observer);
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(observer.calls, 1);
  EXPECT_TRUE(r.matches.empty());
}

// One report after each folder read: the folders read so far (no total is
// known) and the text shown beside the bar, matches counted as they come.
TEST_F(Tree, ReportsEachFolderWithTheMatchesSoFar) {
  struct Reports : Progress {
    std::vector<std::pair<int64_t, std::string>> seen;
    void report(int64_t done, int64_t total, std::string_view label) override {
      EXPECT_EQ(total, 0);
      seen.emplace_back(done, label);
    }
  } reports;
  file("a/mame.exe");
  file("b/c/mame");
  ::chmod((root() + "/b/c/mame").c_str(), 0755);
  const Result r = findFiles(root(), "mame.exe", reports);
  EXPECT_EQ(r.fileCount, 2u);
  // The start folder, a, b, b/c: in the order they are read.
  EXPECT_EQ(reports.seen, (std::vector<std::pair<int64_t, std::string>>{
                              {1, "Folders searched: 1    Matches: 0"},
                              {2, "Folders searched: 2    Matches: 1"},
                              {3, "Folders searched: 3    Matches: 1"},
                              {4, "Folders searched: 4    Matches: 2"}}));
}

TEST(ScanTexts, StartFolderAndNumbers) {
  test::TempDataDir dir;
  CDS_CIni ini(settings::kFile);
  settings::writeDefaults(ini);  // EmDir = Empty
  EXPECT_EQ(startFolder(ini), "/");
  EXPECT_EQ(readyText("mame.exe", startFolder(ini)), "Ready to search for mame.exe In /");
  ASSERT_TRUE(ini.WriteValue("Options", "EMDIR", "/home/me/emus"));
  EXPECT_EQ(startFolder(ini), "/home/me/emus");
  EXPECT_EQ(lookingText("mame.exe"), "Looking for : mame.exe ... Please Wait!");

  EXPECT_EQ(groupDigits(0, ","), "0");
  EXPECT_EQ(groupDigits(999, ","), "999");
  EXPECT_EQ(groupDigits(1000, ","), "1,000");
  EXPECT_EQ(groupDigits(1234567, "."), "1.234.567");
  // Sizes are not limited to 32 bits.
  EXPECT_EQ(groupDigits(5'000'000'000ULL, ","), "5,000,000,000");

  const Match m{"/usr/games/", "mame", 10, 0};
  const std::string entry = listEntry(m, "12/12/2026 22:00");
  EXPECT_EQ(entry, "/usr/games/mame\t12/12/2026 22:00");
  EXPECT_EQ(entryPath(entry), "/usr/games/mame");
  EXPECT_EQ(entryPath("/no/tab"), "/no/tab");
}

}  // namespace
}  // namespace vantor::emulators::scan
