// Files as EmulationStation, ES-DE, Pegasus and RetroArch users have them,
// one small case per pattern: the games each must give, as the front-end
// that wrote the file shows them (names as they will be stored, paths,
// pictures). Then EmulationStation's and ES-DE's layouts, where the game
// lists live away from the games, built in a home folder of their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "collection/CollectionReader.h"
#include "importer/Collection.h"
#include "support/TempDataDir.h"

namespace fs = std::filesystem;

namespace vantor {
namespace {

using collection::ForeignGame;

void write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// "@" in an expectation stands for the case's folder.
std::string at(std::string s, const fs::path& root) {
  for (size_t i; (i = s.find('@')) != std::string::npos;) s.replace(i, 1, root.string());
  return s;
}

struct Expected {
  const char* name;   // as it will be stored
  const char* path;   // "" when the entry names no file
  const char* title;  // the title picture ("" for none)
  const char* inGame;
  const char* verdict = "Will be added";
};

struct Pattern {
  const char* what;
  std::vector<std::pair<const char*, std::string>> files;  // written under the case's folder
  std::vector<const char*> present;                       // empty files: games and pictures
  std::vector<Expected> games;
  const char* note = "";          // the first game's note in the preview
  const char* passedOver = "";    // a file passed over, with this reason
};

std::vector<Pattern> patterns() {
  return {
      {"a bare & in a name and a description, as scrapers write them",
       {{"snes/gamelist.xml",
         "<?xml version=\"1.0\"?>\n<gameList>\n <game>\n  <path>./Tom & Jerry.sfc</path>\n"
         "  <name>Tom & Jerry</name>\n  <desc>Cat & mouse.</desc>\n </game>\n</gameList>\n"}},
       {"snes/Tom & Jerry.sfc"},
       {{"Tom & Jerry", "@/snes/Tom & Jerry.sfc", "", ""}}},
      {"a control character inside an element",
       {{"snes/gamelist.xml",
         "<gameList><game><path>./Bell.sfc</path><name>Bell</name><desc>Ring\x07 twice</desc></game></gameList>"}},
       {"snes/Bell.sfc"},
       {{"Bell", "@/snes/Bell.sfc", "", ""}}},
      {"a run of dashes inside a comment",
       {{"snes/gamelist.xml",
         "<gameList>\n<!------ scraped by hand ------>\n<game><path>./Dash.sfc</path><name>Dash</name></game>\n"
         "</gameList>\n"}},
       {"snes/Dash.sfc"},
       {{"Dash", "@/snes/Dash.sfc", "", ""}}},
      {"ES-DE's <alternativeEmulator> before <gameList>",
       {{"snes/gamelist.xml",
         "<?xml version=\"1.0\"?>\n<alternativeEmulator>\n <label>Snes9x - Current</label>\n"
         "</alternativeEmulator>\n<gameList>\n <game>\n  <path>./Alt.sfc</path>\n  <name>Alt</name>\n"
         "  <image>./images/Alt.png</image>\n </game>\n <folder><path>./Hacks</path></folder>\n</gameList>\n"}},
       {"snes/Alt.sfc", "snes/images/Alt.png"},
       {{"Alt", "@/snes/Alt.sfc", "@/snes/images/Alt.png", ""}}},
      {"an entity a DOCTYPE declares, used many times, is not expanded",
       {{"snes/gamelist.xml",
         "<!DOCTYPE gameList [<!ENTITY e \"" + std::string(200, 'E') + "\">]>\n<gameList><game><path>./Ent.sfc</path>"
         "<name>Ent</name><desc>" + [] {
           std::string s;
           for (int i = 0; i < 3000; ++i) s += "&e;";
           return s;
         }() + "</desc></game></gameList>"}},
       {"snes/Ent.sfc"},
       {{"Ent", "@/snes/Ent.sfc", "", ""}}},
      {"a name that is not UTF-8",
       {{"snes/gamelist.xml", "<gameList><game><path>./Cafe.sfc</path><name>Caf\xE9 Racer</name></game></gameList>"}},
       {"snes/Cafe.sfc"},
       {{"Caf\xEF\xBF\xBD Racer", "@/snes/Cafe.sfc", "", ""}},
       "the name held bytes that are not text, shown as \xEF\xBF\xBD"},
      {"a name far longer than any title",
       {{"snes/gamelist.xml", "<gameList><game><path>./Long.sfc</path><name>" + std::string(400, 'L') +
                                  "</name></game></gameList>"}},
       {"snes/Long.sfc"},
       {{"LLLLLLLLLL", "@/snes/Long.sfc", "", ""}},  // checked by its length below
       "the name was cut to 250 characters"},
      {"quotes around a name",
       {{"snes/gamelist.xml", "<gameList><game><path>./Aardvark.sfc</path><name>\"Aardvark\"</name></game></gameList>"}},
       {"snes/Aardvark.sfc"},
       {{"Aardvark", "@/snes/Aardvark.sfc", "", ""}}},
      {"a MAME set lists two files under one name",
       {{"mame/gamelist.xml",
         "<gameList><game><path>./aafb.zip</path><name>All American Football</name></game>"
         "<game><path>./aafbd2p.zip</path><name>All American Football</name></game>"
         "<game><path>./aafb.zip</path><name>All American Football</name></game></gameList>"}},
       {"mame/aafb.zip", "mame/aafbd2p.zip"},
       {{"All American Football", "@/mame/aafb.zip", "", ""},
        {"All American Football [aafbd2p]", "@/mame/aafbd2p.zip", "", ""},
        {"All American Football", "@/mame/aafb.zip", "", "", "Skipped: listed twice"}}},
      {"an old six-line RetroArch playlist, an archive path relative to the playlist",
       {{"playlists/Nintendo - Game Boy.lpl",
         "/games/none.gb\nNone\nDETECT\nDETECT\nDETECT\nNintendo - Game Boy.lpl\n"
         "../roms/x.zip#x.gb\nPocket Racer\n/cores/gambatte_libretro.so\nGambatte\n1234ABCD|crc\n"
         "Nintendo - Game Boy.lpl\n"}},
       {"roms/x.zip"},
       {{"None", "/games/none.gb", "", "", "Skipped: the game file is missing"},
        {"Pocket Racer", "@/roms/x.zip", "", ""}}},
      {"a history entry with no label and a Windows path, and one a picture viewer opened",
       {{"playlists/content_history.lpl",
         "{\n  \"version\": \"1.5\",\n  \"items\": [\n    {\"path\": \"C:\\\\Games\\\\Aero (USA).gb\", \"label\": \"\","
         " \"core_path\": \"C:\\\\RetroArch\\\\cores\\\\gambatte_libretro.dll\", \"core_name\": \"Gambatte\","
         " \"db_name\": \"\"},\n    {\"path\": \"../roms/Sea.gb\", \"label\": \"\", \"core_path\": \"builtin\","
         " \"core_name\": \"imageviewer\", \"db_name\": \"\"}\n  ]\n}\n"}},
       {"roms/Sea.gb"},
       {{"Aero (USA)", "@/playlists/C:\\Games\\Aero (USA).gb", "", "", "Skipped: the game file is missing"},
        {"Sea", "@/roms/Sea.gb", "", "", "Skipped: not a game file"}}},
      {"a playlist with a label that is not UTF-8",
       {{"playlists/Nintendo - Game Boy.lpl",
         "{\"version\": \"1.5\", \"items\": [{\"path\": \"../roms/Mole.gb\", \"label\": \"M\xF6le\", "
         "\"core_path\": \"DETECT\", \"core_name\": \"DETECT\", \"db_name\": \"Nintendo - Game Boy.lpl\"}]}"}},
       {"roms/Mole.gb"},
       {{"M\xEF\xBF\xBDle", "@/roms/Mole.gb", "", ""}},
       "the label held bytes that are not text, shown as \xEF\xBF\xBD"},
      {"RetroArch's history of viewed pictures",
       {{"playlists/content_image_history.lpl",
         "{\"version\": \"1.5\", \"items\": [{\"path\": \"/pics/a.png\", \"label\": \"a\"}]}"}},
       {},
       {},
       "",
       "RetroArch's history of viewed pictures holds no games"},
      {"Pegasus' metadata.txt: files of the collection, \\n escapes, a virtual entry, media beside",
       {{"n64/metadata.txt",
         "collection: Nintendo 64\nshortname: n64\nfiles:\n  Wave.z64\n  Kart.z64\n\n"
         "game: Kart Champions\nfile: Kart.z64\ndescription: Fast.\\nFurious.\n\n"
         "game: Cloud Saves\nfile: virtual:cloud/saves\n"}},
       {"n64/Wave.z64", "n64/Kart.z64", "n64/media/Kart/boxFront.png", "n64/media/Kart/titlescreen.png",
        "n64/media/Kart/screenshot.jpg", "n64/media/Wave/boxFront.png"},
       {{"Kart Champions", "@/n64/Kart.z64", "@/n64/media/Kart/titlescreen.png", "@/n64/media/Kart/screenshot.jpg"},
        {"Cloud Saves", "", "", "", "Skipped: not a game file"},
        {"Wave", "@/n64/Wave.z64", "@/n64/media/Wave/boxFront.png", ""}}},
      {"a Pegasus collection that takes every file of its extensions",
       {{"nes/metadata.pegasus.txt",
         "collection: NES\nextensions: nes, fds\nignore-files: Skip.nes\n\ngame: Hop Deluxe\nfile: Hop.nes\n"}},
       {"nes/Hop.nes", "nes/Skip.nes", "nes/sub/Jump.FDS", "nes/readme.txt"},
       {{"Hop Deluxe", "@/nes/Hop.nes", "", ""}, {"Jump", "@/nes/sub/Jump.FDS", "", ""}}},
      {"a Pegasus game entry without a file takes the collection's file named after its title",
       {{"nes/metadata.pegasus.txt",
         "collection: NES\nextensions: nes\n\ngame: Hop Deluxe\ndescription: Jumps.\n\ngame: Lost Cart\n"}},
       {"nes/hop deluxe.nes", "nes/Jump.nes"},
       {{"Hop Deluxe", "@/nes/hop deluxe.nes", "", ""},
        {"Lost Cart", "", "", "", "Skipped: the game file is missing"},
        {"Jump", "@/nes/Jump.nes", "", ""}},
       "its entry names no file; the collection's file of the same name is taken"},
      {"a gamelist copied from another machine names its files by that machine's absolute paths",
       {{"snes/gamelist.xml",
         "<gameList><game><path>/home/pi/RetroPie/roms/snes/Hacks/Moon.sfc</path><name>Moon</name>"
         "<image>/home/pi/RetroPie/roms/snes/images/Moon.png</image></game>"
         "<game><path>/home/pi/RetroPie/roms/snes/Gone.sfc</path><name>Gone</name></game></gameList>"}},
       {"snes/Hacks/Moon.sfc", "snes/images/Moon.png"},
       {{"Moon", "@/snes/Hacks/Moon.sfc", "@/snes/images/Moon.png", ""},
        {"Gone", "/home/pi/RetroPie/roms/snes/Gone.sfc", "", "", "Skipped: the game file is missing"}},
       "found in @/snes, not at /home/pi/RetroPie/roms/snes/Hacks/Moon.sfc where the list has it"},
      {"Pegasus' <name>.metadata.pegasus.txt",
       {{"nes/nes.metadata.pegasus.txt", "collection: NES\ngame: Hop\nfile: Hop.nes\n"}},
       {"nes/Hop.nes"},
       {{"Hop", "@/nes/Hop.nes", "", ""}}},
  };
}

TEST(CollectionPatterns, EachFileGivesTheGamesItsFrontEndShows) {
  for (const Pattern& p : patterns()) {
    SCOPED_TRACE(p.what);
    test::TempDataDir dir;
    const fs::path root = fs::path(dir.path()) / "case";
    for (const auto& [file, bytes] : p.files) write(root / file, bytes);
    for (const char* file : p.present) write(root / file, "");
    const collection::ReadResult r = collection::readCollection(QString::fromStdString(root.string()));
    if (*p.passedOver) {
      ASSERT_EQ(r.problems.size(), 1u);
      EXPECT_TRUE(r.problems[0].passedOver);
      EXPECT_EQ(r.problems[0].reason, p.passedOver);
    } else {
      for (const auto& problem : r.problems) ADD_FAILURE() << collection::describe(problem);
    }
    const collection::Plan plan = collection::planCollection(r.games, {{"nintendo 64", "N64"}}, {});
    ASSERT_EQ(r.games.size(), p.games.size());
    for (size_t i = 0; i < p.games.size(); ++i) {
      const Expected& e = p.games[i];
      const ForeignGame& g = r.games[i];
      if (std::string(e.name) == "LLLLLLLLLL")
        EXPECT_EQ(plan.games[i].name, std::string(collection::kMaxNameChars, 'L'));
      else
        EXPECT_EQ(plan.games[i].name, e.name) << i;
      EXPECT_EQ(g.path, at(e.path, root)) << i;
      EXPECT_EQ(g.titlePicture, at(e.title, root)) << i;
      EXPECT_EQ(g.inGamePicture, at(e.inGame, root)) << i;
      EXPECT_EQ(collection::verdictText(plan.games[i].verdict), std::string(e.verdict)) << i;
    }
    if (!r.games.empty()) {
      EXPECT_EQ(r.games[0].note, at(p.note, root));
    }
  }
}

TEST(CollectionPatterns, PegasusTextKeepsItsLineBreaksAndAnEntityStaysAsWritten) {
  test::TempDataDir dir;
  const fs::path root(dir.path());
  write(root / "metadata.pegasus.txt", "game: A\nfile: a.nes\ndescription: One.\\nTwo.\n");
  std::string entities;
  for (int i = 0; i < 30000; ++i) entities += "&e;";
  write(root / "snes/gamelist.xml", "<!DOCTYPE g [<!ENTITY e \"" + std::string(1000, 'x') +
                                        "\">]><gameList><game><path>./b.sfc</path><name>B</name><desc>" + entities +
                                        "</desc></game></gameList>");
  const collection::ReadResult r = collection::readCollection(QString::fromStdString(root.string()));
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_EQ(r.games[0].description, "One.\nTwo.");
  // What the file holds, not a thousand times more (it held 90 KB).
  EXPECT_EQ(r.games[1].description, entities.substr(0, collection::kMaxDescriptionBytes));
  EXPECT_EQ(r.games[1].note, "the description was cut to 64 KiB");
}

// EmulationStation's and ES-DE's own layouts, in a home folder of their own.
class FrontEndHome : public ::testing::Test {
 protected:
  collection::ReadResult read(const std::string& folder) {
    collection::Places places;
    places.systemRoot = QString::fromStdString(system.string());
    return collection::readCollection(QString::fromStdString((home / folder).string()), Progress::none(), places);
  }
  std::string in(const std::string& relative) const { return (home / relative).string(); }

  test::TempDataDir dir;
  fs::path home = fs::path(dir.path()) / "home";
  fs::path system = fs::path(dir.path()) / "system";  // stands for "/"
};

TEST_F(FrontEndHome, RetroPieListsStartAtRetroPiesGameFolders) {
  write(home / ".emulationstation/gamelists/snes/gamelist.xml",
        "<gameList><game><path>./Star.sfc</path><name>Star</name>"
        "<image>~/.emulationstation/downloaded_images/snes/Star-image.png</image></game>"
        "<game><path>/home/pi/RetroPie/roms/snes/Gone.sfc</path><name>Gone</name></game></gameList>");
  write(home / ".emulationstation/gamelists/nes/gamelist.xml",
        "<gameList><game><path>./Hop.nes</path><name>Hop</name></game></gameList>");
  write(home / ".emulationstation/es_systems.cfg",
        "<systemList><system><name>nes</name><path>~/Consoles/NES</path></system></systemList>");
  write(home / "RetroPie/roms/snes/Star.sfc", "");
  write(home / ".emulationstation/downloaded_images/snes/Star-image.png", "");
  write(home / "Consoles/NES/Hop.nes", "");
  const collection::ReadResult r = read(".emulationstation");
  ASSERT_EQ(r.games.size(), 3u);
  EXPECT_EQ(r.games[0].path, in("Consoles/NES/Hop.nes")) << "the system's path in es_systems.cfg";
  EXPECT_TRUE(r.games[0].fileFound);
  EXPECT_EQ(r.games[1].path, in("RetroPie/roms/snes/Star.sfc"));
  EXPECT_TRUE(r.games[1].fileFound);
  EXPECT_EQ(r.games[1].titlePicture, in(".emulationstation/downloaded_images/snes/Star-image.png"));
  EXPECT_EQ(r.games[1].missingBase, "");
  EXPECT_FALSE(r.games[2].fileFound);
}

TEST_F(FrontEndHome, EsDeListsStartAtItsRomDirectoryAndTakeItsDownloadedMedia) {
  write(home / "ES-DE/settings/es_settings.xml",
        "<?xml version=\"1.0\"?>\n<string name=\"MediaDirectory\" value=\"\" />\n"
        "<string name=\"ROMDirectory\" value=\"~/Games/ROMs\" />\n<bool name=\"ShowHiddenFiles\" value=\"true\" />\n");
  write(home / "ES-DE/gamelists/snes/gamelist.xml",
        "<?xml version=\"1.0\"?>\n<alternativeEmulator><label>bsnes</label></alternativeEmulator>\n<gameList>"
        "<game><path>./Star.sfc</path><name>Star</name></game>"
        "<game><path>%ROMPATH%/snes/Hacks/Moon.sfc</path><name>Moon</name></game></gameList>");
  write(home / "Games/ROMs/snes/Star.sfc", "");
  write(home / "Games/ROMs/snes/Hacks/Moon.sfc", "");
  for (const char* media : {"covers/Star.png", "titlescreens/Star.png", "screenshots/Star.jpg", "miximages/Star.png",
                            "covers/Hacks/Moon.png", "miximages/Hacks/Moon.png"})
    write(home / "ES-DE/downloaded_media/snes" / media, "");
  const collection::ReadResult r = read("ES-DE");
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_EQ(r.games[0].path, in("Games/ROMs/snes/Star.sfc"));
  EXPECT_TRUE(r.games[0].fileFound);
  EXPECT_EQ(r.games[0].titlePicture, in("ES-DE/downloaded_media/snes/titlescreens/Star.png")) << "before the cover";
  EXPECT_EQ(r.games[0].inGamePicture, in("ES-DE/downloaded_media/snes/screenshots/Star.jpg"));
  EXPECT_EQ(r.games[1].path, in("Games/ROMs/snes/Hacks/Moon.sfc"));
  EXPECT_TRUE(r.games[1].fileFound);
  EXPECT_EQ(r.games[1].titlePicture, in("ES-DE/downloaded_media/snes/covers/Hacks/Moon.png"));
  EXPECT_EQ(r.games[1].inGamePicture, in("ES-DE/downloaded_media/snes/miximages/Hacks/Moon.png"));
}

TEST_F(FrontEndHome, EsDeWithoutASettingLooksInRomsAndAMissingFolderIsSaidWithItsReason) {
  write(home / "ES-DE/gamelists/gba/gamelist.xml",
        "<gameList><game><path>./Pocket.gba</path><name>Pocket</name></game>"
        "<game><path>/home/deck/Emulation/roms/gba/Puzzle/Tile.gba</path><name>Tile</name></game></gameList>");
  write(home / "ES-DE/gamelists/nes/gamelist.xml",
        "<gameList><game><path>./Hop.nes</path><name>Hop</name></game></gameList>");
  write(home / "ES-DE/downloaded_media/gba/screenshots/Pocket.png", "");
  write(home / "ROMs/nes/Hop.nes", "");
  write(home / "Elsewhere/Pocket.gba", "");
  write(home / "Elsewhere/Puzzle/Tile.gba", "");
  collection::ReadResult r = read("ES-DE");
  ASSERT_EQ(r.games.size(), 3u);
  const ForeignGame& pocket = r.games[0];
  EXPECT_EQ(pocket.path, in("ROMs/gba/Pocket.gba"));
  EXPECT_FALSE(pocket.fileFound);
  EXPECT_EQ(pocket.missingBase, in("ROMs/gba"));
  EXPECT_NE(pocket.missingBaseReason.find(in("ROMs/gba")), std::string::npos) << pocket.missingBaseReason;
  EXPECT_NE(pocket.missingBaseReason.find("which is not there"), std::string::npos);
  EXPECT_EQ(r.games[1].missingBase, in("ROMs/gba"));
  EXPECT_EQ(r.games[2].path, in("ROMs/nes/Hop.nes"));
  EXPECT_TRUE(r.games[2].fileFound);

  collection::rebase(r.games, in("ROMs/gba"), in("Elsewhere"));
  EXPECT_EQ(r.games[0].path, in("Elsewhere/Pocket.gba"));
  EXPECT_TRUE(r.games[0].fileFound);
  EXPECT_EQ(r.games[0].inGamePicture, in("ES-DE/downloaded_media/gba/screenshots/Pocket.png"));
  EXPECT_EQ(r.games[0].missingBase, "");
  EXPECT_EQ(r.games[0].note, "");
  // Written on another machine: found in the chosen folder by its path after "gba".
  EXPECT_EQ(r.games[1].path, in("Elsewhere/Puzzle/Tile.gba"));
  EXPECT_TRUE(r.games[1].fileFound);
  EXPECT_NE(r.games[1].note.find("not at /home/deck/Emulation/roms/gba/Puzzle/Tile.gba"), std::string::npos)
      << r.games[1].note;
}

TEST_F(FrontEndHome, EmulationStationTakesTheFirstSystemsFileThatLoadsHomeThenEtc) {
  const std::string list = "<gameList><game><path>./Hop.nes</path><name>Hop</name></game></gameList>";
  write(home / ".emulationstation/gamelists/nes/gamelist.xml", list);
  write(home / ".emulationstation/gamelists/snes/gamelist.xml",
        "<gameList><game><path>./Star.sfc</path><name>Star</name></game></gameList>");
  write(system / "etc/emulationstation/es_systems.cfg",
        "<systemList><system><name>nes</name><path>~/Shared/NES</path></system>"
        "<system><name>snes</name><path>/srv/none</path></system></systemList>");
  write(home / "Shared/NES/Hop.nes", "");
  write(home / "RetroPie/roms/snes/Star.sfc", "");
  collection::ReadResult r = read(".emulationstation");
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_EQ(r.games[0].path, in("Shared/NES/Hop.nes")) << "/etc's file when the home folder has none";
  EXPECT_TRUE(r.games[0].fileFound);
  EXPECT_EQ(r.games[1].missingBase, "/srv/none");
  EXPECT_NE(r.games[1].missingBaseReason.find("etc/emulationstation/es_systems.cfg"), std::string::npos);

  // The user's own file wins whole: a system it leaves out is at RetroPie's place, not /etc's.
  write(home / ".emulationstation/es_systems.cfg",
        "<systemList><system><name>nes</name><path>~/Mine/NES</path></system></systemList>");
  write(home / "Mine/NES/Hop.nes", "");
  r = read(".emulationstation");
  ASSERT_EQ(r.games.size(), 2u);
  EXPECT_EQ(r.games[0].path, in("Mine/NES/Hop.nes"));
  EXPECT_EQ(r.games[1].path, in("RetroPie/roms/snes/Star.sfc"));
  EXPECT_TRUE(r.games[1].fileFound);
}

TEST_F(FrontEndHome, EsDeCustomSystemsAndListsKeptInTheGameFolders) {
  write(home / "ES-DE/settings/es_settings.xml",
        "<?xml version=\"1.0\"?>\n<bool name=\"LegacyGamelistFileLocation\" value=\"true\" />\n"
        "<string name=\"ROMDirectory\" value=\"~/Games\" />\n");
  write(home / "ES-DE/custom_systems/es_systems.xml",
        "<systemList><system><name>gba</name><path>%ROMPATH%/Handheld/GBA</path></system></systemList>");
  // gba: ES-DE's own list, its games in the custom system's folder.
  write(home / "ES-DE/gamelists/gba/gamelist.xml",
        "<gameList><game><path>./Pocket.gba</path><name>Pocket</name></game></gameList>");
  write(home / "Games/Handheld/GBA/Pocket.gba", "");
  // snes: a stale list of ES-DE's own, and the one in the game folder that ES-DE reads.
  write(home / "ES-DE/gamelists/snes/gamelist.xml",
        "<gameList><game><path>./Old.sfc</path><name>Old</name></game></gameList>");
  write(home / "Games/snes/gamelist.xml",
        "<gameList><game><path>./Star.sfc</path><name>Star</name></game></gameList>");
  write(home / "Games/snes/Star.sfc", "");
  // nes: a list only in its game folder.
  write(home / "Games/nes/gamelist.xml", "<gameList><game><path>./Hop.nes</path><name>Hop</name></game></gameList>");
  write(home / "Games/nes/Hop.nes", "");

  const collection::ReadResult r = read("ES-DE");
  ASSERT_EQ(r.games.size(), 3u);
  EXPECT_EQ(r.games[0].path, in("Games/Handheld/GBA/Pocket.gba"));
  EXPECT_TRUE(r.games[0].fileFound) << r.games[0].path;
  EXPECT_EQ(r.games[1].path, in("Games/nes/Hop.nes"));
  EXPECT_EQ(r.games[2].path, in("Games/snes/Star.sfc"));
  EXPECT_TRUE(r.games[2].fileFound);
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_TRUE(r.problems[0].passedOver);
  EXPECT_EQ(r.problems[0].file, in("ES-DE/gamelists/snes/gamelist.xml"));
  EXPECT_NE(r.problems[0].reason.find("LegacyGamelistFileLocation"), std::string::npos);
}

}  // namespace
}  // namespace vantor
