#include <QPushButton>
#include <gtest/gtest.h>

#include "shared/ControlNames.h"
#include "fake_host.h"
#include "support/FindControl.h"
#include "MaintenanceMenu.h"
#include "store/Settings.h"

namespace vantor::test {

using namespace vantor::controls;

namespace {

class MaintenanceMenuTest : public ::testing::Test {
 protected:
  void open(const char* screenSetting) {
    CDS_CIni settingsFile(settings::kFile);
    settings::writeDefaults(settingsFile);
    settingsFile.WriteValue("Options", "Screen", screenSetting);
    writeDatabase(dir, games({"b", "a"}));
    menu = host.openScreen(new MaintenanceMenu(host));  // the main window hides while it is open
  }

  TempDataDir dir;
  FakeHost host;
  QPointer<MaintenanceMenu> menu;
};

TEST_F(MaintenanceMenuTest, OpensTheAddAndDeleteScreensInTheConfiguredWindowState) {
  const struct {
    const char* screen;
    bool maximised;
  } cases[] = {{"1", true}, {"0", false}};
  for (const auto& c : cases) {
    for (Name button : {maintenanceMenu::addbut, maintenanceMenu::deleteButton}) {
      open(c.screen);
      menu->findChild<QPushButton*>(button)->click();
      EXPECT_FALSE(menu && menu->isVisible());
      const Name next = button == maintenanceMenu::addbut ? addGame::window : deleteGames::window;
      const QList<QWidget*> opened = FakeHost::open(next);
      ASSERT_EQ(opened.size(), 1) << button.data();
      EXPECT_EQ(opened[0]->isMaximized(), c.maximised) << button.data() << c.screen;
      EXPECT_FALSE(host.window.isVisible());
      FakeHost::closeAllScreens();
    }
  }
}

TEST_F(MaintenanceMenuTest, DoneAndTheWindowFrameShowTheMainWindow) {
  open("0");
  findControl<QPushButton>(*menu, maintenanceMenu::doneButton)->click();
  EXPECT_TRUE(host.window.isVisible());
  menu = host.openScreen(new MaintenanceMenu(host));
  menu->close();
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_TRUE(host.calls.isEmpty());  // nothing reloaded
}

TEST_F(MaintenanceMenuTest, SortButtonSortsAndShowsTheFirstGame) {
  open("0");
  EXPECT_EQ(findControl<QPushButton>(*menu, maintenanceMenu::sortButton)->text(), QStringLiteral("Sort"));
  findControl<QPushButton>(*menu, maintenanceMenu::sortButton)->click();
  EXPECT_EQ(mainList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_EQ(host.shown, "a");
  EXPECT_TRUE(FakeHost::open(maintenanceMenu::window).isEmpty());
}

}  // namespace
}  // namespace vantor::test
