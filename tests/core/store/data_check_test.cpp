// The start-up check of the data directory, and the repair's words when the
// directory turns out not to be writable.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ini/DataDirectory.h"
#include "store/DataCheck.h"
#include "store/GamesDatabase.h"
#include "store/Repair.h"
#include "store/Settings.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

// A small disk of its own (a tmpfs), optionally filled to the last byte or
// mounted read-only: the real errors, not imitations. Needs the right to
// mount; without it the tests that use one are skipped.
class SmallDisk {
 public:
  SmallDisk(const std::string& at, bool withFiles, bool full, bool readOnly) : at_(at) {
    std::filesystem::create_directories(at);
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted_) return;
    if (withFiles) {
      std::ofstream(at + "/" + settings::kFile) << "[Options]\r\nSkin=Empty\r\n";
      std::ofstream(at + "/" + gamesdb::kFile) << "[main]\r\nLG no=0\r\n";
    }
    if (full) {
      std::ofstream fill(at + "/fill", std::ios::binary);
      const std::string block(4096, 'x');
      while (fill.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    if (readOnly) ::mount("tmpfs", at.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k");
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  std::string at_;
  bool mounted_ = false;
};

TEST(DataCheck, SaysOnceWhatIsWrongWithWhichFileOrFolder) {
  test::TempDataDir dir;
  dir.write("plainfile", "x");
  const std::string good = dir.file("good");
  std::filesystem::create_directory(good);
  const std::string fifoDb = dir.file("fifo");
  std::filesystem::create_directory(fifoDb);
  ASSERT_EQ(::mkfifo((fifoDb + "/vtrgames.ini").c_str(), 0644), 0);
  const std::string folderDb = dir.file("folderdb");
  std::filesystem::create_directories(folderDb + "/vantor.ini");

  const struct {
    std::string dir;
    datacheck::Consequence consequence;
    std::vector<std::string> words;  // all of them in the message
  } cases[] = {
      {dir.file("plainfile"), datacheck::Consequence::Stop,
       {"The data folder " + dir.file("plainfile") + " is not a folder", "Move that file away", "--data-dir",
        datacheck::kStops}},
      {dir.file("plainfile/sub"), datacheck::Consequence::Stop,
       {"The data folder " + dir.file("plainfile/sub") + " cannot be created: Not a directory"}},
      {"/proc/vantor-data", datacheck::Consequence::Stop, {"/proc/vantor-data cannot be created"}},
      {fifoDb, datacheck::Consequence::Stop,
       {"The games database " + fifoDb + "/vtrgames.ini is not a regular file.", datacheck::kStops}},
      {folderDb, datacheck::Consequence::Stop,
       {"The settings file " + folderDb + "/vantor.ini cannot be read: Is a directory."}},
  };
  for (const auto& c : cases) {
    const auto problem = datacheck::check(c.dir);
    ASSERT_TRUE(problem.has_value()) << c.dir;
    EXPECT_EQ(problem->consequence, c.consequence) << c.dir;
    for (const std::string& w : c.words) EXPECT_NE(problem->message.find(w), std::string::npos) << problem->message;
  }
  EXPECT_FALSE(datacheck::check(good).has_value());
  EXPECT_FALSE(datacheck::check(dir.file("new/deeper")).has_value()) << "a new folder is made";
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("new/deeper")));
  for (const auto& entry : std::filesystem::directory_iterator(good)) ADD_FAILURE() << "left behind " << entry.path();
}

TEST(DataCheck, AFullOrReadOnlyDiskRunsReadOnlyWhenThereIsACollectionToShow) {
  test::TempDataDir dir;
  const struct {
    bool withFiles, full, readOnly;
    datacheck::Consequence consequence;
    std::vector<std::string> words;
  } cases[] = {
      {true, true, false, datacheck::Consequence::ReadOnly,
       {"Nothing can be saved in the data folder", "No space left on device", "Free some space",
        datacheck::kReadOnly}},
      {false, true, false, datacheck::Consequence::Stop, {"No space left on device", datacheck::kStops}},
      {true, false, true, datacheck::Consequence::ReadOnly, {"Read-only file system", "mounted read-only"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string at = dir.file("disk" + std::to_string(n++));
    SmallDisk disk(at, c.withFiles, c.full, c.readOnly);
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
    const auto problem = datacheck::check(at);
    ASSERT_TRUE(problem.has_value()) << at;
    EXPECT_EQ(problem->consequence, c.consequence) << problem->message;
    EXPECT_NE(problem->message.find(at), std::string::npos) << problem->message;
    for (const std::string& w : c.words) EXPECT_NE(problem->message.find(w), std::string::npos) << problem->message;
  }
}

struct CountingHost : repair::Host {
  std::vector<std::string> notices;
  void notice(const std::string& t) override { notices.push_back(t); }
  std::string loadstateCaption() const override { return {}; }
  void setLoadstateCaption(const std::string&) override {}
  void showLoadstate() override {}
  void showEmulatorSetup() override {}
};

// The start-up check runs at every tick of the loading bar: on a full disk it
// used to ask for the missing files and fail to write them at each one.
TEST(Repair, AFailedRestoreIsToldOnceWithWhatWasBeingSavedAndNotTriedAgain) {
  test::TempDataDir dir;
  const std::string at = dir.file("disk");
  SmallDisk disk(at, false, true, false);
  if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small disk here";
  datadir::set(at);
  CountingHost host;
  for (int tick = 0; tick < 27; ++tick) repair::Checkinifiles(host);
  datadir::set(dir.path());
  ASSERT_EQ(host.notices.size(), 3u);
  EXPECT_EQ(host.notices[0], repair::kMainMissing);
  EXPECT_EQ(host.notices[1], std::string(repair::kSettingsNotSaved) + "No space left on device");
  EXPECT_EQ(host.notices[2], repair::kGamesMissing);
  EXPECT_TRUE(host.readOnly);

  CountingHost told;  // read-only from the start: the start-up message said it all
  told.readOnly = true;
  EXPECT_EQ(repair::Checkinifiles(told), repair::Outcome::Nothing);
  EXPECT_TRUE(told.notices.empty());
}

}  // namespace
}  // namespace vantor
