#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "presentation/files/RegularFile.h"
#include "presentation/viewers/ViewerDocument.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor::files {
namespace {

// Names that point at something other than a file: each is refused at once
// with the reason, none blocks (a FIFO without a writer would block a plain
// open for ever) and none is read (a device would be read until memory ran out).
TEST(RegularFile, OnlyRegularFilesWithinTheLimitAreRead) {
  test::TempDataDir dir;
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.file("fifo"), dir.file("link-to-fifo"));
  std::filesystem::create_symlink("/dev/zero", dir.file("link-to-zero"));
  std::filesystem::create_directory(dir.file("folder"));
  dir.write("big", std::string(1025, 'x'));
  dir.write("small", "picture bytes");
  std::filesystem::create_symlink(dir.file("small"), dir.file("link-to-small"));

  const struct {
    std::string path;
    const char* reason;  // empty: read
    int code;            // the system's error number when the system refused
  } cases[] = {
      {dir.file("fifo"), "not a regular file (a FIFO)", 0},
      {dir.file("link-to-fifo"), "not a regular file (a FIFO)", 0},
      {"/dev/zero", "not a regular file (a device)", 0},
      {dir.file("link-to-zero"), "not a regular file (a device)", 0},
      {dir.file("folder"), "not a regular file (a folder)", 0},
      {dir.file("missing"), "the file does not exist", ENOENT},
      {dir.file("big"), "too large", 0},
      {dir.file("small"), "", 0},
      {dir.file("link-to-small"), "", 0},
  };
  for (const auto& c : cases) {
    const Expected<std::string> bytes = readRegular(c.path, 1024);
    EXPECT_EQ(bytes.ok(), *c.reason == '\0') << c.path;
    if (bytes) {
      EXPECT_EQ(*bytes, "picture bytes") << c.path;
    } else {
      EXPECT_EQ(bytes.error().message.rfind(c.reason, 0), 0u) << c.path << ": " << bytes.error().message;
      EXPECT_EQ(bytes.error().code, c.code) << c.path;
    }
    EXPECT_EQ(isRegular(c.path).ok(), *c.reason == '\0' || std::string(c.reason) == "too large") << c.path;
  }
}

// A file read to its end costs a buffer of its own size: the reader must
// not grow the buffer only to find there is nothing more (a 32 MiB
// walkthrough would hold 64 MiB for that moment).
TEST(RegularFile, AFileReadToItsEndTakesOnlyItsOwnSize) {
  test::TempDataDir dir;
  const std::string content(1 << 20, 'w');
  dir.write("walk.txt", content);
  const Expected<std::string> bytes = readRegular(dir.file("walk.txt"), 4u << 20);
  ASSERT_TRUE(test::succeeded(bytes));
  EXPECT_EQ(*bytes, content);
  EXPECT_LT(bytes->capacity(), content.size() + 4096);
}

TEST(RegularFile, AWalkthroughThatIsAFifoIsRefusedNotWaitedFor) {
  test::TempDataDir dir;
  ASSERT_EQ(::mkfifo(dir.file("walk.rtf").c_str(), 0644), 0);
  const Expected<viewers::ViewerDocument> doc = viewers::readViewerDocument(dir.file("walk.rtf"));
  ASSERT_FALSE(doc);
  EXPECT_EQ(doc.error().message, "not a regular file (a FIFO)");
}

}  // namespace
}  // namespace vantor::files
