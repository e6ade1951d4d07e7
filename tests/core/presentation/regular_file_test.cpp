#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "presentation/files/RegularFile.h"
#include "presentation/viewers/ViewerDocument.h"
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
  } cases[] = {
      {dir.file("fifo"), "not a regular file (a FIFO)"},
      {dir.file("link-to-fifo"), "not a regular file (a FIFO)"},
      {"/dev/zero", "not a regular file (a device)"},
      {dir.file("link-to-zero"), "not a regular file (a device)"},
      {dir.file("folder"), "not a regular file (a folder)"},
      {dir.file("missing"), "the file does not exist"},
      {dir.file("big"), "too large"},
      {dir.file("small"), ""},
      {dir.file("link-to-small"), ""},
  };
  for (const auto& c : cases) {
    std::string bytes = "untouched";
    std::string error;
    EXPECT_EQ(readRegular(c.path, 1024, bytes, error), *c.reason == '\0') << c.path;
    if (*c.reason == '\0') {
      EXPECT_EQ(bytes, "picture bytes") << c.path;
    } else {
      EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.path << ": " << error;
      EXPECT_EQ(bytes, "untouched") << c.path;
    }
    std::string checkError;
    EXPECT_EQ(isRegular(c.path, checkError), *c.reason == '\0' || std::string(c.reason) == "too large") << c.path;
  }
}

// A file read to its end costs a buffer of its own size: the reader must
// not grow the buffer only to find there is nothing more (a 32 MiB
// walkthrough would hold 64 MiB for that moment).
TEST(RegularFile, AFileReadToItsEndTakesOnlyItsOwnSize) {
  test::TempDataDir dir;
  const std::string content(1 << 20, 'w');
  dir.write("walk.txt", content);
  std::string bytes;
  std::string error;
  ASSERT_TRUE(readRegular(dir.file("walk.txt"), 4u << 20, bytes, error)) << error;
  EXPECT_EQ(bytes, content);
  EXPECT_LT(bytes.capacity(), content.size() + 4096);
}

TEST(RegularFile, AWalkthroughThatIsAFifoIsRefusedNotWaitedFor) {
  test::TempDataDir dir;
  ASSERT_EQ(::mkfifo(dir.file("walk.rtf").c_str(), 0644), 0);
  viewers::ViewerDocument doc;
  std::string error;
  EXPECT_FALSE(viewers::readViewerDocument(dir.file("walk.rtf"), doc, error));
  EXPECT_EQ(error, "not a regular file (a FIFO)");
}

}  // namespace
}  // namespace vantor::files
