// The rules of bringing over another front-end's collection: which of our
// systems a game goes to, what is skipped and why, and the one rewrite that
// adds the games.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../maintenance/fixture.h"
#include "importer/Collection.h"
#include "ini/Text.h"
#include "support/Succeeded.h"

namespace fs = std::filesystem;

namespace vantor {
namespace {

using collection::ForeignGame;
using collection::Verdict;

TEST(CollectionSystems, NamesOfOtherFrontEndsMapToOurFormats) {
  struct Case {
    const char* name;
    const char* format;  // nullptr: not known
  };
  const Case cases[] = {
      {"snes", "SNES"},
      {"Nintendo - Super Nintendo Entertainment System", "SNES"},
      {"Super Nintendo", "SNES"},
      {"SNES", "SNES"},
      {"nes", "NES"},
      {"Nintendo - Nintendo 64", "N64"},
      {"gbc", "Gameboy"},
      {"Nintendo - Game Boy Color", "Gameboy"},
      {"megadrive", "Megadrive / Genesis"},
      {"Sega - Mega Drive - Genesis", "Megadrive / Genesis"},
      {"Megadrive / Genesis", "Megadrive / Genesis"},
      {"mastersystem", "Master System"},
      {"gamegear", "Game Gear"},
      {"NEC - PC Engine - TurboGrafx 16", "PC Engine"},
      {"ngpc", "Neo Geo Pocket"},
      {"Commodore - 64", "C64"},
      {"amiga", "Amiga"},
      {"mame", "Arcade"},
      {"FBNeo - Arcade Games", "Arcade"},
      // Cores and emulators, as a playlist's core path or a launch command names them.
      {"/home/p/.config/retroarch/cores/snes9x2010_libretro.so", "SNES"},
      {"C:\\RetroArch\\cores\\mupen64plus_next_libretro.dll", "N64"},
      {"mame2003_plus_libretro.so", "Arcade"},
      {"gambatte_libretro.so", "Gameboy"},
      // Not ours, or not telling: the user is asked.
      {"pc", nullptr},  // EmulationStation's DOS games
      {"Vectrex", nullptr},
      {"Nintendo - Game Boy Advance", nullptr},
      {"genesis_plus_gx_libretro.so", nullptr},  // serves several Sega systems
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const auto got = collection::formatForName(c.name);
    if (c.format)
      EXPECT_EQ(got.value_or("<none>"), c.format) << c.name;
    else
      EXPECT_FALSE(got.has_value()) << c.name << " gave " << got.value_or("");
  }
}

TEST(CollectionSystems, AGameIsMappedByItsSystemThenItsHintsThenItsLaunchCommand) {
  ForeignGame g;
  g.system = "Super Console Collection";
  EXPECT_FALSE(collection::formatFor(g).has_value());
  g.launch = "retroarch -L ~/.config/retroarch/cores/fceumm_libretro.so {file.path}";
  EXPECT_EQ(collection::formatFor(g).value_or(""), "NES");
  g.systemHints = {"roms", "n64"};
  EXPECT_EQ(collection::formatFor(g).value_or(""), "N64") << "a hint tells more than a launch command";
  g.system = "snes";
  EXPECT_EQ(collection::formatFor(g).value_or(""), "SNES") << "the file's own system name comes first";
}

TEST(CollectionSystems, UnknownSystemsAreListedOnceEachWithTheirGames) {
  std::vector<ForeignGame> games(5);
  games[0].system = "Vectrex";
  games[1].system = "snes";
  games[2].system = "vectrex";
  games[3].system = "Atari 2600";
  games[4].system = "Vectrex";
  const auto unknown = collection::unknownSystems(games);
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0].name, "Vectrex");
  EXPECT_EQ(unknown[0].games, 3);
  EXPECT_EQ(unknown[1].name, "Atari 2600");
  EXPECT_EQ(unknown[1].games, 1);

  // Games whose file is not there are skipped whatever their system: the
  // user is not asked about them.
  games[2].fileFound = true;
  const auto asked = collection::unknownSystems(games, true);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].name, "vectrex");
  EXPECT_EQ(asked[0].games, 1);
}

ForeignGame found(const std::string& name, const std::string& system = "snes", const std::string& path = "/r/x.sfc") {
  ForeignGame g;
  g.name = name;
  g.system = system;
  g.path = path;
  g.fileFound = true;
  return g;
}

TEST(CollectionPlan, EachGameGetsItsVerdict) {
  std::vector<ForeignGame> games = {
      found("Star Quest", "snes", "/r/star.sfc"),
      found("  Rally   Kid ", "snes", "/r/rally.sfc"),      // stored as "Rally Kid"
      found("Gone", "snes", "/r/gone.sfc"),                 // file missing (below)
      found("Gone", "snes", "/r/gone2.sfc"),                // the missing one took no name: added
      found("[BIOS] System", "snes", "/r/bios.sfc"),        // not a section name
      found("main", "snes", "/r/main.sfc"),                 // the list's own section
      found("Sonic Road", "megadrive", "/r/sonic.md"),      // the database holds this file
      found("star quest", "snes", "/r/star.sfc"),           // the same file listed before
      found("Vec Game", "Vectrex", "/r/vec.vec"),           // answered
      found("Atari Game", "Atari 2600", "/r/atari.a26"),    // answered with "skip"
      found("Lynx Game", "Lynx", "/r/lynx.lnx"),            // never answered
      found("", "snes", "/r/Super_Bomb_(USA).sfc"),         // no name: from the file
      found("", "snes", "C:\\Games\\Aero (USA).sfc"),       // a Windows path's last part
      found("\"Aardvark\"", "snes", "/r/aardvark.sfc"),     // quotes would not read back
      found("Star Quest", "snes", "/r/starqj.sfc"),         // another file of a taken name
      found("Other", "snes", "/r/other.sfc"),               // the database gives the name another file
      found("All American Football", "mame", "/r/aafb.zip"),
      found("All American Football", "mame", "/r/aafbd2p.zip"),
      found("Grid", "snes", "/r/x/web.sfc"),
      found("Grid", "snes", "/r/y/web.sfc"),                // the same stem again: numbered
      found("Virtual", "snes", ""),                         // an address
      found("Star", "snes", "/r/a/Star.sfc"),
      found("Star", "snes", "/r/b/Star.sfc"),               // the stem is the name: the system tells
  };
  games[2].fileFound = false;
  games[20].notAGame = "it names an address, not a file";
  games[20].fileFound = false;
  collection::SystemAnswers answers;
  collection::answer(answers, "VECTREX", "PC Engine");
  collection::answer(answers, "Atari 2600", "");

  const collection::Plan plan =
      collection::planCollection(games, answers, {{"Sonic Road", "/r/sonic.md"}, {"other ", "/r/mine.sfc"}});
  const std::vector<std::pair<std::string, Verdict>> expected = {
      {"Star Quest", Verdict::Add},           {"Rally Kid", Verdict::Add},
      {"Gone", Verdict::MissingFile},         {"Gone", Verdict::Add},
      {"[BIOS] System", Verdict::BadName},    {"main", Verdict::BadName},
      {"Sonic Road", Verdict::InDatabase},    {"star quest", Verdict::ListedTwice},
      {"Vec Game", Verdict::Add},             {"Atari Game", Verdict::NoSystem},
      {"Lynx Game", Verdict::NoSystem},       {"Super Bomb (USA)", Verdict::Add},
      {"Aero (USA)", Verdict::Add},           {"Aardvark", Verdict::Add},
      {"Star Quest [starqj]", Verdict::Add},  {"Other [SNES]", Verdict::Add},
      {"All American Football", Verdict::Add}, {"All American Football [aafbd2p]", Verdict::Add},
      {"Grid", Verdict::Add},                 {"Grid [web]", Verdict::Add},
      {"Virtual", Verdict::NotAGame},         {"Star", Verdict::Add},
      {"Star [SNES]", Verdict::Add},
  };
  ASSERT_EQ(plan.games.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(plan.games[i].name, expected[i].first) << i;
    EXPECT_EQ(plan.games[i].verdict, expected[i].second) << i << " " << expected[i].first;
  }
  EXPECT_EQ(plan.games[8].format, "PC Engine");
  EXPECT_EQ(plan.adding, 15);
  EXPECT_EQ(plan.skipped, 8);
}

TEST(CollectionPlan, NamesAndDescriptionsAreBoundedAtACharacter) {
  ForeignGame g = found(std::string(300, 'a'));
  g.name.replace(249, 2, "\xC3\xA9");  // é across the cut: the cut comes before it
  g.description = std::string(70 * 1024, 'd');
  collection::boundGame(g);
  EXPECT_EQ(g.name, std::string(249, 'a') + "\xC3\xA9");
  EXPECT_EQ(g.description.size(), collection::kMaxDescriptionBytes);
  EXPECT_EQ(g.note, "the name was cut to 250 characters; the description was cut to 64 KiB");
  ForeignGame plain = found("Short");
  collection::boundGame(plain);
  EXPECT_EQ(plain.note, "");
}

TEST(CollectionPlan, QuotesAroundANameComeOffAsTheDatabaseReadsThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"\"Aardvark\"", "Aardvark"}, {"'Round'", "Round"},      {"\"\"Twice\"\"", "Twice"},
      {" \" Blank \" ", "Blank"},    {"\"Half", "\"Half"},      {"'Allo 'Allo!", "'Allo 'Allo!"},
      {"\"A\" and \"B\"", "A\" and \"B"}, {"\"'Mixed'\"", "Mixed"}, {"\"\"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(text::withoutQuotes(in), out) << in;
  EXPECT_EQ(importer::tidyName("\"Quoted_Game\""), "Quoted Game");
}

TEST(CollectionPlan, RecordsCarryTheGamesValuesAsOneLineEach) {
  std::vector<ForeignGame> games = {found("Star Quest"), found("Fighter", "mame", "/r/fighter.zip"), found("Gone")};
  games[0].description = "A long\n  journey.\r\n\tThe end. ";
  games[0].titlePicture = "/p/t.png";
  games[0].inGamePicture = "/p/u.png";
  games[0].music = "/m/a.ogg";
  games[2].fileFound = false;
  const collection::Plan plan = collection::planCollection(games, {}, {});
  const std::vector<Gamerec> records = collection::recordsToAdd(games, plan, "Raine");
  ASSERT_EQ(records.size(), 2u);
  const Gamerec& r = records[0];
  EXPECT_EQ(r.Section, "Star Quest");
  EXPECT_EQ(r.Gamename, "Star Quest");
  EXPECT_EQ(r.Format, "SNES");
  EXPECT_EQ(r.Filename, "/r/x.sfc");
  EXPECT_EQ(r.Gamedesc, "A long journey. The end.");
  EXPECT_EQ(r.PicT, "/p/t.png");
  EXPECT_EQ(r.PicU, "/p/u.png");
  EXPECT_EQ(r.Music, "/m/a.ogg");
  EXPECT_EQ(r.Map, "Empty");
  EXPECT_EQ(r.Walkthrough, "Empty");
  EXPECT_EQ(r.ArcadeType, "");
  EXPECT_EQ(records[1].Format, "Arcade");
  EXPECT_EQ(records[1].ArcadeType, "Raine");
  EXPECT_EQ(records[1].Gamedesc, "Fighter - Arcade") << "no description: the folder import's default";
}

TEST(CollectionFiles, OnlyRegularFilesCountAndMissingPicturesAreDropped) {
  test::TempDataDir dir;
  const fs::path root(dir.path());
  std::ofstream(root / "game.sfc") << "x";
  std::ofstream(root / "title.png") << "x";
  fs::create_directories(root / "folder.sfc");
  std::vector<ForeignGame> games = {found("A", "snes", (root / "game.sfc").string()),
                                    found("B", "snes", (root / "folder.sfc").string()),
                                    found("C", "snes", (root / "none.sfc").string()), found("D", "snes", "")};
  games[0].titlePicture = (root / "title.png").string();
  games[0].inGamePicture = (root / "missing.png").string();
  games[0].music = (root / "folder.sfc").string();
  struct Seen : Progress {
    std::vector<int64_t> done;
    void report(int64_t d, int64_t, std::string_view) override { done.push_back(d); }
  } seen;
  ASSERT_TRUE(collection::checkFiles(games, seen));
  EXPECT_TRUE(games[0].fileFound);
  EXPECT_FALSE(games[1].fileFound) << "a folder is no game file";
  EXPECT_FALSE(games[2].fileFound);
  EXPECT_FALSE(games[3].fileFound);
  EXPECT_EQ(games[0].titlePicture, (root / "title.png").string());
  EXPECT_EQ(games[0].inGamePicture, "");
  EXPECT_EQ(games[0].music, "");
  EXPECT_EQ(seen.done, (std::vector<int64_t>{0, 1, 2, 3, 4}));

  struct StopAtTwo : Progress {
    int64_t at = 0;
    void report(int64_t d, int64_t, std::string_view) override { at = d; }
    bool cancelled() const override { return at >= 2; }
  } stop;
  EXPECT_FALSE(collection::checkFiles(games, stop));
}

class CollectionImport : public ::testing::Test {
 protected:
  void SetUp() override { test::writeDatabase(dir, test::games({"Beta", "delta"})); }

  static std::vector<Gamerec> records(const std::vector<std::string>& names) {
    std::vector<Gamerec> out;
    for (const std::string& n : names) {
      Gamerec g = test::game(n, "NES");
      g.Map = g.Walkthrough = "Empty";
      out.push_back(g);
    }
    return out;
  }

  test::TempDataDir dir;
};

TEST_F(CollectionImport, AddsTheGamesInOneSortedRewrite) {
  const Expected<importer::Added> added = importer::addGamesSorted(records({"gamma", "Alpha", "Epsilon"}));
  ASSERT_TRUE(test::succeeded(added));
  const importer::Added& outcome = *added;
  EXPECT_EQ(outcome.added, 3);
  EXPECT_FALSE(outcome.cancelled);
  EXPECT_EQ(test::mainList(), (std::vector<std::string>{"Alpha", "Beta", "delta", "Epsilon", "gamma"}));
  EXPECT_EQ(test::value("gamma", "Game no"), "5");
  EXPECT_EQ(test::value("gamma", "Format"), "NES");
  EXPECT_EQ(test::value("Beta", "Gamedesc"), "About Beta") << "the games already there keep their values";
  EXPECT_EQ(dir.read(gamesdb::kSortScratch), dir.read(gamesdb::kFile)) << "through the sort's scratch file";

  const Expected<std::vector<collection::OwnedGame>> owned = collection::databaseGames();
  ASSERT_TRUE(test::succeeded(owned));
  ASSERT_EQ(owned->size(), 5u);
  EXPECT_EQ((*owned)[0].name, "Alpha");
  EXPECT_EQ((*owned)[0].path, test::game("Alpha", "NES").Filename);
}

TEST_F(CollectionImport, ANameTheDatabaseTookSinceThePreviewIsNotOverwritten) {
  const Expected<importer::Added> added = importer::addGamesSorted(records({" BETA", "Zeta"}));
  ASSERT_TRUE(test::succeeded(added));
  const importer::Added& outcome = *added;
  EXPECT_EQ(outcome.added, 1);
  EXPECT_EQ(outcome.duplicates, 1);
  EXPECT_EQ(test::mainList(), (std::vector<std::string>{"Beta", "delta", "Zeta"}));
  EXPECT_EQ(test::value("Beta", "Format"), "SNES");
  EXPECT_EQ(collection::summaryText(outcome, 4, 2), "Added: 1\nSkipped: 5\nFiles that could not be read: 2");
}

// A name the file holds as a section is taken even where the games list
// does not name it: a new game of that name would be written over [main]
// itself, or over a game the list has lost.
TEST_F(CollectionImport, ANameTheFileHoldsOutsideItsListIsNotWrittenOverIt) {
  const Expected<importer::Added> added = importer::addGamesSorted(records({"MAIN", "Zeta"}));
  ASSERT_TRUE(test::succeeded(added));
  EXPECT_EQ(added->added, 1);
  EXPECT_EQ(added->duplicates, 1);
  EXPECT_EQ(test::mainList(), (std::vector<std::string>{"Beta", "delta", "Zeta"}));

  dir.write(gamesdb::kFile, dir.read(gamesdb::kFile) + "[Lost]\r\nGamename=Lost\r\nGamedesc=Only copy\r\n");
  const std::string before = dir.read(gamesdb::kFile);
  const Expected<importer::Added> again = importer::addGamesSorted(records({"lost"}));
  ASSERT_TRUE(test::succeeded(again));
  EXPECT_EQ(again->added, 0);
  EXPECT_EQ(again->duplicates, 1);
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
}

TEST_F(CollectionImport, ACancelledImportLeavesTheDatabaseAsItWas) {
  const std::string before = dir.read(gamesdb::kFile);
  struct CallOff : Progress {
    mutable int asked = 0;
    bool cancelled() const override {
      ++asked;
      return true;
    }
  } callOff;
  const Expected<importer::Added> added = importer::addGamesSorted(records({"Alpha", "Zeta"}), callOff);
  ASSERT_TRUE(test::succeeded(added));
  const importer::Added& outcome = *added;
  EXPECT_EQ(callOff.asked, 1);
  EXPECT_TRUE(outcome.cancelled);
  EXPECT_EQ(outcome.added, 0);
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  EXPECT_FALSE(dir.exists(gamesdb::kSortScratch));
  EXPECT_EQ(collection::summaryText(outcome, 0, 0), "The import was cancelled; no game was added.");
}

TEST(CollectionProblems, AFileProblemNamesTheFileAndLine) {
  EXPECT_EQ(collection::describe({"/c/snes/gamelist.xml", 7, "Opening and ending tag mismatch."}),
            "/c/snes/gamelist.xml, line 7: Opening and ending tag mismatch.");
  EXPECT_EQ(collection::describe({"/c/x.lpl", 0, "not a regular file"}), "/c/x.lpl: not a regular file");
}

}  // namespace
}  // namespace vantor
