#include <QPushButton>
#include <gtest/gtest.h>

#include "fake_host.h"
#include "MaintenanceMenu.h"
#include "store/Settings.h"

namespace vantor::test {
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
    for (const char* button : {"addbut", "SSCommand1"}) {
      open(c.screen);
      menu->findChild<QPushButton*>(QString::fromLatin1(button))->click();
      EXPECT_FALSE(menu && menu->isVisible());
      const QString next = QString::fromLatin1(button) == QLatin1String("addbut") ? QStringLiteral("gameprompt")
                                                                                  : QStringLiteral("Deletefrm");
      const QList<QWidget*> opened = FakeHost::open(next);
      ASSERT_EQ(opened.size(), 1) << button;
      EXPECT_EQ(opened[0]->isMaximized(), c.maximised) << button << c.screen;
      EXPECT_FALSE(host.window.isVisible());
      FakeHost::closeAllScreens();
    }
  }
}

TEST_F(MaintenanceMenuTest, DoneAndTheWindowFrameShowTheMainWindow) {
  open("0");
  menu->SSCommand3->click();
  EXPECT_TRUE(host.window.isVisible());
  menu = host.openScreen(new MaintenanceMenu(host));
  menu->close();
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_TRUE(host.calls.isEmpty());  // nothing reloaded
}

TEST_F(MaintenanceMenuTest, SortButtonSortsAndShowsTheFirstGame) {
  open("0");
  EXPECT_EQ(menu->SSCommand2->text(), QStringLiteral("Sort"));
  menu->SSCommand2->click();
  EXPECT_EQ(mainList(), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(host.window.isVisible());
  EXPECT_EQ(host.shown, "a");
  EXPECT_TRUE(FakeHost::open(QStringLiteral("gamemt")).isEmpty());
}

}  // namespace
}  // namespace vantor::test
