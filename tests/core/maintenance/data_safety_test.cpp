// The whole-database rewrites (sort, delete, import) never lose a game: not
// to a damaged games list, not to a second program writing at the same
// time, not a key of a game's section, not the file's encoding; and each
// keeps the database it replaces as a dated copy.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "fixture.h"
#include "importer/Import.h"
#include "ini/SafeFile.h"
#include "maintenance/AddGame.h"
#include "maintenance/Delete.h"
#include "maintenance/LineLog.h"
#include "maintenance/Sort.h"
#include "store/Backups.h"
#include "support/Succeeded.h"

namespace fs = std::filesystem;

namespace vantor::test {
namespace {

using maintenance::LineLog;
using Names = std::vector<std::string>;

// The operations below fail with the error's message in `error`.
bool failed(const Error& e, std::string& error) {
  error = e.message;
  return false;
}

bool sortDb(std::string& error) {
  LineLog log;
  const Status sorted = maintenance::sortDatabase(log);
  return sorted || failed(sorted.error(), error);
}

bool deleteDb(const std::string& name, std::string& error) {
  LineLog log;
  const Expected<maintenance::DeleteSearch> search = maintenance::searchGame(name, log);
  if (!search) return failed(search.error(), error);
  const Expected<maintenance::DeleteResult> result = maintenance::rewriteWithout(search->table, name, log);
  return result || failed(result.error(), error);
}

// Imports one SNES file named `name`.
bool importDb(const TempDataDir& dir, const std::string& name, std::string& error) {
  const fs::path roms = fs::path(dir.path()) / "roms";
  fs::create_directories(roms);
  std::ofstream(roms / (name + ".smc")) << "x";
  importer::Request request;
  request.folder = roms.string();
  request.format = "SNES";
  const Expected<importer::Summary> summary = importer::importFolder(request);
  return summary || failed(summary.error(), error);
}

struct Operation {
  const char* name;
  std::function<bool(const TempDataDir&, std::string&)> run;
};
const std::vector<Operation>& rewrites() {
  static const std::vector<Operation> ops{
      {"sort", [](const TempDataDir&, std::string& e) { return sortDb(e); }},
      {"delete", [](const TempDataDir&, std::string& e) { return deleteDb("Beta", e); }},
      {"import", [](const TempDataDir& d, std::string& e) { return importDb(d, "Delta", e); }},
  };
  return ops;
}

constexpr const char* kGames =
    "[Gamma]\r\nGamename=Gamma\r\nGame No=1\r\nFormat=SNES\r\n"
    "[Alpha]\r\nGamename=Alpha\r\nGame No=2\r\nFormat=NES\r\n"
    "[Beta]\r\nGamename=Beta\r\nGame No=3\r\nFormat=SNES\r\n";

// A damaged games list: every rewrite refuses with a message that says what
// is wrong and how to repair it, and neither the database nor the sort's
// copy is touched.
TEST(DataSafety, RewritesRefuseToDropGamesTheListDoesNotName) {
  const std::string lists[] = {
      std::string("[ma\0n]\r\nLG no=3\r\n1=Gamma\r\n2=Alpha\r\n3=Beta\r\n", 43),
      "[main]\r\nLG no=-5\r\n1=Gamma\r\n2=Alpha\r\n3=Beta\r\n",
      "[main]\r\nLG no=abc\r\n1=Gamma\r\n2=Alpha\r\n3=Beta\r\n",
      "[main]\r\nLG no=0\r\n1=Gamma\r\n2=Alpha\r\n3=Beta\r\n",
      "[main]\r\nLG no=2\r\n1=Gamma\r\n2=Beta\r\n",  // Alpha is not listed
  };
  for (const auto& op : rewrites()) {
    for (const std::string& list : lists) {
      TempDataDir dir;
      dir.write(gamesdb::kFile, list + kGames);
      dir.write(gamesdb::kSortScratch, "the last sort's copy");
      std::string error;
      EXPECT_FALSE(op.run(dir, error)) << op.name << " on " << list;
      EXPECT_EQ(error.rfind("The games database was not changed", 0), 0u) << error;
      EXPECT_NE(error.find("rebuild the games list"), std::string::npos) << error;
      EXPECT_EQ(dir.read(gamesdb::kFile), list + kGames) << op.name;
      EXPECT_EQ(dir.read(gamesdb::kSortScratch), "the last sort's copy") << op.name;
    }
  }
}

// A count beyond the listed entries writes the games that are listed, and
// no empty entry or nameless section.
TEST(DataSafety, CountBeyondTheEntriesWritesNoGhostGames) {
  for (const char* count : {"50", "99999999999"}) {
    TempDataDir dir;
    dir.write(gamesdb::kFile, std::string("[main]\r\nLG no=") + count + "\r\n1=Gamma\r\n2=Alpha\r\n3=Beta\r\n" + kGames);
    std::string error;
    ASSERT_TRUE(sortDb(error)) << error;
    const std::string after = dir.read(gamesdb::kFile);
    EXPECT_EQ(mainList(), (Names{"Alpha", "Beta", "Gamma"})) << count;
    EXPECT_EQ(after.find("[]"), std::string::npos) << after;
    EXPECT_EQ(after.find("=\r\n"), std::string::npos) << after;
  }
}

// Every entry of a game's section, unknown keys and comments too, stays in
// its order through every rewrite; only "Game no" changes.
TEST(DataSafety, EveryEntryOfAGamesSectionSurvivesEachRewrite) {
  const std::string alpha =
      "[Alpha]\r\nGamename=Alpha\r\nRating=5\r\nGame No=3\r\nFormat=NES\r\n; my note\r\nPlayed=yes\r\n"
      "Filename=/roms/a.nes\r\nOther Tool=x=y\r\n";
  for (const auto& op : rewrites()) {
    TempDataDir dir;
    dir.write(gamesdb::kFile,
              "[main]\r\nLG no=3\r\n1=Gamma\r\n2=Beta\r\n3=Alpha\r\n"
              "[Gamma]\r\nGamename=Gamma\r\nGame No=1\r\nFormat=SNES\r\n"
              "[Beta]\r\nGamename=Beta\r\nGame No=2\r\nFormat=SNES\r\n" +
                  alpha);
    std::string error;
    ASSERT_TRUE(op.run(dir, error)) << op.name << ": " << error;
    const Names list = mainList();
    const auto at = std::find(list.begin(), list.end(), "Alpha") - list.begin() + 1;
    std::string expected = alpha;
    expected.replace(expected.find("Game No=3"), 9, "Game No=" + std::to_string(at));
    EXPECT_NE(dir.read(gamesdb::kFile).find(expected), std::string::npos) << op.name << "\n" << dir.read(gamesdb::kFile);
  }
}

// A Windows-1252 database stays Windows-1252, a byte-order mark stays, and a
// name Windows-1252 cannot hold turns the file into UTF-8.
TEST(DataSafety, RewritesKeepTheFilesEncoding) {
  const std::string cp1252 =
      "[main]\r\nLG no=2\r\n1=Caf\xE9\r\n2=Beta\r\n[Caf\xE9]\r\nGamename=Caf\xE9\r\nGamedesc=\x80 5\r\n"
      "[Beta]\r\nGamename=Beta\r\n";
  for (const auto& op : rewrites()) {
    TempDataDir dir;
    dir.write(gamesdb::kFile, cp1252);
    std::string error;
    ASSERT_TRUE(op.run(dir, error)) << op.name << ": " << error;
    const std::string after = dir.read(gamesdb::kFile);
    EXPECT_NE(after.find("[Caf\xE9]\r\nGamename=Caf\xE9\r\n"), std::string::npos) << op.name << "\n" << after;
    EXPECT_NE(after.find("Gamedesc=\x80 5"), std::string::npos) << op.name;
    EXPECT_EQ(after.find("\xC3\xA9"), std::string::npos) << op.name << " wrote UTF-8";
  }
  {
    TempDataDir dir;
    dir.write(gamesdb::kFile, "\xEF\xBB\xBF[main]\r\nLG no=2\r\n1=Zeta\r\n2=Caf\xC3\xA9\r\n[Zeta]\r\nGamename=Zeta\r\n"
                              "[Caf\xC3\xA9]\r\nGamename=Caf\xC3\xA9\r\n");
    std::string error;
    ASSERT_TRUE(sortDb(error)) << error;
    EXPECT_EQ(dir.read(gamesdb::kFile).rfind("\xEF\xBB\xBF[main]\r\nLG no=2\r\n1=Caf\xC3\xA9\r\n2=Zeta\r\n", 0), 0u)
        << dir.read(gamesdb::kFile);
  }
  {
    TempDataDir dir;
    dir.write(gamesdb::kFile, cp1252);
    std::string error;
    ASSERT_TRUE(importDb(dir, "\xE6\x97\xA5\xE6\x9C\xAC", error)) << error;  // 日本
    const std::string after = dir.read(gamesdb::kFile);
    EXPECT_NE(after.find("[Caf\xC3\xA9]"), std::string::npos) << "converted to UTF-8 as a whole";
    EXPECT_NE(after.find("\xE6\x97\xA5\xE6\x9C\xAC"), std::string::npos);
  }
}

// Each rewrite first keeps the database it replaces in backups/ (a hard link
// to the old file), and the newest ten are kept.
TEST(DataSafety, EachRewriteKeepsTheOldDatabaseAsADatedCopy) {
  TempDataDir dir;
  writeDatabase(dir, games({"b", "a"}));
  struct stat before {};
  ASSERT_EQ(::stat(dir.file(gamesdb::kFile).c_str(), &before), 0);
  const std::string old = dir.read(gamesdb::kFile);
  std::string error;
  ASSERT_TRUE(sortDb(error)) << error;
  auto copies = backups::datedCopies();
  ASSERT_EQ(copies.size(), 1u);
  struct stat copy {};
  ASSERT_EQ(::stat(copies[0].path.c_str(), &copy), 0);
  EXPECT_EQ(copy.st_ino, before.st_ino) << "a hard link to the old file";
  const Expected<std::string> kept = safefile::readWhole(copies[0].path);
  ASSERT_TRUE(test::succeeded(kept));
  EXPECT_EQ(*kept, old);
  EXPECT_EQ(copies[0].change, backups::Change::Sort);
  EXPECT_EQ(copies[0].games, 2) << "the games the kept database holds";

  for (int i = 0; i < 12; ++i) {
    CDS_CIni db(gamesdb::kFile);
    ASSERT_TRUE(gamesdb::appendGame(db, game("g" + std::to_string(i))));
    const std::string beforeSort = dir.read(gamesdb::kFile);
    ASSERT_TRUE(sortDb(error)) << error;
    copies = backups::datedCopies();
    const Expected<std::string> newest = safefile::readWhole(copies[0].path);
    ASSERT_TRUE(test::succeeded(newest));
    EXPECT_EQ(*newest, beforeSort) << "the newest copy comes first";
  }
  EXPECT_EQ(copies.size(), 10u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.file(backups::kFolder)), fs::directory_iterator()), 10);
}

// Copies keep the order they were made in whatever the clock says: after
// the clock went back (copies named by a clock ahead of today's, in the
// old local-time names and in the numbered ones), the copy a rewrite makes
// is still the newest, is never pruned, and the oldest go first.
TEST(DataSafety, TheNewestDatedCopySurvivesAClockThatWentBack) {
  struct Case {
    const char* what;
    std::function<std::string(int)> name;  // the i-th copy made before, oldest first
  };
  const Case cases[] = {
      {"old names, a year ahead", [](int i) { return "vtrgames-20990101-1200" + std::to_string(10 + i) + "-000.ini"; }},
      {"numbered names, a year ahead",
       [](int i) { return "vtrgames-n00000" + std::to_string(10 + i) + "-20990101T1200" + std::to_string(10 + i) +
                          "Z-sort-3.ini"; }},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    writeDatabase(dir, games({"b", "a"}));
    fs::create_directories(dir.file(backups::kFolder));
    for (int i = 0; i < 10; ++i) dir.write(std::string(backups::kFolder) + "/" + c.name(i), "copy " + std::to_string(i));
    const std::string beforeSort = dir.read(gamesdb::kFile);
    std::string error;
    ASSERT_TRUE(sortDb(error)) << error;
    const std::vector<backups::Copy> copies = backups::datedCopies();
    ASSERT_EQ(copies.size(), 10u) << c.what;
    const Expected<std::string> newest = safefile::readWhole(copies[0].path);
    ASSERT_TRUE(test::succeeded(newest));
    EXPECT_EQ(*newest, beforeSort) << c.what << ": the copy just made is the newest";
    EXPECT_FALSE(fs::exists(dir.file(std::string(backups::kFolder) + "/" + c.name(0)))) << c.what << ": oldest pruned";
    for (size_t i = 1; i < copies.size(); ++i)
      EXPECT_EQ(dir.read(std::string(backups::kFolder) + "/" + fs::path(copies[i].path).filename().string()),
                "copy " + std::to_string(10 - i))
          << c.what;
  }
}

// A whole rewrite whose old database cannot be kept in backups/ does not
// run: it says why and leaves the database and the sort's copy as they were.
TEST(DataSafety, ARewriteThatCannotKeepItsDatedCopyChangesNothing) {
  struct Blocker {
    const char* what;
    std::function<void(const TempDataDir&)> make;
    const char* reason;
  };
  const Blocker blockers[] = {
      {"backups is a file", [](const TempDataDir& d) { d.write(backups::kFolder, "not a folder"); }, "Not a directory"},
      {"backups cannot be written",
       [](const TempDataDir& d) {
         fs::create_directories(d.file(backups::kFolder));
         ::chmod(d.file(backups::kFolder).c_str(), 0555);
       },
       "Permission denied"},
  };
  std::vector<Operation> ops = rewrites();
  ops.push_back({"restore", [](const TempDataDir&, std::string& e) {
                   const Status restored = gamesdb::restoreDatabase("[main]\r\nLG no=0\r\n");
                   return restored || failed(restored.error(), e);
                 }});
  for (const Blocker& b : blockers) {
    if (std::string(b.reason) == "Permission denied" && ::geteuid() == 0) {
      std::printf("[ SKIPPED  ] %s: the super-user may write anywhere\n", b.what);
      continue;
    }
    for (const auto& op : ops) {
      TempDataDir dir;
      const std::string list = "[main]\r\nLG no=3\r\n1=Gamma\r\n2=Alpha\r\n3=Beta\r\n";
      dir.write(gamesdb::kFile, list + kGames);
      dir.write(gamesdb::kSortScratch, "the last sort's copy");
      b.make(dir);
      std::string error;
      EXPECT_FALSE(op.run(dir, error)) << op.name << ", " << b.what;
      EXPECT_NE(error.find(std::string("the copy of the database could not be kept in backups/: ") + b.reason),
                std::string::npos)
          << op.name << ", " << b.what << ": " << error;
      EXPECT_EQ(dir.read(gamesdb::kFile), list + kGames) << op.name << ", " << b.what;
      EXPECT_EQ(dir.read(gamesdb::kSortScratch), "the last sort's copy") << op.name << ", " << b.what;
      ::chmod(dir.file(backups::kFolder).c_str(), 0755);
    }
  }
}

// Two programs adding 200 games each to the same database, one of them
// sorting after every tenth: every game acknowledged is in the file.
TEST(DataSafety, TwoProcessesWritingAtOnceLoseNothing) {
  TempDataDir dir;
  dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
  auto writer = [](const std::string& prefix, bool sorting) {
    CDS_CIni db(gamesdb::kFile);
    for (int i = 0; i < 200; ++i) {
      maintenance::NewGame g{prefix + std::to_string(i), "SNES", "", "/roms/x.smc", "", "", "", "d", "", ""};
      std::string error;
      if (!maintenance::checkNewGame(g, db) || !maintenance::addGame(g, db)) return 1;
      if (sorting && i % 10 == 9 && !sortDb(error)) return 2;
    }
    return 0;
  };
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) ::_exit(writer(c == 0 ? "First " : "Second ", c == 0));
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a write was refused or failed";
  }
  const Names list = mainList();
  EXPECT_EQ(list.size(), 400u);
  std::set<std::string> names(list.begin(), list.end());
  for (int i = 0; i < 200; ++i) {
    EXPECT_TRUE(names.count("First " + std::to_string(i))) << i;
    EXPECT_TRUE(names.count("Second " + std::to_string(i))) << i;
  }
}

}  // namespace
}  // namespace vantor::test
