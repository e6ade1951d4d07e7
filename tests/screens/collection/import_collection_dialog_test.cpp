// "Import Collection" driven offscreen: from the maintenance menu through the
// reading, the question for an unknown system and the preview, to the
// database holding the games.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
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
  host.prompter.choices.enqueue(13);  // after the thirteen formats: "Skip these games"
  ImportCollectionDialog* w = openAndRead();
  ASSERT_NE(w, nullptr);

  // The one system no name maps is asked once, with our formats to choose from.
  QStringList asked;
  for (const auto& s : host.prompter.shown)
    if (s.kind == QStringLiteral("choose")) asked << s.text;
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("\"Vectrex\" (1 game)"))) << asked[0].toStdString();
  ASSERT_EQ(host.prompter.lastItems.size(), 14);
  EXPECT_EQ(host.prompter.lastItems.first(), QStringLiteral("SNES"));
  EXPECT_EQ(host.prompter.lastItems[9], QStringLiteral("Arcade"));
  EXPECT_EQ(host.prompter.lastItems.last(), QStringLiteral("Skip these games"));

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
                         QStringLiteral("Star Quest | Gameboy | Skipped: listed twice"),
                     }));
  auto* problems = child<QListWidget>(w, importCollection::Problemsbox);
  ASSERT_EQ(problems->count(), 3);
  EXPECT_TRUE(problems->item(0)->text().startsWith(test::qpath(root / "es/broken/gamelist.xml") +
                                                   QStringLiteral(", line 6: ")));
  EXPECT_TRUE(problems->item(1)->text().startsWith(test::qpath(root / "pegasus/bad/metadata.pegasus.txt") +
                                                   QStringLiteral(", line 5: ")));
  EXPECT_EQ(child<QLabel>(w, importCollection::Statelab)->text(),
            QStringLiteral("7 games will be added, 4 skipped. 3 of the 7 files could not be read and are left out."));
  EXPECT_FALSE(child<QComboBox>(w, importCollection::Arcadebox)->isVisibleTo(w)) << "no arcade games";

  auto* importbut = child<QPushButton>(w, importCollection::Importbut);
  ASSERT_TRUE(importbut->isEnabled());
  QSignalSpy finished(w, &ImportCollectionDialog::finished);
  QTest::mouseClick(importbut, Qt::LeftButton);
  ASSERT_TRUE(finished.wait(20000));

  EXPECT_EQ(host.prompter.messages().last(),
            QStringLiteral("Added: 7\nSkipped: 4\nFiles that could not be read: 3"));
  EXPECT_EQ(test::mainList(), (std::vector<std::string>{"Block Drop", "Castle Quest", "Moon Racer",
                                                         "Pocket Hero (Europe)", "Rally Kid", "Sonic Road",
                                                         "Star Quest", "Tanks & Trucks"}));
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

  EXPECT_EQ(host.list.size(), 8) << "the game list is filled again";
  EXPECT_TRUE(host.calls.contains(QStringLiteral("Gameload 1")));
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
  EXPECT_EQ(test::mainList().size(), 9u);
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
