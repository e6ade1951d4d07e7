// The index of section names: it holds no copy of the names, grows as
// sections are added, keeps the first section of a name (letter case
// ignored) and follows the text through every kind of change.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ini/IniDocument.h"

namespace vantor {
namespace {

TEST(IniDocumentIndex, SectionsAreFoundThroughGrowthAndChanges) {
  IniDocument doc = IniDocument::parse("[main]\r\nLG no=0\r\n[Zeta]\r\nk=first\r\n[ZETA]\r\nk=second\r\n");
  EXPECT_EQ(doc.sectionNumber("zeta"), 1);
  // Hundreds of new sections: the table grows several times over.
  for (int i = 0; i < 300; ++i) doc.setValue("Game " + std::to_string(i), "k", std::to_string(i));
  doc.setValue("zEtA", "k", "changed");  // the first section of that name, not a new one
  ASSERT_EQ(doc.sectionCount(), 303u);
  std::string v;
  for (int i = 0; i < 300; i += 37) {
    ASSERT_TRUE(doc.value("GAME " + std::to_string(i), "k", v)) << i;
    EXPECT_EQ(v, std::to_string(i));
    EXPECT_EQ(doc.sectionNumber("game " + std::to_string(i)), i + 3);
  }
  ASSERT_TRUE(doc.value("Zeta", "k", v));
  EXPECT_EQ(v, "changed");
  EXPECT_FALSE(doc.hasSection("Game 300"));

  // Changes that renumber the sections.
  doc.removeSection("Zeta");
  ASSERT_TRUE(doc.value("zeta", "k", v));  // now the one that was second
  EXPECT_EQ(v, "second");
  doc.replaceSection("Game 5", {{"k", "five"}, {"x", "y"}});
  ASSERT_TRUE(doc.value("Game 5", "x", v));
  EXPECT_EQ(v, "y");
  ASSERT_TRUE(doc.value("Game 299", "k", v));
  EXPECT_EQ(v, "299");
  EXPECT_EQ(doc.sectionNumber("Game 299"), 301);
  // Parsed again from its own text, the document finds the same.
  const IniDocument again = IniDocument::parse(std::string(doc.text()));
  EXPECT_EQ(again.sectionNumber("GAME 299"), 301);
}

// The questions asked of every section at start-up, answered without a
// look-up per name, agree with the look-up itself: on thousands of sections
// (so that names share probe sequences) with repeats in other letter case,
// in UTF-8 and in Windows-1252.
TEST(IniDocumentIndex, FirstOfEachNameAndBatchLookUpsAgreeWithSingleLookUps) {
  for (const std::string accent : {"\xC3\xA9", "\xE9"}) {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
      const int name = i % 3 == 2 ? i / 2 : i;  // every third repeats an earlier name
      text += (i % 2 ? "[game " : "[GAME ") + std::to_string(name) + accent + "]\r\nk=" + std::to_string(i) + "\r\n";
    }
    text += "[]\r\n[Game 7" + accent + "]\r\n";
    const IniDocument doc = IniDocument::parse(text);
    ASSERT_EQ(doc.isCp1252(), accent == "\xE9");
    const std::vector<char> first = doc.firstOfTheirNames();
    ASSERT_EQ(first.size(), doc.sectionCount());
    std::vector<std::string> names;
    for (size_t i = 0; i < doc.sectionCount(); ++i) {
      const bool expected = doc.sectionNumber(doc.sectionNameAt(i)) == static_cast<int64_t>(i);
      EXPECT_EQ(first[i] != 0, expected) << i;
      EXPECT_EQ(doc.isFirstOfItsName(i), expected) << i;
      names.push_back(doc.sectionNameAt(i));
    }
    EXPECT_FALSE(first.back()) << "[Game 7] repeats an earlier name";
    names.push_back("Game 5000");  // none
    names.push_back("game 12\u00e9");
    std::vector<std::string_view> views(names.begin(), names.end());
    std::vector<int64_t> found(views.size());
    doc.sectionNumbers(views, found);
    for (size_t i = 0; i < views.size(); ++i) EXPECT_EQ(found[i], doc.sectionNumber(views[i])) << names[i];
    EXPECT_EQ(found[found.size() - 2], -1);
    EXPECT_EQ(found.back(), 12);
  }
}

// A text is UTF-8 only when every byte of it is: one byte that is not,
// anywhere in a long text (at the edges of the blocks the check takes at a
// time, or near the end of a text large enough to be checked on a second
// processor), makes it Windows-1252.
TEST(IniDocumentIndex, OneByteAnywhereDecidesTheEncoding) {
  for (const size_t size : {size_t{10000}, size_t{9} << 20}) {
    std::string text = "[s]\r\n";
    while (text.size() < size) text += "k=" + std::string(61, 'x') + "\r\n";
    for (size_t at : {size_t{6}, size_t{15}, size_t{63}, size_t{64}, size_t{127}, size_t{4099}, text.size() - 9}) {
      while (text[at] != 'x' || text[at + 1] != 'x') ++at;
      for (const auto& [bytes, utf8] : {std::pair<std::string, bool>{"\xC3\xA9", true}, {"\xE9x", false},
                                        {"\xC0\xAF", false}, {"\xED\xA0", false}}) {
        std::string t = text;
        t.replace(at, 2, bytes);
        EXPECT_EQ(IniDocument::parse(std::move(t)).isCp1252(), !utf8) << size << " at " << at;
      }
    }
  }
}

TEST(IniDocumentIndex, AWindows1252FileIsLookedUpByItsNamesInUtf8) {
  IniDocument doc = IniDocument::parse("[Caf\xe9]\r\nk=1\r\n[caf\xc9]\r\nk=2\r\n");
  ASSERT_TRUE(doc.isCp1252());
  std::string v;
  ASSERT_TRUE(doc.value("Caf\u00e9", "k", v));
  EXPECT_EQ(v, "1");
  for (int i = 0; i < 80; ++i) doc.setValue("Pi\u00f1a " + std::to_string(i), "k", "v");
  ASSERT_TRUE(doc.value("Pi\u00f1a 79", "k", v));
  EXPECT_EQ(v, "v");
  ASSERT_TRUE(doc.value("Caf\u00e9", "k", v));
  EXPECT_EQ(v, "1");
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A long section read from several threads at once while its key index is
// first built (one of them builds it on purpose): every reader finds the
// first key of each name, as a single reader does.
TEST(IniDocumentIndex, ALongSectionIsReadFromSeveralThreadsAtOnce) {
  std::string text = "[main]\r\nLG no=20000\r\n";
  for (int k = 1; k <= 20000; ++k) text += std::to_string(k) + "=Game " + std::to_string(k) + "\r\n";
  text += "7=a later seven\r\n[next]\r\nk=v\r\n";
  for (int round = 0; round < 3; ++round) {
    const IniDocument doc = IniDocument::parse(text);
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> readers;
    readers.emplace_back([&doc] { doc.prepareKeyIndex("main"); });
    for (int t = 0; t < 3; ++t)
      readers.emplace_back([&doc, &wrong, t] {
        std::string v;
        for (int k = 20000 - t; k >= 1; k -= 3)
          if (!doc.value("MAIN", std::to_string(k), v) || v != "Game " + std::to_string(k)) ++wrong[t];
        if (doc.value("main", "20001", v)) ++wrong[t];
      });
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0)) << "round " << round;
  }
}

}  // namespace
}  // namespace vantor
