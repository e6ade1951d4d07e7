// Skin files as the skin editor writes them, read back the way the main
// window and the Options dialog read them.
#include <gtest/gtest.h>

#include "ini/CDS_CIni.h"
#include "presentation/SkinFile.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

TEST(SkinFile, WrittenFileReadsBackItemForItemWithEmptyForUnchosenItems) {
  test::TempDataDir dir;
  skin::Skinrec rec;
  rec.SkinName = "Sea";
  rec.Author = "A. Diver";
  rec.DateCreated = skin::dateText(3, 7, 2026);
  rec.Leftbox = skin::colourValue({10, 20, 30});
  rec.desct = skin::colourValue({255, 255, 255});
  rec.BackgroundPicture = "/pics/sea bed.png";
  rec.Setupbut = "skins\\sea\\setup.png";
  ASSERT_EQ(rec.DateCreated, "03/07/2026");

  ASSERT_TRUE(test::succeeded(skin::writeSkinFile(dir.file("sea.vtr"), rec)));

  CDS_CIni ini(dir.file("sea.vtr"));
  skin::Skinrec back;
  skin::readGeneral(ini, back);
  skin::readItems(ini, back);
  EXPECT_EQ(back.SkinName, "Sea");
  EXPECT_EQ(back.Author, "A. Diver");
  EXPECT_EQ(back.DateCreated, "03/07/2026");
  for (const skin::Item& it : skin::skinItems()) {
    const std::string& wrote = rec.*(it.field);
    EXPECT_EQ(back.*(it.field), wrote.empty() ? "Empty" : wrote) << it.key;
  }
  // Both "Background" keys are kept apart by their sections.
  std::string colour, picture;
  ini.ReadValue("Colours", "Background", colour);
  ini.ReadValue("Pictures", "Background", picture);
  EXPECT_EQ(colour, "Empty");
  EXPECT_EQ(picture, "/pics/sea bed.png");
  EXPECT_NE(dir.read("sea.vtr").find("\r\n"), std::string::npos);
}

// A blank picture removes the picture and "Empty" leaves it: re-saving a
// skin must not turn one into the other.
TEST(SkinFile, ASkinBeingEditedKeepsItsBlankPicturesBlank) {
  skin::Skinrec fresh = skin::editorStart({});
  for (const skin::Item& it : skin::skinItems()) EXPECT_EQ(fresh.*(it.field), "Empty") << it.key;

  skin::Skinrec read;
  read.SkinName = "Sea";
  read.Leftbox = "255";
  read.Runbut = "run.png";  // every other item blank, as a file without those keys leaves them
  const skin::Skinrec start = skin::editorStart(read);
  for (const skin::Item& it : skin::skinItems()) {
    const std::string expected = it.target == skin::Target::LeftboxFill ? "255"
                                 : it.target == skin::Target::runbut    ? "run.png"
                                 : it.kind == skin::Kind::Colour         ? "Empty"
                                                                          : "";
    EXPECT_EQ(start.*(it.field), expected) << it.key;
  }

  test::TempDataDir dir;
  ASSERT_TRUE(test::succeeded(skin::writeSkinFile(dir.file("sea.vtr"), start, skin::BlankItems::KeepBlank)));
  EXPECT_NE(dir.read("sea.vtr").find("Minbut=\r\n"), std::string::npos);
  CDS_CIni ini(dir.file("sea.vtr"));
  skin::Skinrec back;
  skin::readGeneral(ini, back);
  skin::readItems(ini, back);
  EXPECT_EQ(back, start);
}

TEST(SkinFile, RefusesLineBreaksAndLeavesAnExistingFileAsItWas) {
  test::TempDataDir dir;
  dir.write("old.vtr", "[General]\r\nSkin Name=Old\r\n");
  skin::Skinrec rec;
  rec.SkinName = "New";
  rec.Runbut = "run.png\r\n[Colours]\r\nLeftbox=1";
  const Status written = skin::writeSkinFile(dir.file("old.vtr"), rec);
  ASSERT_FALSE(written);
  EXPECT_FALSE(written.error().message.empty());
  EXPECT_EQ(dir.read("old.vtr"), "[General]\r\nSkin Name=Old\r\n");
  EXPECT_FALSE(skin::writeSkinFile("", skin::Skinrec{}));
}

}  // namespace
}  // namespace vantor
