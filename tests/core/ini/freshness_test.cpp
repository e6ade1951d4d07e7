// Every read sees every write made outside this program, however the file
// was changed, both where change notifications prove the copy fresh and
// where the store falls back to comparing the file's signature.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "ini/CDS_CIni.h"
#include "ini/IniStore.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// The two files an outside program leaves: same size, so only their bytes differ.
const std::string kBefore = "[main]\r\nk=1\r\n";
const std::string kAfter = "[main]\r\nk=2\r\n";

void writeInPlace(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A second name of the same file. Made before the copy is taken by a read;
// after a write of ours (a new file) it is made by the change itself.
void writeThroughLink(const std::string& path, const std::string& bytes) {
  if (!fs::exists(path + ".link")) fs::create_hard_link(path, path + ".link");
  writeInPlace(path + ".link", bytes);
}

struct timespec modificationTime(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mtim;
}

// Puts the modification time back to the nanosecond, as a careless tool may.
void setModificationTime(const std::string& path, struct timespec when) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class Freshness : public ::testing::TestWithParam<bool> {
 protected:
  Freshness() { inistore::watchForChanges(GetParam()); }
  ~Freshness() override { inistore::watchForChanges(true); }

  std::string read() {
    std::string v = "none";
    ini.ReadValue("main", "k", v);
    return v;
  }
  // The copy the store holds is taken either by a read or by a write of ours.
  void takeCopy(bool byOwnWrite) {
    if (byOwnWrite) {
      ASSERT_TRUE(ini.WriteValue("main", "k", "1"));
    } else {
      dir.write("test.ini", kBefore);
      ASSERT_EQ(read(), "1");
    }
    ASSERT_EQ(dir.read("test.ini"), kBefore);
    // Without notifications every check is the signature's.
    EXPECT_EQ(inistore::watched(path), GetParam());
  }

  test::TempDataDir dir;
  CDS_CIni ini{"test.ini"};
  const std::string path = dir.file("test.ini");
};

TEST_P(Freshness, OutsideChangesOfTheSameSizeAreSeenByTheNextRead) {
  const bool notified = GetParam();
  struct Case {
    const char* what;
    bool restoresTime;  // the file's times then differ only in the change time,
                        // which moves in clock ticks: only notifications see it surely
    std::function<void(const std::string&)> change;
  } cases[] = {
      {"rewritten in place", false, [](const std::string& p) { writeInPlace(p, kAfter); }},
      {"rewritten in place, time put back", true,
       [](const std::string& p) {
         const auto t = modificationTime(p);
         writeInPlace(p, kAfter);
         setModificationTime(p, t);
       }},
      {"replaced by a rename", false,
       [](const std::string& p) {
         writeInPlace(p + ".new", kAfter);
         fs::rename(p + ".new", p);
       }},
      {"replaced by a rename, time put back", true,
       [](const std::string& p) {
         const auto t = modificationTime(p);
         writeInPlace(p + ".new", kAfter);
         setModificationTime(p + ".new", t);
         fs::rename(p + ".new", p);
       }},
      {"written through a hard link", false, [](const std::string& p) { writeThroughLink(p, kAfter); }},
      {"written through a hard link, time put back", true,
       [](const std::string& p) {
         const auto t = modificationTime(p);
         writeThroughLink(p, kAfter);
         setModificationTime(p, t);
       }},
      {"deleted and created again", false,
       [](const std::string& p) {
         fs::remove(p);
         writeInPlace(p, kAfter);
       }},
      {"deleted and created again, time put back", true,
       [](const std::string& p) {
         const auto t = modificationTime(p);
         fs::remove(p);
         writeInPlace(p, kAfter);
         setModificationTime(p, t);
       }},
  };
  for (const auto& c : cases) {
    if (c.restoresTime && !notified) continue;
    for (bool byOwnWrite : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (byOwnWrite ? ", after a write of ours" : ", after a read"));
      fs::remove(path);
      fs::remove(path + ".link");
      inistore::forget(path);
      dir.write("test.ini", kBefore);
      if (!byOwnWrite) fs::create_hard_link(path, path + ".link");
      takeCopy(byOwnWrite);
      c.change(path);
      EXPECT_EQ(read(), "2");
      EXPECT_EQ(read(), "2");  // and the new copy is kept fresh as well
    }
  }
}

TEST_P(Freshness, DeletionIsSeenAndTheNewFileReadWhenItComesBack) {
  takeCopy(false);
  fs::remove(path);
  EXPECT_EQ(read(), "none");
  writeInPlace(path, kAfter);
  EXPECT_EQ(read(), "2");
  // Our own write after the file came back, then another program's.
  ASSERT_TRUE(ini.WriteValue("main", "k", "3"));
  EXPECT_EQ(read(), "3");
  const auto t = modificationTime(path);
  writeInPlace(path, "[main]\r\nk=4\r\n");
  if (GetParam()) setModificationTime(path, t);
  EXPECT_EQ(read(), "4");
}

// Another program's write, and this thread makes no system call between
// that write's end and the read: the read must still see it.
TEST_P(Freshness, AnotherProcesssWriteIsSeenWithNothingInBetween) {
  takeCopy(false);
  const auto t = modificationTime(path);
  void* shared = ::mmap(nullptr, sizeof(std::atomic<int>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* done = new (shared) std::atomic<int>(0);
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    const bool ok = fd >= 0 && ::write(fd, kAfter.data(), kAfter.size()) == static_cast<ssize_t>(kAfter.size());
    ::close(fd);
    const struct timespec times[2] = {{0, UTIME_OMIT}, t};
    if (GetParam()) ::utimensat(AT_FDCWD, path.c_str(), times, 0);
    done->store(ok ? 1 : 2);
    ::_exit(0);
  }
  ASSERT_GT(child, 0);
  while (done->load() == 0) {
  }
  const int written = done->load();
  const std::string seen = read();
  ::waitpid(child, nullptr, 0);
  ::munmap(shared, sizeof(std::atomic<int>));
  ASSERT_EQ(written, 1);
  EXPECT_EQ(seen, "2");
}

// Threads other than the main one look at the queue themselves.
TEST_P(Freshness, ReadsFromAnotherThreadSeeOutsideChanges) {
  std::thread([&] {
    takeCopy(false);
    const auto t = modificationTime(path);
    writeInPlace(path, kAfter);
    if (GetParam()) setModificationTime(path, t);
    EXPECT_EQ(read(), "2");
  }).join();
  EXPECT_EQ(read(), "2");
}

// Taking a lock opens the file for writing and closes it unchanged: the copy
// stays, still watched, and a real change afterwards is still seen.
TEST_P(Freshness, AFileOpenedForWritingAndClosedUnchangedKeepsItsCopy) {
  takeCopy(false);
  const Expected<inistore::Snapshot> before = inistore::snapshot(path);
  ASSERT_TRUE(before && !before->missing);
  const int fd = ::open(path.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ::close(fd);
  const Expected<inistore::Snapshot> after = inistore::snapshot(path);
  ASSERT_TRUE(after && !after->missing);
  EXPECT_EQ(after->doc.get(), before->doc.get());  // not read and parsed again
  EXPECT_EQ(inistore::watched(path), GetParam());
  const struct timespec when = modificationTime(path);
  writeInPlace(path, kAfter);
  if (GetParam()) setModificationTime(path, when);
  EXPECT_EQ(read(), "2");
}

INSTANTIATE_TEST_SUITE_P(Checks, Freshness, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Notifications" : "SignatureOnly"; });

// A file reached through a symbolic link is checked by its signature: the
// watched folder would be the link's, not the one where its target is
// replaced.
TEST(FreshnessOfLinkedFiles, ATargetReplacedInItsOwnFolderIsSeen) {
  test::TempDataDir dir;
  const fs::path elsewhere = fs::path(dir.path()) / "elsewhere";
  fs::create_directory(elsewhere);
  const std::string target = (elsewhere / "real.ini").string();
  writeInPlace(target, kBefore);
  fs::create_symlink(target, dir.file("test.ini"));
  CDS_CIni ini("test.ini");
  std::string v;
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  ASSERT_EQ(v, "1");
  EXPECT_FALSE(inistore::watched(dir.file("test.ini")));
  writeInPlace(target + ".new", kAfter);
  fs::rename(target + ".new", target);
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "2");
}

// When the kernel's queue of notifications overflows, the ones lost may
// include a change of our file: every watched copy counts as changed.
TEST(FreshnessAfterOverflow, ALostNotificationCountsAsAChange) {
  int limit = 0;
  std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> limit;
  if (limit <= 0 || limit > 100000) GTEST_SKIP() << "queue limit unknown or too large: " << limit;
  test::TempDataDir dir;
  const std::string path = dir.file("test.ini");
  writeInPlace(path, kBefore);
  CDS_CIni ini("test.ini");
  std::string v;
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  ASSERT_TRUE(inistore::watched(path));
  // Names appearing in the watched folder fill the queue.
  for (int i = 0; i <= limit; ++i) writeInPlace(dir.file("other" + std::to_string(i)), "");
  const auto t = modificationTime(path);
  writeInPlace(path, kAfter);
  setModificationTime(path, t);
  ASSERT_TRUE(ini.ReadValue("main", "k", v));
  EXPECT_EQ(v, "2");
}

}  // namespace
}  // namespace vantor
