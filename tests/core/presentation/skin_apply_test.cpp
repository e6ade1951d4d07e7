// Skinload and Skinapply: what reaches the main window from a skin file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "presentation/Skin.h"
#include "skin_test_target.h"
#include "support/Succeeded.h"
#include "support/TempDataDir.h"

namespace vantor {
namespace {

using skin::Rgb;
using skin::Target;
using test::RecordingSkinTarget;

// Colour values are decimal with red in the low byte. 255 is red, 65280 (0x00FF00) green and
// 16711680 (0xFF0000) blue, as the colours test below checks.
const char* kColours =
    "[Colours]\r\nLeftbox=255\r\nLeftboxB=65280\r\nBackground=16711680\r\nGamebox=1\r\nGameboxt=2\r\n"
    "Gamet=3\r\nFormatt=4\r\ndesct=5\r\n";

// The program folder is dir/prog, with a pics folder holding a bg.png whose bytes are not a
// picture. Each test writes its own skin file and names it through configure.
class SkinloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mainini.filename = "vantor.ini";
    std::filesystem::create_directories(dir.file("prog/pics"));
    dir.write("prog/pics/bg.png", "not checked here");
  }
  void configure(const std::string& skinFile) { dir.write("vantor.ini", "[Options]\r\nSkin=" + skinFile + "\r\n"); }
  Status load() {
    // Reads the Skin setting through mainini, loads that file into skinini and rec, and applies
    // rec to the recording target with pictures resolved under prog.
    return skin::Skinload(mainini, skinini, rec, target, dir.file("prog"));
  }

  test::TempDataDir dir;
  CDS_CIni mainini, skinini;
  skin::Skinrec rec;
  RecordingSkinTarget target;
};

// "Empty" and a blank setting both mean no skin. The load succeeds, the target is never called and
// the rec fields stay blank.
TEST_F(SkinloadTest, EmptyOrBlankSettingReadsOnlyTheNameAndChangesNothing) {
  for (const char* setting : {"Empty", ""}) {
    configure(setting);
    EXPECT_TRUE(test::succeeded(load()));
    EXPECT_TRUE(target.calls.empty()) << setting;
    EXPECT_EQ(rec.Author, "");
    EXPECT_EQ(rec.Leftbox, "");
  }
}

// Only the exact "Default" is skipped. "default" applies every item, pictures included, even
// though the file has no Pictures section.
TEST_F(SkinloadTest, OnlyTheExactNameDefaultKeepsTheDesignedLook) {
  dir.write("a.vtr", std::string("[General]\r\nSkin Name=Default\r\n") + kColours);
  configure(dir.file("a.vtr"));
  EXPECT_TRUE(test::succeeded(load()));
  EXPECT_TRUE(target.calls.empty());

  dir.write("b.vtr", std::string("[General]\r\nSkin Name=default\r\n") + kColours);
  configure(dir.file("b.vtr"));
  EXPECT_TRUE(test::succeeded(load()));
  EXPECT_EQ(target.calls.size(), skin::kItemCount);
}

// With no file, the first colour reads as an empty string, which is not a number. That gives code
// 13, the same code parseColour gives for "" below, before any item reaches the target.
TEST_F(SkinloadTest, MissingSkinFileFailsAtTheFirstColourAndAppliesNothing) {
  configure(dir.file("nowhere.vtr"));
  const Status err = load();
  ASSERT_FALSE(err);
  EXPECT_EQ(err.error().code, skin::kTypeMismatch);
  EXPECT_EQ(skin::errorMessage(err.error()), "Skin Loading Error 13 Type mismatch");
  EXPECT_TRUE(target.calls.empty());
}

// Items from index 8 on are pictures. Keys missing from the file arrive as an empty picture, which
// reaches the target as a removal.
TEST_F(SkinloadTest, ColoursWithoutPicturesApplyTheColoursAndRemoveEveryPicture) {
  dir.write("c.vtr", std::string("[General]\r\nSkin Name=Blue\r\nAuthor=Me\r\nDate Created=1/2/2003\r\n") + kColours);
  configure(dir.file("c.vtr"));
  EXPECT_TRUE(test::succeeded(load()));
  ASSERT_EQ(target.calls.size(), skin::kItemCount);
  EXPECT_EQ(target.calls[0].colour, (Rgb{255, 0, 0}));
  EXPECT_EQ(target.calls[1].colour, (Rgb{0, 255, 0}));
  EXPECT_EQ(target.calls[2].colour, (Rgb{0, 0, 255}));
  for (size_t i = 8; i < skin::kItemCount; ++i) EXPECT_EQ(target.calls[i].picture, "") << i;
  EXPECT_EQ(rec.Author, "Me");
  EXPECT_EQ(rec.DateCreated, "1/2/2003");
}

// Every item from skinItems is written as "Empty" under its own section, so the loop covers each
// item whatever the item count.
TEST_F(SkinloadTest, EmptyInEveryItemChangesNothingAndReportsNothing) {
  std::string text = "[General]\r\nSkin Name=Nothing\r\n";
  for (const char* section : {"Colours", "Pictures"}) {
    text += std::string("[") + section + "]\r\n";
    for (const skin::Item& it : skin::skinItems())
      if (std::string(it.section) == section) text += std::string(it.key) + "=Empty\r\n";
  }
  dir.write("e.vtr", text);
  configure(dir.file("e.vtr"));
  EXPECT_TRUE(test::succeeded(load()));
  EXPECT_TRUE(target.calls.empty());
}

// "blue" in Background is a type mismatch. The two colours before it have already been applied,
// and nothing after it is, not even the valid picture.
TEST_F(SkinloadTest, AWordAsTheThirdColourStopsAfterTheFirstTwo) {
  dir.write("w.vtr", "[General]\r\nSkin Name=W\r\n[Colours]\r\nLeftbox=1\r\nLeftboxB=2\r\nBackground=blue\r\n"
                     "Gamebox=4\r\n[Pictures]\r\nBackground=pics\\bg.png\r\n");
  configure(dir.file("w.vtr"));
  const Status err = load();
  ASSERT_FALSE(err);
  EXPECT_EQ(err.error().code, skin::kTypeMismatch);
  EXPECT_EQ(target.targets(), (std::vector<Target>{Target::LeftboxFill, Target::LeftboxBorder}));
}

// The setting names only a file, and bare.vtr lies in the data directory root, not in prog.
TEST_F(SkinloadTest, ABareSkinNameIsLookedForInTheDataDirectory) {
  dir.write("bare.vtr", std::string("[General]\r\nSkin Name=Bare\r\n") + kColours);
  configure("bare.vtr");
  EXPECT_TRUE(test::succeeded(load()));
  EXPECT_EQ(target.calls.size(), skin::kItemCount);
}

// Every colour item is set to 8421504 (0x808080, grey 128,128,128) and every picture to a
// backslash path under prog. Both files hold the same byte, and a.png is expected to be accepted
// and broken.png refused, per the failure test below.
class SkinapplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir.file("prog/pics"));
    for (const char* f : {"a.png", "broken.png"}) dir.write(std::string("prog/pics/") + f, "x");
    for (const skin::Item& it : skin::skinItems())
      rec.*(it.field) = it.kind == skin::Kind::Colour ? "8421504" : "pics\\a.png";
  }
  Status apply() { return skin::Skinapply(rec, target, dir.file("prog")); }

  test::TempDataDir dir;
  skin::Skinrec rec;
  RecordingSkinTarget target;
};

// The eight colours come first, then the twelve pictures. Index 9, Minbut, shows the backslash
// path turned into a slash path under prog.
TEST_F(SkinapplyTest, AppliesTheTwentyItemsInTheirFixedOrder) {
  EXPECT_TRUE(test::succeeded(apply()));
  const std::vector<Target> order{
      Target::LeftboxFill, Target::LeftboxBorder, Target::WindowBackground, Target::GameboxBackground,
      Target::GameboxText, Target::GamenameText, Target::FormatText, Target::GamedescText,
      Target::BackgroundPicture, Target::Minbut, Target::maxbut, Target::resbut, Target::Xbut, Target::Qbut,
      Target::walkbut, Target::Sortbut, Target::runbut, Target::embut, Target::mapbut, Target::setupbut};
  EXPECT_EQ(target.targets(), order);
  EXPECT_EQ(target.calls[0].colour, (Rgb{128, 128, 128}));
  EXPECT_EQ(target.calls[9].picture, dir.file("prog/pics/a.png"));
}

// Clearing Closebut removes the Xbut call. Each Empty item drops exactly one call and stops
// nothing.
TEST_F(SkinapplyTest, EmptySkipsOnlyThatItem) {
  rec.LeftboxB = "Empty";
  rec.Closebut = "Empty";
  EXPECT_TRUE(test::succeeded(apply()));
  auto t = target.targets();
  EXPECT_EQ(t.size(), skin::kItemCount - 2);
  EXPECT_EQ(std::count(t.begin(), t.end(), Target::LeftboxBorder), 0);
  EXPECT_EQ(std::count(t.begin(), t.end(), Target::Xbut), 0);
}

TEST_F(SkinapplyTest, APictureThatFailsEndsTheRunAtThatItem) {
  struct Case {
    std::string value;
    int number;
  };
  // "pics" names a folder, which is reported as file not found rather than as a bad picture.
  for (const Case& c : {Case{"pics/missing.png", skin::kFileNotFound}, Case{"pics/broken.png", skin::kInvalidPicture},
                        Case{"pics", skin::kFileNotFound}}) {
    target.calls.clear();
    rec.Walkbut = c.value;
    const Status err = apply();
    ASSERT_FALSE(err) << c.value;
    EXPECT_EQ(err.error().code, c.number) << c.value;
    auto t = target.targets();
    // Walkbut is item 15: the fourteen before it were applied; a target that
    // refuses the picture has been asked, nothing after it has.
    size_t expected = c.number == skin::kInvalidPicture ? 15 : 14;
    EXPECT_EQ(t.size(), expected) << c.value;
    EXPECT_EQ(std::count(t.begin(), t.end(), Target::Sortbut), 0);
  }
}

// A colour is a signed 32-bit decimal with spaces and a plus sign allowed. Its low three bytes are
// red, green and blue. 1193046 is 0x123456, giving red 0x56, green 0x34 and blue 0x12. -1 and
// 2147483647 both have FFFFFF low, so both read as white.
TEST(SkinColour, ConvertsSigned32BitDecimalInBgrOrder) {
  struct Case {
    const char* text;
    std::optional<Rgb> rgb;
    int error;
  };
  const Case cases[] = {
      {"255", Rgb{255, 0, 0}, 0},
      {"65280", Rgb{0, 255, 0}, 0},
      {"16711680", Rgb{0, 0, 255}, 0},
      {" 1193046 ", Rgb{0x56, 0x34, 0x12}, 0},
      {"+0", Rgb{0, 0, 0}, 0},
      {"-1", Rgb{255, 255, 255}, 0},
      {"2147483647", Rgb{255, 255, 255}, 0},
      {"-2147483648", Rgb{0, 0, 0}, 0},
      {"2147483648", std::nullopt, skin::kOverflow},
      {"99999999999999999999999", std::nullopt, skin::kOverflow},
      {"", std::nullopt, skin::kTypeMismatch},
      {"blue", std::nullopt, skin::kTypeMismatch},
      {"12abc", std::nullopt, skin::kTypeMismatch},
      {"1.5", std::nullopt, skin::kTypeMismatch},
      {"-", std::nullopt, skin::kTypeMismatch},
  };
  for (const Case& c : cases) {
    const Expected<Rgb> rgb = skin::parseColour(c.text);
    EXPECT_EQ(rgb.ok(), c.rgb.has_value()) << c.text;
    if (rgb && c.rgb) {
      EXPECT_EQ(*rgb, *c.rgb) << c.text;
    } else if (!rgb) {
      EXPECT_EQ(rgb.error().code, c.error) << c.text;
    }
  }
  // colourValue writes red + green·256 + blue·65536 in decimal, so 0x12,0x34,0x56 becomes
  // 0x563412, and parseColour reads that back unchanged.
  for (Rgb c : {Rgb{1, 2, 3}, Rgb{255, 255, 255}, Rgb{0, 128, 0}})
    EXPECT_EQ(*skin::parseColour(skin::colourValue(c)), c);
  EXPECT_EQ(skin::colourValue(Rgb{0x12, 0x34, 0x56}), std::to_string(0x563412));
}

// A high bit with 0-30 below it names a desktop colour; any other negative
// value keeps the rule of the low three bytes.
TEST(SkinColour, HighBitWithASmallIndexNamesADesktopColour) {
  // -2147483633 is 0x8000000F: the high bit plus index 15 names a desktop colour, while rgb still
  // holds the low three bytes. 25 falls in a gap and 31 is past the end, so both stay plain
  // colours.
  const struct {
    const char* text;
    int system;  // -1 for a plain colour
    Rgb rgb;
  } cases[] = {
      {"-2147483633", 15, Rgb{0x0F, 0, 0}},  // button face
      {"-2147483648", 0, Rgb{0, 0, 0}},      // scroll bar
      {"-2147483640", 8, Rgb{0x08, 0, 0}},   // window text
      {"-2147483635", 13, Rgb{0x0D, 0, 0}},  // highlight
      {"-2147483618", 30, Rgb{0x1E, 0, 0}},  // menu bar
      {"-2147483623", -1, Rgb{0x19, 0, 0}},  // 25 names no colour
      {"-2147483617", -1, Rgb{0x1F, 0, 0}},  // 31 is past the last
      {"-2130706433", -1, Rgb{255, 255, 255}},
      {"-1", -1, Rgb{255, 255, 255}},
      {"15", -1, Rgb{15, 0, 0}},
  };
  for (const auto& c : cases) {
    auto colour = skin::readColour(c.text);
    ASSERT_TRUE(colour) << c.text;
    EXPECT_EQ(colour->system ? colour->system->index : -1, c.system) << c.text;
    EXPECT_EQ(colour->rgb, c.rgb) << c.text;
  }
  EXPECT_EQ(skin::systemColour(15)->role, skin::PaletteRole::Button);
  EXPECT_EQ(skin::systemColour(8)->role, skin::PaletteRole::WindowText);
  EXPECT_EQ(skin::systemColour(13)->role, skin::PaletteRole::Highlight);
  // Each table entry's value reads back as a pointer to that same entry, so table order and index
  // must agree.
  for (const skin::SystemColour& c : skin::systemColours())
    EXPECT_EQ(skin::readColour(skin::systemColourValue(c.index))->system, &c) << c.name;
  EXPECT_EQ(skin::systemColourValue(15), "-2147483633");
  const Expected<skin::Colour> word = skin::readColour("button face");
  ASSERT_FALSE(word);
  EXPECT_EQ(word.error().code, skin::kTypeMismatch);
}

// Every other item is kEmpty and is skipped. The desktop colour reaches the target by index, while
// the plain colour carries -1 and its rgb.
TEST(SkinColour, DesktopColoursReachTheTargetAsSuch) {
  skin::Skinrec rec;
  for (const skin::Item& it : skin::skinItems()) rec.*(it.field) = skin::kEmpty;
  rec.Leftbox = "-2147483633";
  rec.Gamet = "255";
  RecordingSkinTarget target;
  EXPECT_TRUE(test::succeeded(skin::Skinapply(rec, target, "")));
  ASSERT_EQ(target.calls.size(), 2u);
  EXPECT_EQ(target.calls[0].systemColour, 15);
  EXPECT_EQ(target.calls[1].systemColour, -1);
  EXPECT_EQ(target.calls[1].colour, (Rgb{255, 0, 0}));
}

// Backslashes become slashes and relative paths are joined under the program folder. Absolute
// paths are kept, and an empty value stays empty.
TEST(SkinPicture, RelativePathsLieUnderTheProgramFolderWithEitherSeparator) {
  EXPECT_EQ(skin::picturePath("skins\\blue\\run.png", "/opt/v"), "/opt/v/skins/blue/run.png");
  EXPECT_EQ(skin::picturePath("skins/blue/run.png", "/opt/v"), "/opt/v/skins/blue/run.png");
  EXPECT_EQ(skin::picturePath("/home/u/run.png", "/opt/v"), "/home/u/run.png");
  EXPECT_EQ(skin::picturePath("", "/opt/v"), "");
}

}  // namespace
}  // namespace vantor
