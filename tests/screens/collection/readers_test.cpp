// Reading EmulationStation, Pegasus and RetroArch files: the games each
// describes, with absolute paths, and the faulty files reported by name and
// line.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "collection_fixture.h"
#include "collection/CollectionReader.h"
#include "collection/Readers.h"
#include "support/TempDataDir.h"

namespace fs = std::filesystem;

namespace vantor {
namespace {

using collection::FileProblem;
using collection::ForeignGame;

class CollectionFiles : public ::testing::Test {
 protected:
  void SetUp() override { test::copyCollectionFixtures(root); }

  std::vector<ForeignGame> read(const fs::path& file) {
    std::vector<ForeignGame> games;
    FileProblem problem;
    EXPECT_TRUE(collection::readCollectionFile(test::qpath(file), games, problem)) << collection::describe(problem);
    return games;
  }
  FileProblem fault(const fs::path& file) {
    std::vector<ForeignGame> games;
    FileProblem problem;
    EXPECT_FALSE(collection::readCollectionFile(test::qpath(file), games, problem)) << file;
    EXPECT_TRUE(games.empty()) << "a faulty file gives no games";
    return problem;
  }
  std::string at(const std::string& relative) const { return (root / relative).string(); }

  test::TempDataDir dir;
  fs::path root = fs::path(dir.path()) / "frontends";
};

TEST_F(CollectionFiles, AGamelistGivesItsGamesWithPathsFromTheSystemFolder) {
  const auto games = read(root / "es/snes/gamelist.xml");
  ASSERT_EQ(games.size(), 3u) << "the <folder> entry is no game";
  const ForeignGame& star = games[0];
  EXPECT_EQ(star.name, "Star Quest");
  EXPECT_EQ(star.system, "snes");
  EXPECT_EQ(star.source, at("es/snes/gamelist.xml"));
  EXPECT_EQ(star.line, 3);
  EXPECT_EQ(star.path, at("es/snes/Star Quest.sfc"));
  EXPECT_EQ(star.description, "A pilot crosses\nthe galaxy to bring back the lost stars.");
  EXPECT_EQ(star.titlePicture, at("es/snes/media/images/Star Quest.png"));
  EXPECT_EQ(star.inGamePicture, "");
  EXPECT_EQ(games[1].name, "Rally Kid");
  EXPECT_EQ(games[1].inGamePicture, at("es/snes/media/marquees/Rally Kid.png")) << "the marquee when no thumbnail";
  EXPECT_EQ(games[2].path, at("es/snes/Gone Fishing.sfc"));

  const auto md = read(root / "es/megadrive/gamelist.xml");
  ASSERT_EQ(md.size(), 2u);
  EXPECT_EQ(md[1].name, "Tanks & Trucks");
  EXPECT_EQ(md[1].path, at("es/megadrive/Tanks & Trucks.md"));
  EXPECT_EQ(md[1].inGamePicture, at("es/megadrive/media/none.png"));
}

TEST_F(CollectionFiles, APegasusFileGivesItsGamesUnderTheirCollections) {
  const auto games = read(root / "pegasus/metadata.pegasus.txt");
  ASSERT_EQ(games.size(), 3u);
  const ForeignGame& moon = games[0];
  EXPECT_EQ(moon.name, "Moon Racer");
  EXPECT_EQ(moon.system, "Nintendo 64");
  EXPECT_EQ(moon.systemHints, (std::vector<std::string>{"n64", "pegasus"}));
  EXPECT_EQ(moon.launch, "mupen64plus --fullscreen \"{file.path}\"");
  EXPECT_EQ(moon.line, 7);
  EXPECT_EQ(moon.path, at("pegasus/n64/Moon Racer.z64"));
  EXPECT_EQ(moon.description, "Race across the craters of the moon in low gravity. Four cups, sixteen tracks.");
  EXPECT_EQ(moon.titlePicture, at("pegasus/media/moon-box.png"));
  EXPECT_EQ(moon.inGamePicture, at("pegasus/media/moon-shot.png"));

  EXPECT_EQ(games[1].path, at("pegasus/n64/Castle Quest.z64")) << "the first of several files";
  EXPECT_EQ(games[1].description, "A knight, a castle, a quest.") << "the summary when there is no description";
  EXPECT_EQ(games[2].name, "Star Lines");
  EXPECT_EQ(games[2].system, "Vectrex");
  EXPECT_EQ(games[2].launch, "vecx {file.path}");
}

TEST_F(CollectionFiles, APlaylistGivesItsItemsWithTheirThumbnails) {
  const auto games = read(root / "retroarch/playlists/Nintendo - Game Boy.lpl");
  ASSERT_EQ(games.size(), 3u);
  const ForeignGame& block = games[0];
  EXPECT_EQ(block.name, "Block Drop");
  EXPECT_EQ(block.system, "Nintendo - Game Boy");
  EXPECT_EQ(block.launch, "/usr/lib/libretro/gambatte_libretro.so");
  EXPECT_EQ(block.path, at("retroarch/roms/gb/Block Drop.gb"));
  EXPECT_EQ(block.titlePicture, at("retroarch/thumbnails/Nintendo - Game Boy/Named_Titles/Block Drop.png"));
  EXPECT_EQ(block.inGamePicture, at("retroarch/thumbnails/Nintendo - Game Boy/Named_Snaps/Block Drop.png"));
  EXPECT_EQ(games[1].path, at("retroarch/roms/gb/Pocket Hero (Europe).zip")) << "the archive, not the file in it";
  EXPECT_EQ(games[1].launch, "") << "DETECT names no core";
}

TEST_F(CollectionFiles, AFaultyFileIsReportedByNameAndLine) {
  struct Case {
    const char* file;
    int64_t line;
  };
  const Case cases[] = {
      {"es/broken/gamelist.xml", 6},            // </gam> closes <game>
      {"pegasus/bad/metadata.pegasus.txt", 5},  // a line without "key:"
      {"retroarch/playlists/broken.lpl", 10},   // a missing comma
  };
  for (const Case& c : cases) {
    const FileProblem p = fault(root / c.file);
    EXPECT_EQ(p.file, at(c.file));
    EXPECT_EQ(p.line, c.line) << c.file << ": " << p.reason;
    EXPECT_FALSE(p.reason.empty());
  }
}

TEST(CollectionReaders, MalformedTextIsRefusedWithItsLine) {
  struct Case {
    const char* name;
    const char* text;
    int64_t line;
  };
  const Case cases[] = {
      {"gamelist.xml", "", 1},
      {"gamelist.xml", "<?xml version=\"1.0\"?>\n<games>\n</games>\n", 2},
      {"gamelist.xml", "<gameList>\n<game><path>a</path>\n</gameList>\n", 3},
      {"metadata.pegasus.txt", "  indented first\ngame: A\n", 1},
      {"metadata.pegasus.txt", "game: A\n: no key\n", 2},
      {"x.lpl", "{\"version\": \"1.5\"}", 1},
  };
  for (const Case& c : cases) {
    std::vector<ForeignGame> games;
    FileProblem problem;
    const QString file = QStringLiteral("/lists/") + QString::fromLatin1(c.name);
    const QByteArray bytes(c.text);
    bool ok = true;
    switch (collection::kindOf(QString::fromLatin1(c.name))) {
      case collection::FileKind::Gamelist:
        ok = collection::readGamelist(file, bytes, games, problem);
        break;
      case collection::FileKind::Pegasus:
        ok = collection::readPegasus(file, bytes, games, problem);
        break;
      default:
        ok = collection::readPlaylist(file, bytes, games, problem);
    }
    EXPECT_FALSE(ok) << c.name << ": " << c.text;
    EXPECT_TRUE(games.empty());
    EXPECT_EQ(problem.line, c.line) << c.name << ": " << c.text << " -> " << problem.reason;
  }
}

TEST(CollectionReaders, PegasusCommentsBlankLinesAndCrLfAreNoEntries) {
  std::vector<ForeignGame> games;
  FileProblem problem;
  const QByteArray text("\xEF\xBB\xBF# comment\r\ncollection: snes\r\n\r\n   \r\ngame: A\r\nfile: a.sfc\r\n"
                        "description: one\r\n  # not a comment here\r\n");
  ASSERT_TRUE(collection::readPegasus(QStringLiteral("/m/metadata.pegasus.txt"), text, games, problem))
      << collection::describe(problem);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].path, "/m/a.sfc");
  EXPECT_EQ(games[0].line, 5);
  EXPECT_EQ(games[0].description, "one # not a comment here");
}

TEST(CollectionReaders, PathsAreMadeAbsolute) {
  const QDir base(QStringLiteral("/lists/snes"));
  EXPECT_EQ(collection::absolutePath(QStringLiteral("./a b.sfc"), base), "/lists/snes/a b.sfc");
  EXPECT_EQ(collection::absolutePath(QStringLiteral("../x/../y.sfc"), base), "/lists/y.sfc");
  EXPECT_EQ(collection::absolutePath(QStringLiteral("/roms/z.sfc"), base), "/roms/z.sfc");
  EXPECT_EQ(collection::absolutePath(QStringLiteral("~/roms/z.sfc"), base),
            collection::utf8(QDir::homePath() + QStringLiteral("/roms/z.sfc")));
  EXPECT_EQ(collection::absolutePath(QStringLiteral("file:///roms/z%20y.sfc"), base), "/roms/z y.sfc");
  EXPECT_EQ(collection::absolutePath(QStringLiteral("https://example.org/box.png"), base), "");
  EXPECT_EQ(collection::absolutePath(QStringLiteral("  "), base), "");
}

TEST_F(CollectionFiles, AFolderIsReadWholeAndItsFaultyFilesPassedOver) {
  // Two names of files that are not collection files, and a link back up
  // that must not make the walk endless.
  std::ofstream(root / "es/snes/gamelist.xml.bak") << "<gameList/>";
  std::ofstream(root / "pegasus/notes.txt") << "game: other";
  fs::create_directory_symlink(root, root / "pegasus/loop");

  // The reports, by round: reading the files, then checking the games.
  enum class Round { Files, Games };
  struct Rounds : Progress {
    std::vector<std::pair<Round, int64_t>> steps;
    std::vector<std::string> labels;
    bool stopAtGames = false;
    void report(int64_t done, int64_t total, std::string_view label) override {
      if (total <= 0) return;
      labels.emplace_back(label);
      const bool games = label.rfind("Checking the files of ", 0) == 0 ||
                         (label.empty() && !steps.empty() && steps.back().first == Round::Games);
      steps.emplace_back(games ? Round::Games : Round::Files, done);
    }
    bool cancelled() const override { return stopAtGames && !steps.empty() && steps.back().first == Round::Games; }
  } rounds;
  const collection::ReadResult r = collection::readCollection(test::qpath(root), rounds);
  EXPECT_FALSE(r.cancelled);
  EXPECT_EQ(r.files, 7);
  ASSERT_EQ(r.problems.size(), 3u);
  EXPECT_EQ(r.problems[0].file, at("es/broken/gamelist.xml"));
  EXPECT_EQ(r.problems[1].file, at("pegasus/bad/metadata.pegasus.txt"));
  EXPECT_EQ(r.problems[2].file, at("retroarch/playlists/broken.lpl"));

  std::vector<std::string> names;
  for (const ForeignGame& g : r.games) names.push_back(g.name + (g.fileFound ? "" : " (missing)"));
  EXPECT_EQ(names, (std::vector<std::string>{"Sonic Road", "Tanks & Trucks", "Star Quest", "Rally Kid",
                                             "Gone Fishing (missing)", "Moon Racer", "Castle Quest", "Star Lines",
                                             "Block Drop", "Pocket Hero (Europe)", "Star Quest"}));
  EXPECT_EQ(r.games[1].inGamePicture, "") << "a picture that is not there is dropped";
  EXPECT_EQ(r.games[9].titlePicture, "");

  const auto& steps = rounds.steps;
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), std::make_pair(Round::Files, int64_t{0}));
  EXPECT_EQ(steps.back(), std::make_pair(Round::Games, int64_t{11}));
  EXPECT_EQ(rounds.labels.front(), "Reading gamelist.xml (1 of 7)");
  EXPECT_EQ(rounds.labels[rounds.labels.size() - 2], "Checking the files of Star Quest (11 of 11)");

  Rounds stopper;
  stopper.stopAtGames = true;
  const collection::ReadResult stopped = collection::readCollection(test::qpath(root), stopper);
  EXPECT_TRUE(stopped.cancelled);
}

}  // namespace
}  // namespace vantor
