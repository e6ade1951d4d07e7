// Importing a folder of games into the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "importer/Import.h"
#include "ini/CDS_CIni.h"
#include "store/GamesDatabase.h"
#include "support/TempDataDir.h"
#include "support/Succeeded.h"

namespace fs = std::filesystem;

namespace vantor {
namespace {

void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

TEST(Import, ExtensionsComeFromTheFormatsOwnFilterEntryPlusZip) {
  EXPECT_EQ(importer::extensionsFor("SNES"), (std::vector<std::string>{"smc", "sfc", "zip"}));
  EXPECT_EQ(importer::extensionsFor("Amiga"), (std::vector<std::string>{"adf", "zip"}));
  EXPECT_EQ(importer::extensionsFor("Megadrive / Genesis"), (std::vector<std::string>{"smd", "bin", "zip"}));
  EXPECT_EQ(importer::extensionsFor("PC"), (std::vector<std::string>{"exe", "zip"}));
  EXPECT_EQ(importer::extensionsFor("Lynx"), (std::vector<std::string>{"zip"}));
}

TEST(Import, NamesAreTidiedButKeepTheirTags) {
  EXPECT_EQ(importer::tidyName("Super_Mario_World_(USA)"), "Super Mario World (USA)");
  EXPECT_EQ(importer::tidyName("Zelda__[!]_"), "Zelda [!]");
  EXPECT_EQ(importer::tidyName("Plain"), "Plain");
}

class ImportFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    roms = fs::path(dir.path()) / "roms";
    pics = fs::path(dir.path()) / "pics";
    music = fs::path(dir.path()) / "music";
    dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
    CDS_CIni db(gamesdb::kFile);
    Gamerec existing;
    existing.Section = existing.Gamename = "zelda [!]";
    existing.Format = "SNES";
    existing.Gamedesc = "kept as it was";
    gamesdb::appendGame(db, existing);

    touch(roms / "Super_Mario_World_(USA).smc");
    touch(roms / "nested" / "deeper" / "F-Zero.SFC");
    touch(roms / "Zelda_[!].zip");                 // already in the database
    touch(roms / "other" / "Zelda [!].smc");       // the same name again
    touch(roms / "notes.txt");                     // not a SNES file
    touch(roms / "Sonic.smd");                     // another system's file
    touch(pics / "Super_Mario_World_(USA)-title.png");
    touch(pics / "super_mario_world_(usa).jpg");
    touch(pics / "F-Zero_title.gif");
    touch(music / "F-Zero.mp3");
    request.folder = roms.string();
    request.format = "SNES";
    request.picturesDir = pics.string();
    request.musicDir = music.string();
  }

  Gamerec game(const std::string& name) {
    std::vector<Gamerec> games;
    EXPECT_TRUE(test::succeeded(gamesdb::readAllGames(gamesdb::kFile, games)));
    for (const auto& g : games)
      if (g.Section == name) return g;
    ADD_FAILURE() << "no game " << name;
    return {};
  }

  test::TempDataDir dir;
  fs::path roms, pics, music;
  importer::Request request;
};

TEST_F(ImportFolder, AddsMatchingFilesWithTheirMediaAndSortsOnce) {
  const Expected<importer::Summary> imported = importer::importFolder(request);
  ASSERT_TRUE(test::succeeded(imported));
  const importer::Summary& summary = *imported;
  EXPECT_EQ(summary.added, 2);
  EXPECT_EQ(summary.duplicates, 2);
  EXPECT_EQ(summary.unreadable, 0);

  CDS_CIni db(gamesdb::kFile);
  EXPECT_EQ(gamesdb::readCount(db), 3);
  std::string first, second, third;
  db.ReadValue("main", "1", first);
  db.ReadValue("main", "2", second);
  db.ReadValue("main", "3", third);
  EXPECT_EQ((std::vector<std::string>{first, second, third}),
            (std::vector<std::string>{"F-Zero", "Super Mario World (USA)", "zelda [!]"}));

  const Gamerec mario = game("Super Mario World (USA)");
  EXPECT_EQ(mario.Filename, (roms / "Super_Mario_World_(USA).smc").string());
  EXPECT_EQ(mario.PicT, (pics / "Super_Mario_World_(USA)-title.png").string());
  EXPECT_EQ(mario.PicU, (pics / "super_mario_world_(usa).jpg").string());
  EXPECT_EQ(mario.Music, "");
  EXPECT_EQ(mario.Map, "Empty");
  EXPECT_EQ(mario.Walkthrough, "Empty");
  EXPECT_EQ(mario.Gamedesc, "Super Mario World (USA) - SNES");
  const Gamerec fzero = game("F-Zero");
  EXPECT_EQ(fzero.PicT, (pics / "F-Zero_title.gif").string());
  EXPECT_EQ(fzero.PicU, "");
  EXPECT_EQ(fzero.Music, (music / "F-Zero.mp3").string());
  EXPECT_EQ(game("zelda [!]").Gamedesc, "kept as it was");
}

// The import orders its games as the sort does, existing games keeping their
// place among equal names.
TEST_F(ImportFolder, OrdersNamesBeyondAsciiAsTheSortDoes) {
  const std::string precomposed = "Pok\u00e9mon", decomposed = "Poke\u0301mon";
  CDS_CIni db(gamesdb::kFile);
  Gamerec existing;
  existing.Section = existing.Gamename = decomposed;
  existing.Format = "SNES";
  gamesdb::appendGame(db, existing);
  const fs::path folder = roms / "names";
  for (const std::string& file : {std::string("Zelda"), std::string("\u014ckami"), std::string("Pok\u00e9mon_Stadium"),
                                  std::string("\u00c7a_Plane"), std::string("\u00c9lite"), std::string("\u00e9lite"),
                                  std::string("apple"), std::string("\u30bc\u30eb\u30c0"),
                                  std::string("\u0422\u0435\u0442\u0440\u0438\u0441"), std::string("1942"), precomposed})
    touch(folder / (file + ".smc"));
  request.folder = folder.string();
  const Expected<importer::Summary> imported = importer::importFolder(request);
  ASSERT_TRUE(test::succeeded(imported));
  const importer::Summary& summary = *imported;
  EXPECT_EQ(summary.added, 11);

  std::vector<std::string> order;
  for (int64_t k = 1; k <= gamesdb::readCount(db); ++k) {
    std::string name;
    db.ReadValue("main", std::to_string(k), name);
    order.push_back(name);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"1942", "apple", "\u00c7a Plane", "\u00e9lite", "\u00c9lite", "\u014ckami",
                                             decomposed, precomposed, "Pok\u00e9mon Stadium", "Zelda", "zelda [!]",
                                             "\u0422\u0435\u0442\u0440\u0438\u0441", "\u30bc\u30eb\u30c0"}));
}

TEST_F(ImportFolder, CancelAddsNothing) {
  const std::string before = dir.read(gamesdb::kFile);
  struct StopAfterOne : Progress {
    int64_t at = 0;
    void report(int64_t done, int64_t, std::string_view) override { at = done; }
    bool cancelled() const override { return at >= 1; }
  } stop;
  const Expected<importer::Summary> imported = importer::importFolder(request, stop);
  ASSERT_TRUE(test::succeeded(imported));
  const importer::Summary& summary = *imported;
  EXPECT_TRUE(summary.cancelled);
  EXPECT_EQ(summary.added, 0);
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(ImportFolder, ArcadeGamesGetTheChosenEmulatorAndUnreadableFilesAreCounted) {
  touch(roms / "arcade" / "pacman.zip");
  fs::create_symlink(roms / "arcade" / "gone.zip", roms / "arcade" / "broken.zip");
  request.folder = (roms / "arcade").string();
  request.format = "Arcade";
  request.arcadeType = "MAME";
  const Expected<importer::Summary> imported = importer::importFolder(request);
  ASSERT_TRUE(test::succeeded(imported));
  const importer::Summary& summary = *imported;
  EXPECT_EQ(game("pacman").ArcadeType, "MAME");
  EXPECT_EQ(summary.unreadable, 1);
  EXPECT_EQ(summary.added, 1);
}

// A folder large enough for the read checks to run ahead of the naming:
// every unreadable file is counted wherever it stands (first, at the edges
// of the checks' batches, last), and calling the import off half-way still
// ends cleanly.
TEST_F(ImportFolder, LargeFolderCountsEveryUnreadableFileAndCanBeCalledOff) {
  const fs::path folder = roms / "many";
  auto file = [&](int k) {
    char name[32];
    std::snprintf(name, sizeof name, "Game_%04d.smc", k);
    return folder / name;
  };
  const std::vector<int> broken{0, 63, 64, 1023, 1024, 2999};
  fs::create_directories(folder);
  for (int k = 0; k < 3000; ++k) {
    if (std::find(broken.begin(), broken.end(), k) != broken.end())
      fs::create_symlink(folder / "gone", file(k));
    else
      touch(file(k));
  }
  touch(folder / "zz" / "Game_0100.smc");  // the same name again, later in path order
  request.folder = folder.string();

  struct StopHalfWay : Progress {
    void report(int64_t done, int64_t, std::string_view) override { at = done; }
    bool cancelled() const override { return at >= 1500; }
    int64_t at = 0;
  } stop;
  const std::string before = dir.read(gamesdb::kFile);
  const Expected<importer::Summary> calledOff = importer::importFolder(request, stop);
  ASSERT_TRUE(test::succeeded(calledOff));
  EXPECT_TRUE(calledOff->cancelled);
  EXPECT_EQ(dir.read(gamesdb::kFile), before);

  const Expected<importer::Summary> imported = importer::importFolder(request);
  ASSERT_TRUE(test::succeeded(imported));
  EXPECT_EQ(imported->unreadable, static_cast<int64_t>(broken.size()));
  EXPECT_EQ(imported->duplicates, 1);
  EXPECT_EQ(imported->added, 3000 - static_cast<int64_t>(broken.size()));
  std::vector<Gamerec> games;
  ASSERT_TRUE(test::succeeded(gamesdb::readAllGames(gamesdb::kFile, games)));
  std::set<std::string> names;
  for (const Gamerec& g : games) names.insert(g.Section);
  for (int k : {1, 62, 65, 1022, 1025, 2998}) EXPECT_TRUE(names.count(file(k).stem().string().replace(4, 1, " "))) << k;
  for (int k : broken) EXPECT_FALSE(names.count(file(k).stem().string().replace(4, 1, " "))) << k;
  EXPECT_EQ(game("Game 0100").Filename, file(100).string());
}

// Of files giving the same name, the one whose path comes first compared
// folder by folder becomes the game ("x" before "x-y" before "x.y", although
// "-" and "." sort before "/" as plain text); extensions match in any letter
// case, and a name that is only a dot and an extension has none. Links are
// followed to the file they name, but never into a folder.
TEST_F(ImportFolder, FirstPathFolderByFolderWinsAndExtensionsMatchInAnyCase) {
  const fs::path folder = roms / "order";
  for (const char* f : {"x.y/Game.SMC", "x-y/Game.smc", "x/Game.smc", "Other.SmC", ".smc", "x/.sfc", "w/Walled.smc"})
    touch(folder / f);
  fs::create_directory_symlink(folder / "w", folder / "a.smc");  // a folder with a game's extension
  fs::create_directory_symlink(folder / "w", folder / "b");
  fs::create_symlink(folder / "Other.SmC", folder / "Alias.smc");
  request.folder = folder.string();
  const Expected<importer::Summary> imported = importer::importFolder(request);
  ASSERT_TRUE(test::succeeded(imported));
  EXPECT_EQ(imported->added, 4);
  EXPECT_EQ(imported->duplicates, 2);
  EXPECT_EQ(imported->unreadable, 0);
  EXPECT_EQ(game("Game").Filename, (folder / "x" / "Game.smc").string());
  EXPECT_EQ(game("Other").Filename, (folder / "Other.SmC").string());
  EXPECT_EQ(game("Alias").Filename, (folder / "Alias.smc").string());
  EXPECT_EQ(game("Walled").Filename, (folder / "w" / "Walled.smc").string());
}

TEST_F(ImportFolder, MissingFolderIsAnErrorAndChangesNothing) {
  const std::string before = dir.read(gamesdb::kFile);
  request.folder = (roms / "nope").string();
  const Expected<importer::Summary> imported = importer::importFolder(request);
  ASSERT_FALSE(imported);
  EXPECT_FALSE(imported.error().message.empty());
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

}  // namespace
}  // namespace vantor
