// The settings defaults, the games database layout and its safe rewrite, and
// the start-up repair of missing files.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "ini/CDS_CIni.h"
#include "ini/SafeFile.h"
#include "ini/Text.h"
#include "store/GamesDatabase.h"
#include "store/Repair.h"
#include "store/Settings.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

Gamerec game(const std::string& name, const std::string& format = "SNES") {
  Gamerec g;
  g.Section = g.Gamename = name;
  g.Format = format;
  g.Filename = "/roms/" + name + ".smc";
  g.PicT = "";
  g.PicU = "/pics/" + name + ".png";
  g.Music = "Empty";
  g.Gamedesc = name + " description";
  g.Map = "/maps/" + name + ".png";
  g.Walkthrough = "Empty";
  if (format == "Arcade") g.ArcadeType = "MAME";
  return g;
}

TEST(Settings, DefaultFileHasEveryEntryInOrder) {
  test::TempDataDir dir;
  CDS_CIni ini(settings::kFile);
  ASSERT_TRUE(settings::writeDefaults(ini));
  const std::string expected =
      "[Options]\r\nSkin=Empty\r\nStartup=snd\\startup.wav\r\nScreen=0\r\nROMS Dir=Empty\r\nPictures Dir=Empty\r\n"
      "Music Dir=Empty\r\nEmDir=Empty\r\n"
      "[Default]\r\nSnes=Empty\r\nMD=Empty\r\nNes=Empty\r\nGB=Empty\r\nAmiga=Empty\r\nGame Gear=Empty\r\n"
      "Master System=Empty\r\nLynx=Empty\r\nC64=Empty\r\nN64=Empty\r\n"
      "[SNES Emulators]\r\nZsnes=Empty\r\nSnes9x=Empty\r\nSnes9xw=Empty\r\n"
      "[MS Emulators]\r\nMeka=Empty\r\nMassage=Empty\r\nBrSMS=Empty\r\n"
      "[MD Emulators]\r\nGens=Empty\r\nGenecyst=Empty\r\nKgen=Empty\r\nDgen=Empty\r\n"
      "[AMI Emulators]\r\nWinUAE=Empty\r\nFellow=Empty\r\nUAE=Empty\r\n"
      "[NGP Emulators]\r\nRAPE=Empty\r\n"
      "[ARCADE Emulators]\r\nMAME=Empty\r\nMAME 32=Empty\r\nRaine=Empty\r\nRaine 32=Empty\r\nCallus=Empty\r\n"
      "Callus 95=Empty\r\nNebula=Empty\r\n"
      "[GB Emulators]\r\nVisual Boy=Empty\r\nRew=Empty\r\nGB98=Empty\r\nNo$GB=Empty\r\nBoycott=Empty\r\n"
      "Dboy=Empty\r\nGB97=Empty\r\nHelloGB=Empty\r\nSMyGB=Empty\r\n"
      "[LYNX Emulators]\r\nHandy=Empty\r\n"
      "[NES Emulators]\r\nNesticle=Empty\r\nNesticle 95=Empty\r\nNesTen=Empty\r\nFWNES=Empty\r\nPretendo=Empty\r\n"
      "LoopyNES=Empty\r\n"
      "[N64 Emulators]\r\nUtraHLE=Empty\r\nNemu64=Empty\r\nTRwin=Empty\r\n"
      "[C64 Emulators]\r\nComing soon...=Empty\r\n"
      "[Emulators]\r\nTotal=0\r\n";
  EXPECT_EQ(dir.read(settings::kFile), expected);
  EXPECT_EQ(settings::defaults().size(), 59u);

  std::string v = "unset";
  EXPECT_FALSE(ini.ReadValue("N64 Emulators", "UltraHLE", v));
  ASSERT_TRUE(ini.ReadValue("N64 Emulators", "UtraHLE", v));
  EXPECT_EQ(v, "Empty");
  ASSERT_TRUE(ini.ReadValue("Default", "NES", v));
  EXPECT_EQ(v, "Empty");
}

// One rule turns the text of "vantor.ini" into a number, and "Screen" is
// decided on it alone: every screen opens the same way for the same text.
TEST(Settings, OneNumberRuleDecidesTheScreenMode) {
  using settings::ScreenMode;
  const struct {
    const char* text;
    std::optional<int64_t> number;
    ScreenMode mode;
  } cases[] = {
      {"0", 0, ScreenMode::Window},
      {"1", 1, ScreenMode::FullScreen},
      {" 1", 1, ScreenMode::FullScreen},
      {"1 ", 1, ScreenMode::FullScreen},
      {"\t1\t", 1, ScreenMode::FullScreen},
      {"+1", 1, ScreenMode::FullScreen},
      {"01", 1, ScreenMode::FullScreen},
      {"-0", 0, ScreenMode::Window},
      {"1x", std::nullopt, ScreenMode::Other},
      {"x1", std::nullopt, ScreenMode::Other},
      {"1 0", std::nullopt, ScreenMode::Other},
      {"", std::nullopt, ScreenMode::Other},
      {" ", std::nullopt, ScreenMode::Other},
      {"+", std::nullopt, ScreenMode::Other},
      {"+-1", std::nullopt, ScreenMode::Other},
      {"1.0", std::nullopt, ScreenMode::Other},
      {"2", 2, ScreenMode::Other},
      {"-1", -1, ScreenMode::Other},
      {"9223372036854775807", INT64_MAX, ScreenMode::Other},
      {"-9223372036854775808", INT64_MIN, ScreenMode::Other},
      {"9223372036854775808", std::nullopt, ScreenMode::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    EXPECT_EQ(settings::number(c.text), c.number);
    EXPECT_EQ(settings::screenModeOf(c.text), c.mode);
  }
}

// The typed readers read the file at each call, so they see every write.
TEST(Settings, ReadersSeeEachWriteAndKnowTheEmptySentinel) {
  test::TempDataDir dir;
  CDS_CIni ini(settings::kFile);
  EXPECT_EQ(settings::screenMode(ini), settings::ScreenMode::Other);  // no file, no key
  ASSERT_TRUE(settings::writeDefaults(ini));
  EXPECT_EQ(settings::screenMode(ini), settings::ScreenMode::Window);
  CDS_CIni other(settings::kFile);
  ASSERT_TRUE(settings::write(other, settings::kScreen, settings::screenValue(true)));
  EXPECT_EQ(settings::screenMode(ini), settings::ScreenMode::FullScreen);

  EXPECT_EQ(settings::folder(ini, settings::kRomsDir), std::nullopt);  // "Empty"
  ASSERT_TRUE(settings::write(other, settings::kRomsDir, ""));
  EXPECT_EQ(settings::folder(ini, settings::kRomsDir), std::nullopt);
  ASSERT_TRUE(settings::write(other, settings::kRomsDir, "/games/snes"));
  EXPECT_EQ(settings::folder(ini, settings::kRomsDir), "/games/snes");
  EXPECT_EQ(settings::read(ini, settings::kStartup), "snd\\startup.wav");
  EXPECT_EQ(settings::read(ini, settings::kGameListView), "");
}

TEST(GamesDatabase, AppendWritesTheAddDialogsLayout) {
  test::TempDataDir dir;
  dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
  CDS_CIni db(gamesdb::kFile);
  Gamerec zeta = game("Zeta");
  ASSERT_TRUE(gamesdb::appendGame(db, zeta));
  ASSERT_TRUE(gamesdb::appendGame(db, game("Pac [USA]", "Arcade")));
  EXPECT_EQ(dir.read(gamesdb::kFile),
            "[main]\r\nLG no=2\r\n1=Zeta\r\n2=Pac [USA]\r\n"
            "[Zeta]\r\nGamename=Zeta\r\nGame No=1\r\nFormat=SNES\r\nFilename=/roms/Zeta.smc\r\nPicT=\r\n"
            "PicU=/pics/Zeta.png\r\nMusic=Empty\r\nGamedesc=Zeta description\r\nMap=/maps/Zeta.png\r\n"
            "Walkthrough=Empty\r\n"
            "[Pac [USA]]\r\nGamename=Pac [USA]\r\nGame No=2\r\nFormat=Arcade\r\nFilename=/roms/Pac [USA].smc\r\n"
            "PicT=\r\nPicU=/pics/Pac [USA].png\r\nMusic=Empty\r\nGamedesc=Pac [USA] description\r\n"
            "Map=/maps/Pac [USA].png\r\nWalkthrough=Empty\r\nArcade Type=MAME\r\n");
  EXPECT_EQ(gamesdb::readCount(db), 2);
}

TEST(GamesDatabase, RewriteKeepsEveryValueAndRenumbers) {
  test::TempDataDir dir;
  dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
  CDS_CIni db(gamesdb::kFile);
  for (const auto& name : {"beta", "Alpha", "gamma"}) ASSERT_TRUE(gamesdb::appendGame(db, game(name)));
  ASSERT_TRUE(gamesdb::appendGame(db, game("Metal Slug", "Arcade")));

  std::vector<Gamerec> games;
  ASSERT_TRUE(test::succeeded(gamesdb::readAllGames(gamesdb::kFile, games)));
  ASSERT_EQ(games.size(), 4u);
  EXPECT_EQ(games[3].ArcadeType, "MAME");
  EXPECT_EQ(games[0].ArcadeType, "");
  std::swap(games[0], games[1]);  // Alpha, beta, gamma, Metal Slug

  std::vector<gamesdb::RewriteStep> steps;
  ASSERT_TRUE(test::succeeded(gamesdb::replaceDatabase(games, gamesdb::kSortScratch,
                                                       [&](gamesdb::RewriteStep s) { steps.push_back(s); })));
  EXPECT_EQ(steps.size(), 2u);
  EXPECT_EQ(dir.read(gamesdb::kSortScratch), dir.read(gamesdb::kFile)) << "the scratch file is the backup copy";

  std::vector<Gamerec> after;
  ASSERT_TRUE(test::succeeded(gamesdb::readAllGames(gamesdb::kFile, after)));
  ASSERT_EQ(after.size(), 4u);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i], games[i]) << i;
    std::string no;
    ASSERT_TRUE(db.ReadValue(after[i].Section, "Game no", no));
    EXPECT_EQ(no, std::to_string(i + 1));
  }
  std::string type = "none";
  EXPECT_FALSE(db.ReadValue("Alpha", "Arcade Type", type));
}

TEST(GamesDatabase, SameNameTwiceKeepsOneSectionWithTheLaterGame) {
  test::TempDataDir dir;
  Gamerec first = game("Zeta"), second = game("zeta");
  second.Gamedesc = "the second";
  ASSERT_TRUE(test::succeeded(gamesdb::replaceDatabase({first, second}, gamesdb::kDeleteScratch)));
  CDS_CIni db(gamesdb::kFile);
  std::vector<std::string> names;
  ASSERT_TRUE(db.Enum_SectionNames(names));
  EXPECT_EQ(names, (std::vector<std::string>{"main", "Zeta"}));
  std::string desc;
  ASSERT_TRUE(db.ReadValue("Zeta", "Gamedesc", desc));
  EXPECT_EQ(desc, "the second");
}

// A failure at any step of the replacement leaves either the whole old
// database or the whole new one, never a missing or partial file.
TEST(GamesDatabase, FailureAtAnyStepNeverLosesTheDatabase) {
  using safefile::Step;
  for (Step failing : {Step::Create, Step::Write, Step::Flush, Step::Rename}) {
    for (const char* failingFile : {gamesdb::kSortScratch, gamesdb::kFile}) {
      test::TempDataDir dir;
      ASSERT_TRUE(test::succeeded(gamesdb::replaceDatabase({game("Old One"), game("Old Two")}, gamesdb::kSortScratch)));
      const std::string oldDb = dir.read(gamesdb::kFile);
      const std::string target = dir.file(failingFile);
      safefile::setFaultHook([&](Step s, const std::string& path) { return !(s == failing && path == target); });
      const Status replaced =
          gamesdb::replaceDatabase({game("Old One"), game("Old Two"), game("New")}, gamesdb::kSortScratch);
      safefile::setFaultHook({});
      ASSERT_FALSE(replaced);
      EXPECT_FALSE(replaced.error().message.empty());
      EXPECT_EQ(replaced.error().code, EIO) << "the system's refusal keeps its number";
      EXPECT_EQ(dir.read(gamesdb::kFile), oldDb) << "step " << static_cast<int>(failing) << " of " << failingFile;
      for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".tmp-"), std::string::npos) << "leftover " << entry.path();
      CDS_CIni db(gamesdb::kFile);
      EXPECT_EQ(gamesdb::readCount(db), 2);
    }
  }
}

// The streamed text is the built text, cut only at line ends and into
// more than one piece for a large table; a sink that refuses stops it.
TEST(GamesDatabase, StreamedTextIsTheBuiltTextInWholeLines) {
  test::TempDataDir dir;
  std::vector<Gamerec> list;
  for (int i = 0; i < 12000; ++i) list.push_back(game("Game " + std::to_string(i), i % 5 ? "SNES" : "Arcade"));
  dir.write(gamesdb::kFile, gamesdb::buildDatabaseText(list));
  GameTable table;
  ASSERT_TRUE(test::succeeded(gamesdb::readAllGames(gamesdb::kFile, table)));
  std::vector<GameView> views = table.rows();      // with the sections' lines as the file has them
  views.push_back(viewOf(list[3]));               // the same name again: one section, the later game
  views.push_back(GameView{});                    // an entry without a name: no game
  const Gamerec extra = game("Zeta");
  views.push_back(viewOf(extra));                 // a game without a section yet
  std::vector<std::string> pieces;
  ASSERT_TRUE(gamesdb::writeDatabaseText(views, [&](std::string_view p) {
    pieces.emplace_back(p);
    return true;
  }));
  ASSERT_GT(pieces.size(), 1u);
  std::string whole;
  for (const std::string& p : pieces) {
    EXPECT_EQ(p.substr(p.size() - 2), "\r\n");
    whole += p;
  }
  EXPECT_EQ(whole, gamesdb::buildDatabaseText(views));

  size_t given = 0;
  EXPECT_FALSE(gamesdb::writeDatabaseText(views, [&](std::string_view) { return ++given < 2; }));
  EXPECT_EQ(given, 2u);
}

// The database is replaced with what was written to the scratch file, read
// back: a scratch file changed in between (even to other bytes of the same
// size) is refused and the database stays as it was.
TEST(GamesDatabase, ScratchChangedBeforeTheSwapIsRefused) {
  test::TempDataDir dir;
  ASSERT_TRUE(test::succeeded(gamesdb::replaceDatabase({game("Old One"), game("Old Two")}, gamesdb::kSortScratch)));
  const std::string oldDb = dir.read(gamesdb::kFile);
  const std::vector<Gamerec> all{game("Old One"), game("Old Two"), game("New One")};
  const Status replaced = gamesdb::replaceDatabase(all, gamesdb::kSortScratch, [&](gamesdb::RewriteStep s) {
    if (s != gamesdb::RewriteStep::ScratchWritten) return;
    std::string scratch = dir.read(gamesdb::kSortScratch);
    scratch[scratch.find("New One")] = 'M';
    dir.write(gamesdb::kSortScratch, scratch);
  });
  ASSERT_FALSE(replaced);
  EXPECT_NE(replaced.error().message.find(gamesdb::kSortScratch), std::string::npos) << replaced.error().message;
  EXPECT_EQ(dir.read(gamesdb::kFile), oldDb);
  CDS_CIni db(gamesdb::kFile);
  EXPECT_EQ(gamesdb::readCount(db), 2);
}

// A Windows-1252 database stays so, however large; when a name that
// Windows-1252 cannot hold comes last, the whole file (not only its end)
// is written as UTF-8.
TEST(GamesDatabase, LargeWindows1252FileTurnsUtf8AsAWhole) {
  std::vector<Gamerec> list;
  for (int i = 0; i < 12000; ++i) list.push_back(game("Caf\xC3\xA9 " + std::to_string(i)));
  std::string cp1252;
  ASSERT_TRUE(text::utf8ToCp1252(gamesdb::buildDatabaseText(list), cp1252));
  for (const bool unwritable : {false, true}) {
    test::TempDataDir dir;
    dir.write(gamesdb::kFile, cp1252);
    std::vector<Gamerec> games;
    ASSERT_TRUE(test::succeeded(gamesdb::readAllGames(gamesdb::kFile, games)));
    games.push_back(game(unwritable ? "\xE6\x97\xA5\xE6\x9C\xAC" : "Zeta"));
    ASSERT_TRUE(test::succeeded(gamesdb::replaceDatabase(games, gamesdb::kSortScratch)));
    const std::string after = dir.read(gamesdb::kFile);
    ASSERT_GT(after.size(), size_t{1} << 21);
    EXPECT_EQ(after.find("\xC3\xA9"), unwritable ? after.find("Caf") + 3 : std::string::npos);
    EXPECT_EQ(after.find("[Caf\xE9 11999]") != std::string::npos, !unwritable) << "the last game, as the rest";
    EXPECT_TRUE(text::isValidUtf8(after) == unwritable);
  }
}

struct RecordingHost : repair::Host {
  std::vector<std::string> events;
  std::string caption = "L o a d i n g  .  .  .";
  void notice(const std::string& t) override { events.push_back("notice:" + t); }
  std::string loadstateCaption() const override { return caption; }
  void setLoadstateCaption(const std::string& c) override {
    caption = c;
    events.push_back("caption:" + c);
  }
  void showLoadstate() override { events.push_back("show"); }
  void showEmulatorSetup() override { events.push_back("setup"); }
};

TEST(Repair, DecisionTableOfTheStartUpCheck) {
  struct Case {
    bool mainPresent, gamesPresent;
    repair::Outcome outcome;
    std::vector<std::string> events;
  } cases[] = {
      {false, false, repair::Outcome::Both,
       {"caption:All ini files restored!", "show", "notice:Main ini file missing!", "show",
        "notice:Games ini file missing", "caption:games ini File corrupt or missing, creating a new one...", "show"}},
      {false, true, repair::Outcome::MainOnly,
       {"show", "notice:Main ini file missing!", "caption:Main ini file restored!", "show", "setup"}},
      {true, false, repair::Outcome::GamesOnly,
       {"notice:Games ini file missing", "caption:games ini File corrupt or missing, creating a new one...", "show"}},
      {true, true, repair::Outcome::Nothing, {}},
  };
  for (const auto& c : cases) {
    test::TempDataDir dir;
    if (c.mainPresent) dir.write(settings::kFile, "[Options]\r\nScreen=1\r\n");
    if (c.gamesPresent) dir.write(gamesdb::kFile, "[main]\r\nLG no=3\r\n");
    else dir.write(gamesdb::kFile, "");  // an empty file counts as missing
    RecordingHost host;
    EXPECT_EQ(repair::Checkinifiles(host), c.outcome);
    EXPECT_EQ(host.events, c.events);
    EXPECT_EQ(dir.read(gamesdb::kFile), c.gamesPresent ? "[main]\r\nLG no=3\r\n" : "[main]\r\nLG no=0\r\n");
    const std::string settingsText = dir.read(settings::kFile);
    if (c.mainPresent) EXPECT_EQ(settingsText, "[Options]\r\nScreen=1\r\n");
    else EXPECT_EQ(settingsText.rfind("[Options]\r\nSkin=Empty\r\n", 0), 0u);
    // A second check finds both files and does nothing.
    RecordingHost again;
    EXPECT_EQ(repair::Checkinifiles(again), repair::Outcome::Nothing);
  }
}

}  // namespace
}  // namespace vantor
