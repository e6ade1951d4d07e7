/*
 * Tests readViewerDocument, which reads a file into a ViewerDocument holding a flag for HTML and
 * the text to show. Content decides first: an RTF marker wins over a .txt name. Extension decides
 * next, so .htm and .html in any case give HTML. Plain text arrives as UTF-8, converted from
 * Windows-1252 or stripped of a BOM. Files that cannot be read are refused with a message naming
 * the reason.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "presentation/viewers/ViewerDocument.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor::viewers {
namespace {

// mustContain is searched for in HTML output but must equal the whole text for plain output, as
// the loop below checks.
struct KindCase {
  const char* file;
  std::string bytes;
  bool html;
  std::string mustContain;
};

TEST(ViewerDocument, ChoosesHowToShowByContentThenExtension) {
  test::TempDataDir dir;
  const KindCase cases[] = {
      {"walk.rtf", "{\\rtf1 {\\b Boss} <tip>\\par}", true, "<b>Boss</b> &lt;tip&gt;"},
      // A rich text box reads rich text whatever the file is called.
      {"walk.txt", "{\\rtf1 Hidden rtf}", true, "Hidden rtf</p>"},
      {"walk.HTM", "<h1>Guide</h1>", true, "<h1>Guide</h1>"},
      {"walk.html", "<p>x</p>", true, "<p>x</p>"},
      {"walk.txt", "Plain <b>not bold</b>\r\nline 2", false, "Plain <b>not bold</b>\r\nline 2"},
      {"walk", "No extension", false, "No extension"},
      // Files saved by Windows editors come in Windows-1252.
      {"old.txt", "Caf\xE9 \x93quoted\x94", false, "Caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D"},
      {"bom.txt", "\xEF\xBB\xBFUTF-8 \xC3\xA9", false, "UTF-8 \xC3\xA9"},
      {"empty.txt", "", false, ""},
  };
  for (const KindCase& c : cases) {
    // Two cases share the name walk.txt. Each write replaces the file, so every read sees only its
    // own case's bytes.
    dir.write(c.file, c.bytes);
    const Expected<ViewerDocument> doc = readViewerDocument(dir.file(c.file));
    ASSERT_TRUE(test::succeeded(doc)) << c.file;
    EXPECT_EQ(doc->html, c.html) << c.file;
    if (c.html) {
      EXPECT_NE(doc->text.find(c.mustContain), std::string::npos) << c.file << ": " << doc->text;
    } else {
      EXPECT_EQ(doc->text, c.mustContain) << c.file;
    }
  }
}

TEST(ViewerDocument, RefusesWhatCannotBeRead) {
  test::TempDataDir dir;
  std::filesystem::create_directory(dir.file("folder.txt"));
  dir.write("huge.txt", "");
  // One byte past the limit, with no data written, so only the size check can refuse it.
  std::filesystem::resize_file(dir.file("huge.txt"), kMaxDocumentBytes + 1);  // sparse: costs no disk
  dir.write("locked.txt", "secret");
  std::filesystem::permissions(dir.file("locked.txt"), std::filesystem::perms::none);
  const bool runningAsRoot = ::getuid() == 0;  // root reads files whatever their permissions

  struct Bad {
    std::string path;
    const char* reason;
  };
  std::vector<Bad> bad = {{dir.file("missing.txt"), "does not exist"},
                          {dir.file("folder.txt"), "not a regular file"},
                          {dir.file("huge.txt"), "too large"},
                          {"", "does not exist"}};
  // "ermission" matches the message whether or not it starts with a capital. Root skips this case
  // because it can still read the file.
  if (!runningAsRoot) bad.push_back({dir.file("locked.txt"), "ermission"});
  for (const Bad& b : bad) {
    const Expected<ViewerDocument> doc = readViewerDocument(b.path);
    ASSERT_FALSE(doc) << b.path;
    EXPECT_NE(doc.error().message.find(b.reason), std::string::npos) << b.path << ": " << doc.error().message;
  }
}

}  // namespace
}  // namespace vantor::viewers
