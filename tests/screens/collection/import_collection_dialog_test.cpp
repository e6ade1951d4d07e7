// "Import Collection" driven offscreen: from the maintenance menu through the
// reading, the question for an unknown system and the preview, to the
// database holding the games.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <fstream>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "../../core/maintenance/fixture.h"
#include "../maintenance/fake_host.h"
#include "ImportCollectionDialog.h"
#include "MaintenanceMenu.h"
#include "collection_fixture.h"
#include "shared/ControlNames.h"
#include "store/Settings.h"

namespace fs = std::filesystem;

namespace vantor {

using namespace vantor::controls;

namespace {

class ImportCollection : public ::testing::Test {
 protected:
  void SetUp() override {
    test::copyCollectionFixtures(root);
    Gamerec owned = test::game("Sonic Road", "Megadrive / Genesis");
    owned.Filename = (root / "es/megadrive/Sonic Road.md").string();  // the same file: already there
    test::writeDatabase(dir, {owned});
    dir.write(settings::kFile, "[Options]\r\nScreen=0\r\n");
  }

  // Opens the window from "Game Maintenance" and reads the fixtures through
  // the folder dialog.
  ImportCollectionDialog* openAndRead() {
    auto* menu = host.openScreen(new MaintenanceMenu(host));
    QTest::mouseClick(child<QPushButton>(menu, maintenanceMenu::Collectionbut), Qt::LeftButton);
    const auto open = test::FakeHost::open(importCollection::window);
    EXPECT_EQ(open.size(), 1);
    if (open.isEmpty()) return nullptr;
    auto* w = qobject_cast<ImportCollectionDialog*>(open.first());
    EXPECT_TRUE(test::FakeHost::open(maintenanceMenu::window).isEmpty()) << "the menu hands over";

    QSignalSpy previewed(w, &ImportCollectionDialog::previewed);
    host.prompter.files.enqueue(test::qpath(root));
    QTest::mouseClick(child<QPushButton>(w, importCollection::Folderbut), Qt::LeftButton);
    EXPECT_TRUE(previewed.wait(20000));
    return w;
  }

  template <typename W>
  static W* child(QWidget* w, Name name) {
    W* c = w->findChild<W*>(name);
    EXPECT_NE(c, nullptr) << name.data();
    return c;
  }

  // The preview's rows as "name | system | what happens".
  static QStringList rows(QWidget* w) {
    const QAbstractItemModel* m = child<QTableView>(w, importCollection::Previewbox)->model();
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
      out << QStringLiteral("%1 | %2 | %3")
                 .arg(m->index(r, 0).data().toString(), m->index(r, 1).data().toString(),
                      m->index(r, 3).data().toString());
    return out;
  }

  test::TempDataDir dir;
  test::FakeHost host;
  fs::path root = fs::path(dir.path()) / "other front-ends";
};

TEST_F(ImportCollection, PreviewsThenAddsTheGamesInOneSortedRewrite) {
  ImportCollectionDialog* w = openAndRead();  // the question is declined: "Skip these games"
  ASSERT_NE(w, nullptr);

  // The one system no name maps is asked once, with our formats to choose from.
  QStringList asked;
  for (const auto& s : host.prompter.shown)
    if (s.kind == QStringLiteral("choose")) asked << s.text;
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].endsWith(QStringLiteral("\"Vectrex\" (1 game). Which system is it for?")))
      << asked[0].toStdString();
  ASSERT_EQ(host.prompter.lastItems.size(), 13);
  EXPECT_EQ(host.prompter.lastItems.first(), QStringLiteral("SNES"));
  EXPECT_EQ(host.prompter.lastItems[9], QStringLiteral("Arcade"));
  EXPECT_EQ(host.prompter.lastCurrent, -1) << "nothing chosen: Enter alone files nothing";
  EXPECT_EQ(host.prompter.lastCancelText, QStringLiteral("Skip these games"));

  EXPECT_EQ(rows(w), (QStringList{
                         QStringLiteral("Sonic Road | Megadrive / Genesis | Skipped: already in the database"),
                         QStringLiteral("Tanks & Trucks | Megadrive / Genesis | Will be added"),
                         QStringLiteral("Star Quest | SNES | Will be added"),
                         QStringLiteral("Rally Kid | SNES | Will be added"),
                         QStringLiteral("Gone Fishing | SNES | Skipped: the game file is missing"),
                         QStringLiteral("Moon Racer | N64 | Will be added"),
                         QStringLiteral("Castle Quest | N64 | Will be added"),
                         QStringLiteral("Star Lines | (Vectrex) | Skipped: no system chosen"),
                         QStringLiteral("Block Drop | Gameboy | Will be added"),
                         QStringLiteral("Pocket Hero (Europe) | Gameboy | Will be added"),
                         QStringLiteral("Star Quest [Gameboy] | Gameboy | Will be added"),
                     }));
  auto* problems = child<QListWidget>(w, importCollection::Problemsbox);
  ASSERT_EQ(problems->count(), 3);
  EXPECT_TRUE(problems->item(0)->text().startsWith(test::qpath(root / "es/broken/gamelist.xml") +
                                                   QStringLiteral(", line 6: ")));
  EXPECT_TRUE(problems->item(1)->text().startsWith(test::qpath(root / "pegasus/bad/metadata.pegasus.txt") +
                                                   QStringLiteral(", line 5: ")));
  EXPECT_EQ(child<QLabel>(w, importCollection::Statelab)->text(),
            QStringLiteral("8 games will be added, 3 skipped. 3 of the 7 files could not be read and are left out."));
  EXPECT_FALSE(child<QComboBox>(w, importCollection::Arcadebox)->isVisibleTo(w)) << "no arcade games";

  auto* importbut = child<QPushButton>(w, importCollection::Importbut);
  ASSERT_TRUE(importbut->isEnabled());
  QSignalSpy finished(w, &ImportCollectionDialog::finished);
  QTest::mouseClick(importbut, Qt::LeftButton);
  ASSERT_TRUE(finished.wait(20000));

  // The window stays with what was done, and Cancel has become Close.
  EXPECT_EQ(child<QLabel>(w, importCollection::Statelab)->text(),
            QStringLiteral("The import is finished.\nAdded: 8\nSkipped: 3\nFiles that could not be read: 3"));
  EXPECT_EQ(child<QPushButton>(w, importCollection::Cancelbut)->text(), QStringLiteral("Close"));
  EXPECT_FALSE(importbut->isEnabled());
  EXPECT_TRUE(host.prompter.messages().isEmpty()) << "no narrow message box for the summary";
  EXPECT_EQ(test::mainList(), (std::vector<std::string>{"Block Drop", "Castle Quest", "Moon Racer",
                                                         "Pocket Hero (Europe)", "Rally Kid", "Sonic Road",
                                                         "Star Quest", "Star Quest [Gameboy]", "Tanks & Trucks"}));
  EXPECT_EQ(test::value("Moon Racer", "Format"), "N64");
  EXPECT_EQ(test::value("Moon Racer", "Filename"), (root / "pegasus/n64/Moon Racer.z64").string());
  EXPECT_EQ(test::value("Moon Racer", "Gamedesc"),
            "Race across the craters of the moon in low gravity. Four cups, sixteen tracks.");
  EXPECT_EQ(test::value("Moon Racer", "PicT"), (root / "pegasus/media/moon-box.png").string());
  EXPECT_EQ(test::value("Moon Racer", "Picu"), (root / "pegasus/media/moon-shot.png").string());
  EXPECT_EQ(test::value("Star Quest", "Format"), "SNES") << "the first of the two Star Quests";
  EXPECT_EQ(test::value("Star Quest", "Gamedesc"), "A pilot crosses the galaxy to bring back the lost stars.");
  EXPECT_EQ(test::value("Rally Kid", "Gamedesc"), "Rally Kid - SNES");
  EXPECT_EQ(test::value("Sonic Road", "Gamedesc"), "About Sonic Road") << "the owned game is untouched";
  EXPECT_EQ(test::value("Star Quest", "Game no"), "7");

  EXPECT_EQ(host.list.size(), 9) << "the game list is filled again";
  EXPECT_TRUE(host.calls.contains(QStringLiteral("Gameload 1")));
  QTest::mouseClick(child<QPushButton>(w, importCollection::Cancelbut), Qt::LeftButton);
  EXPECT_TRUE(host.window.isVisible()) << "the main window is back";
  EXPECT_TRUE(test::FakeHost::open(importCollection::window).isEmpty());
}

TEST_F(ImportCollection, AnAnsweredSystemIsImportedAndArcadeGamesGetTheChosenEmulator) {
  // The Vectrex games go where the user says; a system the user answers is
  // taken for every game of it.
  host.prompter.choices.enqueue(9);  // "Arcade"
  ImportCollectionDialog* w = openAndRead();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(rows(w).contains(QStringLiteral("Star Lines | Arcade | Will be added")));
  auto* arcade = child<QComboBox>(w, importCollection::Arcadebox);
  ASSERT_TRUE(arcade->isVisibleTo(w));
  EXPECT_EQ(arcade->currentText(), QStringLiteral("MAME"));
  arcade->setCurrentText(QStringLiteral("Raine 32"));

  QSignalSpy finished(w, &ImportCollectionDialog::finished);
  QTest::mouseClick(child<QPushButton>(w, importCollection::Importbut), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(test::value("Star Lines", "Format"), "Arcade");
  EXPECT_EQ(test::value("Star Lines", "Arcade Type"), "Raine 32");
  EXPECT_EQ(test::mainList().size(), 10u);
  w->close();
}

TEST_F(ImportCollection, CancelAtThePreviewLeavesTheDatabaseAsItWas) {
  const std::string before = dir.read(gamesdb::kFile);
  ImportCollectionDialog* w = openAndRead();  // the question for Vectrex is cancelled: its games are skipped
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(rows(w).contains(QStringLiteral("Star Lines | (Vectrex) | Skipped: no system chosen")));
  QTest::mouseClick(child<QPushButton>(w, importCollection::Cancelbut), Qt::LeftButton);
  EXPECT_TRUE(test::FakeHost::open(importCollection::window).isEmpty());
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  EXPECT_TRUE(host.window.isVisible());
}

// RetroPie's layout, in a home folder of its own: the lists in
// ~/.emulationstation/gamelists/<system>/, the games in ~/RetroPie/roms/<system>,
// the scraped pictures in ~/.emulationstation/downloaded_images. One system's
// folder is not there: the user is told why, and picks it.
TEST_F(ImportCollection, ARetroPieHomeComesOverThroughTheWindow) {
  const fs::path home = fs::path(dir.path()) / "pi";
  const QByteArray oldHome = qgetenv("HOME");
  qputenv("HOME", QByteArray::fromStdString(home.string()));
  auto write = [](const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  };
  write(home / ".emulationstation/gamelists/snes/gamelist.xml",
        "<?xml version=\"1.0\"?>\n<gameList>\n"
        "<game><path>./Rock & Roll Racer.sfc</path><name>Rock & Roll Racer</name><desc>Cars & guns.</desc>"
        "<image>~/.emulationstation/downloaded_images/snes/Rock & Roll Racer-image.png</image></game>\n"
        "<game><path>./Aero.sfc</path><name>\"Aero\"</name></game>\n</gameList>\n");
  write(home / ".emulationstation/gamelists/gb/gamelist.xml",
        "<gameList><game><path>./Pocket.gb</path><name>Pocket</name></game></gameList>");
  write(home / "RetroPie/roms/snes/Rock & Roll Racer.sfc", "");
  write(home / "RetroPie/roms/snes/Aero.sfc", "");
  write(home / ".emulationstation/downloaded_images/snes/Rock & Roll Racer-image.png", "");
  write(home / "Handhelds/Pocket.gb", "");

  auto* menu = host.openScreen(new MaintenanceMenu(host));
  QTest::mouseClick(child<QPushButton>(menu, maintenanceMenu::Collectionbut), Qt::LeftButton);
  auto* w = qobject_cast<ImportCollectionDialog*>(test::FakeHost::open(importCollection::window).value(0));
  ASSERT_NE(w, nullptr);
  host.prompter.files.enqueue(test::qpath(home / ".emulationstation"));
  host.prompter.answers.enqueue(true);                            // yes, I know where the Game Boy games are
  host.prompter.files.enqueue(test::qpath(home / "Handhelds"));  // there
  QSignalSpy previewed(w, &ImportCollectionDialog::previewed);
  QTest::mouseClick(child<QPushButton>(w, importCollection::Folderbut), Qt::LeftButton);
  ASSERT_TRUE(previewed.wait(20000));

  QStringList questions;
  for (const auto& shown : host.prompter.shown)
    if (shown.kind == QStringLiteral("question")) questions << shown.text;
  ASSERT_EQ(questions.size(), 1) << "once for the one system whose folder is not there";
  EXPECT_TRUE(questions[0].contains(test::qpath(home / "RetroPie/roms/gb"))) << questions[0].toStdString();
  EXPECT_TRUE(questions[0].contains(QStringLiteral("which is not there")));
  EXPECT_EQ(rows(w), (QStringList{QStringLiteral("Pocket | Gameboy | Will be added"),
                                  QStringLiteral("Rock & Roll Racer | SNES | Will be added"),
                                  QStringLiteral("Aero | SNES | Will be added")}));

  QSignalSpy finished(w, &ImportCollectionDialog::finished);
  QTest::mouseClick(child<QPushButton>(w, importCollection::Importbut), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(20000));
  EXPECT_EQ(test::value("Pocket", "Filename"), (home / "Handhelds/Pocket.gb").string());
  EXPECT_EQ(test::value("Rock & Roll Racer", "Filename"), (home / "RetroPie/roms/snes/Rock & Roll Racer.sfc").string());
  EXPECT_EQ(test::value("Rock & Roll Racer", "PicT"),
            (home / ".emulationstation/downloaded_images/snes/Rock & Roll Racer-image.png").string());
  EXPECT_EQ(test::value("Rock & Roll Racer", "Gamedesc"), "Cars & guns.");
  EXPECT_EQ(test::value("Aero", "Filename"), (home / "RetroPie/roms/snes/Aero.sfc").string())
      << "the quotes came off, so the name reads back";
  const std::vector<std::string> list = test::mainList();
  EXPECT_NE(std::find(list.begin(), list.end(), "Aero"), list.end());
  w->close();
  qputenv("HOME", oldHome);
}

TEST_F(ImportCollection, AFolderTheUserDoesNotKnowLeavesItsGamesWithTheReason) {
  const fs::path home = fs::path(dir.path()) / "es";
  fs::create_directories(home / "ES-DE/gamelists/gba");
  std::ofstream(home / "ES-DE/gamelists/gba/gamelist.xml")
      << "<gameList><game><path>./Pocket.gba</path><name>Pocket</name></game></gameList>";
  auto* w = new ImportCollectionDialog(host);
  w->show();
  child<QLineEdit>(w, importCollection::Folderbox)->setText(test::qpath(home / "ES-DE"));
  QSignalSpy previewed(w, &ImportCollectionDialog::previewed);
  QTest::mouseClick(child<QPushButton>(w, importCollection::Readbut), Qt::LeftButton);  // the question: No
  ASSERT_TRUE(previewed.wait(20000));
  const QAbstractItemModel* m = child<QTableView>(w, importCollection::Previewbox)->model();
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->index(0, 3).data().toString(), QStringLiteral("Skipped: the game file is missing"));
  EXPECT_EQ(m->index(0, 4).data().toString(),
            QStringLiteral("its folder %1 is not there").arg(test::qpath(home / "ROMs/gba")));
  EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Notes"));
  EXPECT_EQ(child<QLabel>(w, importCollection::Statelab)->text(), QStringLiteral("0 games will be added, 1 skipped."));
  w->close();
}

// The state line counts in words that fit the number: one game, one file.
TEST_F(ImportCollection, TheStateSaysOneAsOne) {
  const fs::path lists = fs::path(dir.path()) / "lists";
  auto write = [](const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  };
  write(lists / "one/broken/gamelist.xml", "<gameList><game></gameList>");
  write(lists / "three/broken/gamelist.xml", "<gameList><game></gameList>");
  write(lists / "three/snes/gamelist.xml", "<gameList><game><path>./a.sfc</path><name>A</name></game></gameList>");
  write(lists / "three/snes/a.sfc", "");
  write(lists / "three/playlists/content_image_history.lpl", "{\"items\": []}");
  auto* w = new ImportCollectionDialog(host);
  w->show();
  auto readFolder = [&](const fs::path& folder) {
    child<QLineEdit>(w, importCollection::Folderbox)->setText(test::qpath(folder));
    QSignalSpy previewed(w, &ImportCollectionDialog::previewed);
    QTest::mouseClick(child<QPushButton>(w, importCollection::Readbut), Qt::LeftButton);
    EXPECT_TRUE(previewed.wait(20000));
    return child<QLabel>(w, importCollection::Statelab)->text();
  };
  EXPECT_EQ(readFolder(lists / "three"),
            QStringLiteral("1 game will be added, 0 skipped. 1 of the 3 files could not be read and is left out. "
                           "1 file holds no games and is passed over."));
  EXPECT_EQ(readFolder(lists / "one"), QStringLiteral("0 games will be added, 0 skipped. The file found could not be read."));
  w->close();
}

TEST_F(ImportCollection, AFolderWithoutGameListsOrThatIsMissingIsSaidSo) {
  auto* w = new ImportCollectionDialog(host);
  w->show();
  auto* folder = child<QLineEdit>(w, importCollection::Folderbox);
  folder->setText(test::qpath(root / "nowhere"));
  QTest::mouseClick(child<QPushButton>(w, importCollection::Readbut), Qt::LeftButton);
  EXPECT_FALSE(w->running());
  EXPECT_TRUE(host.prompter.messages().last().startsWith(QStringLiteral("The folder "))) << "nothing is read";

  folder->setText(test::qpath(root / "pegasus/n64"));
  QSignalSpy previewed(w, &ImportCollectionDialog::previewed);
  QTest::mouseClick(child<QPushButton>(w, importCollection::Readbut), Qt::LeftButton);
  ASSERT_TRUE(previewed.wait(20000));
  EXPECT_EQ(child<QLabel>(w, importCollection::Statelab)->text(),
            QStringLiteral("No game lists were found in this folder."));
  EXPECT_FALSE(child<QPushButton>(w, importCollection::Importbut)->isEnabled());
  w->close();
}

}  // namespace
}  // namespace vantor
