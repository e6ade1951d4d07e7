// The import dialog driven offscreen, from the maintenance menu to the
// summary and the refilled game list.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "../maintenance/fake_host.h"
#include "ImportFolderDialog.h"
#include "MaintenanceMenu.h"
#include "shared/ControlNames.h"
#include "store/Settings.h"
#include "support/Eventually.h"
#include "support/FindControl.h"

namespace fs = std::filesystem;

namespace vantor {

using namespace vantor::controls;

namespace {

class ImportDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write(gamesdb::kFile, "[main]\r\nLG no=0\r\n");
    roms = fs::path(dir.path()) / "my roms";
    fs::create_directories(roms / "sub");
    std::ofstream(roms / "Tetris.gb") << "x";
    std::ofstream(roms / "sub" / "Wario_Land.gbc") << "x";
    std::ofstream(roms / "readme.txt") << "x";
    dir.write(settings::kFile, "[Options]\r\nROMS Dir=" + roms.string() + "\r\nPictures Dir=Empty\r\nMusic Dir=Empty\r\n");
  }

  ImportFolderDialog* openFromMenu() {
    auto* menu = host.openScreen(new MaintenanceMenu(host));
    QTest::mouseClick(findControl<QPushButton>(*menu, maintenanceMenu::Importbut), Qt::LeftButton);
    auto open = test::FakeHost::open(importFolder::window);
    EXPECT_EQ(open.size(), 1);
    return open.isEmpty() ? nullptr : qobject_cast<ImportFolderDialog*>(open.first());
  }

  test::TempDataDir dir;
  test::FakeHost host;
  fs::path roms;
};

TEST_F(ImportDialog, ImportsTheChosenFolderAndShowsASummary) {
  ImportFolderDialog* dlg = openFromMenu();
  ASSERT_NE(dlg, nullptr);
  auto* folder = findControl<QLineEdit>(*dlg, importFolder::Folderbox);
  EXPECT_EQ(folder->text(), QString::fromStdString(roms.string())) << "starts in ROMS Dir";
  host.prompter.files.enqueue(QString());  // a cancelled folder dialog keeps the folder
  QTest::mouseClick(findControl<QPushButton>(*dlg, importFolder::Folderbut), Qt::LeftButton);
  EXPECT_EQ(folder->text(), QString::fromStdString(roms.string()));
  EXPECT_EQ(host.prompter.shown.last().title, QString::fromStdString(roms.string()));
  EXPECT_FALSE(findControl<QComboBox>(*dlg, importFolder::Arcadebox)->isVisibleTo(dlg));

  findControl<QComboBox>(*dlg, importFolder::formatbox)->setCurrentText(QStringLiteral("Gameboy"));
  QSignalSpy finished(dlg, &ImportFolderDialog::finished);
  QTest::mouseClick(findControl<QPushButton>(*dlg, importFolder::Importbut), Qt::LeftButton);
  ASSERT_TRUE(finished.wait(10000));

  EXPECT_EQ(host.prompter.messages().last(),
            QStringLiteral("Added: 2\nSkipped as duplicates: 0\nSkipped as unreadable: 0"));
  EXPECT_EQ(host.list, (QStringList{QStringLiteral("Tetris"), QStringLiteral("Wario Land")}));
  EXPECT_TRUE(host.calls.contains(QStringLiteral("Gameload 1")));
  EXPECT_TRUE(host.window.isVisible()) << "the main window is back";
}

TEST_F(ImportDialog, ArcadeAsksForTheEmulatorAndCancelWritesNothing) {
  ImportFolderDialog* dlg = openFromMenu();
  ASSERT_NE(dlg, nullptr);
  findControl<QComboBox>(*dlg, importFolder::formatbox)->setCurrentText(QStringLiteral("Arcade"));
  EXPECT_TRUE(findControl<QComboBox>(*dlg, importFolder::Arcadebox)->isVisibleTo(dlg));

  const std::string before = dir.read(gamesdb::kFile);
  QTest::mouseClick(findControl<QPushButton>(*dlg, importFolder::Cancelbut), Qt::LeftButton);
  EXPECT_TRUE(test::FakeHost::open(importFolder::window).isEmpty());
  EXPECT_EQ(dir.read(gamesdb::kFile), before);
  EXPECT_TRUE(host.window.isVisible());
}

TEST_F(ImportDialog, AnUnreadableFolderIsReportedAndTheDialogStays) {
  ImportFolderDialog* dlg = openFromMenu();
  ASSERT_NE(dlg, nullptr);
  findControl<QLineEdit>(*dlg, importFolder::Folderbox)->setText(QString::fromStdString((roms / "missing").string()));
  QTest::mouseClick(findControl<QPushButton>(*dlg, importFolder::Importbut), Qt::LeftButton);
  ASSERT_TRUE(test::eventually([&] { return !dlg->running(); }));
  ASSERT_FALSE(host.prompter.messages().isEmpty());
  EXPECT_TRUE(host.prompter.messages().last().startsWith(QStringLiteral("Nothing was imported: ")));
  EXPECT_TRUE(dlg->isVisible());
  EXPECT_TRUE(findControl<QPushButton>(*dlg, importFolder::Importbut)->isEnabled());
}

}  // namespace
}  // namespace vantor
