// The Options dialog's rules: the full-screen box, who OK shows again, and
// restoring the games database from the sort's copy.
#include <gtest/gtest.h>

#include "presentation/SkinOptions.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

TEST(OptionsRules, ScreenBox) {
  EXPECT_EQ(options::screenBox("1"), true);
  EXPECT_EQ(options::screenBox(" 1 "), true);
  EXPECT_EQ(options::screenBox("0"), false);
  for (const char* other : {"2", "-1", "", "yes", "1x"}) EXPECT_EQ(options::screenBox(other), std::nullopt) << other;
}

const char* kDatabase = "[main]\r\nLG no=1\r\n1=Old Game\r\n[Old Game]\r\nGamename=Old Game\r\n";

TEST(OptionsRestore, WithoutAUsableCopyTheDatabaseIsUntouched) {
  struct Case {
    const char* name;
    std::optional<std::string> copy;
    const char* message;
  };
  const Case cases[] = {
      {"missing", std::nullopt, options::kNoBackupCopy},
      {"empty", std::string(), options::kNoBackupCopy},
      {"no games list", std::string("[Options]\r\nSkin=Empty\r\n"), options::kBackupCopyNotDatabase},
      {"count not a number", std::string("[main]\r\nLG no=lots\r\n"), options::kBackupCopyNotDatabase},
  };
  for (const Case& c : cases) {
    test::TempDataDir dir;
    dir.write("vtrgames.ini", kDatabase);
    if (c.copy) dir.write("vtrtemp.ini", *c.copy);
    const Status restored = options::restoreFromSortCopy();
    ASSERT_FALSE(restored) << c.name;
    EXPECT_EQ(restored.error().message, c.message) << c.name;
    EXPECT_EQ(dir.read("vtrgames.ini"), kDatabase) << c.name;
    EXPECT_EQ(options::restoreMessage(restored), c.message) << c.name;
  }
}

TEST(OptionsRestore, ACopyWithAGamesListReplacesTheDatabase) {
  test::TempDataDir dir;
  dir.write("vtrgames.ini", kDatabase);
  const std::string copy = "[main]\r\nLG no=0\r\n";
  dir.write("vtrtemp.ini", copy);
  const Status restored = options::restoreFromSortCopy();
  EXPECT_TRUE(test::succeeded(restored));
  EXPECT_EQ(dir.read("vtrgames.ini"), copy);
  EXPECT_EQ(dir.read("vtrtemp.ini"), copy);
  EXPECT_EQ(options::restoreMessage(restored), "Backup Successful");
}

}  // namespace
}  // namespace vantor
