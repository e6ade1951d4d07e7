// The index of section names: it holds no copy of the names, grows as
// sections are added, keeps the first section of a name (letter case
// ignored) and follows the text through every kind of change.
#include <gtest/gtest.h>

#include <string>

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
  const IniDocument again = IniDocument::parse(doc.text());
  EXPECT_EQ(again.sectionNumber("GAME 299"), 301);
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
