/*
 * Turns a skin file's values into changes to the main window. Skinload finds the skin path in the
 * main settings and, unless the skin is blank, "Empty" or named "Default", reads every item into a
 * Skinrec for Skinapply. Skinapply walks kItems in order. Colour text becomes a number through
 * colourNumber, then RGB bytes and an optional desktop colour through readColour. Picture text
 * becomes a path through picturePath and is checked on disk. Each result goes to the SkinTarget,
 * and the first failure stops the walk.
 */
#include "presentation/Skin.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "ini/Text.h"
#include "store/Settings.h"

namespace vantor::skin {

namespace {

// Kept in Target's order so item() can index it by the enum value; the colour and the picture
// keyed Background differ only by section.
constexpr std::array<Item, kItemCount> kItems{{
    {Target::LeftboxFill, Kind::Colour, kColours, "Leftbox", &Skinrec::Leftbox, "Left Hand Box Fill"},
    {Target::LeftboxBorder, Kind::Colour, kColours, "LeftboxB", &Skinrec::LeftboxB, "Left Hand Box Border"},
    {Target::WindowBackground, Kind::Colour, kColours, "Background", &Skinrec::BackgroundColour,
     "Background Colour"},
    {Target::GameboxBackground, Kind::Colour, kColours, "Gamebox", &Skinrec::Gamebox, "Game Box Background"},
    {Target::GameboxText, Kind::Colour, kColours, "Gameboxt", &Skinrec::Gameboxt, "Game Box Text"},
    {Target::GamenameText, Kind::Colour, kColours, "Gamet", &Skinrec::Gamet, "Game Name Text"},
    {Target::FormatText, Kind::Colour, kColours, "Formatt", &Skinrec::Formatt, "Game Format Text"},
    {Target::GamedescText, Kind::Colour, kColours, "desct", &Skinrec::desct, "Game Description Text"},
    {Target::BackgroundPicture, Kind::Picture, kPictures, "Background", &Skinrec::BackgroundPicture,
     "Background Picture"},
    {Target::Minbut, Kind::Picture, kPictures, "Minbut", &Skinrec::Minbut, "Minimise Button"},
    {Target::maxbut, Kind::Picture, kPictures, "Maxbut", &Skinrec::Maxbut, "Full Screen Button"},
    {Target::resbut, Kind::Picture, kPictures, "Resbut", &Skinrec::Resbut, "Restore Button"},
    {Target::Xbut, Kind::Picture, kPictures, "Closebut", &Skinrec::Closebut, "Close Button"},
    {Target::Qbut, Kind::Picture, kPictures, "Aboutbut", &Skinrec::Aboutbut, "About Button"},
    {Target::walkbut, Kind::Picture, kPictures, "Walkbut", &Skinrec::Walkbut, "Walkthrough Button"},
    {Target::Sortbut, Kind::Picture, kPictures, "Sortbut", &Skinrec::Sortbut, "Sort Button"},
    {Target::runbut, Kind::Picture, kPictures, "Runbut", &Skinrec::Runbut, "Run Button"},
    {Target::embut, Kind::Picture, kPictures, "Embut", &Skinrec::Embut, "Emulators Button"},
    {Target::mapbut, Kind::Picture, kPictures, "Mapbut", &Skinrec::Mapbut, "Map Button"},
    {Target::setupbut, Kind::Picture, kPictures, "Setupbut", &Skinrec::Setupbut, "Setup Button"},
}};

Error typeMismatch() { return Error{"Type mismatch", kTypeMismatch}; }
Error overflow() { return Error{"Overflow", kOverflow}; }

}  // namespace

const std::array<Item, kItemCount>& skinItems() { return kItems; }

// Relies on that order: Target::Minbut has value 9, and kItems[9] is the Minbut entry.
const Item& item(Target target) { return kItems[static_cast<size_t>(target)]; }

std::string errorMessage(const Error& e) {
  // For code 53 and message "File not found" this gives "Skin Loading Error 53 File not found".
  return std::string(kErrorPrefix) + std::to_string(e.code) + " " + e.message;
}

namespace {

// The colour value as the signed 32-bit number it must be.
Expected<int32_t> colourNumber(const std::string& text) {
  // Surrounding blanks are allowed, and one '+' is dropped because from_chars takes a '-' sign but
  // no '+'; an empty rest or a lone '-' is a type mismatch.
  std::string_view s = text::trim(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty() || (s.size() == 1 && s.front() == '-')) return typeMismatch();
  int64_t wide = 0;
  // Parsing into 64 bits lets a value such as 4294967295 be read and then reported as overflow
  // below, instead of failing to parse.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), wide);
  if (ec == std::errc::result_out_of_range) return overflow();
  if (ec != std::errc() || end != s.data() + s.size()) return typeMismatch();
  if (wide < INT32_MIN || wide > INT32_MAX) return overflow();
  return static_cast<int32_t>(wide);
}

// Reads the number as 0x00BBGGRR: 255 gives red 255, 65280 gives green 255, and the top byte is
// dropped.
Rgb lowBytes(int32_t number) {
  const auto v = static_cast<uint32_t>(number);
  return Rgb{static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF),
             static_cast<uint8_t>((v >> 16) & 0xFF)};
}

}  // namespace

Expected<Rgb> parseColour(const std::string& text) {
  const Expected<int32_t> number = colourNumber(text);
  if (!number) return number.error();
  return lowBytes(*number);
}

// Inverse of lowBytes: Rgb{0, 0, 255} gives "16711680".
std::string colourValue(Rgb c) {
  return std::to_string(static_cast<uint32_t>(c.r) | (static_cast<uint32_t>(c.g) << 8) |
                        (static_cast<uint32_t>(c.b) << 16));
}

namespace {

using R = PaletteRole;
using G = PaletteGroup;
// Thirty entries cover indices 0 to 30; index 25 is absent, so lookups for it return nullptr.
constexpr std::array<SystemColour, 30> kSystemColours{{
    {0, "Scroll Bar", R::Mid, G::Active},
    {1, "Desktop", R::Dark, G::Active},
    {2, "Active Title Bar", R::Highlight, G::Active},
    {3, "Inactive Title Bar", R::Highlight, G::Inactive},
    {4, "Menu", R::Window, G::Active},
    {5, "Window", R::Base, G::Active},
    {6, "Window Frame", R::Shadow, G::Active},
    {7, "Menu Text", R::WindowText, G::Active},
    {8, "Window Text", R::WindowText, G::Active},
    {9, "Title Bar Text", R::HighlightedText, G::Active},
    {10, "Active Border", R::Button, G::Active},
    {11, "Inactive Border", R::Button, G::Inactive},
    {12, "Application Background", R::Dark, G::Active},
    {13, "Highlight", R::Highlight, G::Active},
    {14, "Highlighted Text", R::HighlightedText, G::Active},
    {15, "Button Face", R::Button, G::Active},
    {16, "Button Shadow", R::Dark, G::Active},
    {17, "Greyed Text", R::Text, G::Disabled},
    {18, "Button Text", R::ButtonText, G::Active},
    {19, "Inactive Title Bar Text", R::HighlightedText, G::Inactive},
    {20, "Button Highlight", R::Light, G::Active},
    {21, "Button Dark Shadow", R::Shadow, G::Active},
    {22, "Button Light", R::Midlight, G::Active},
    {23, "Tool Tip Text", R::ToolTipText, G::Active},
    {24, "Tool Tip Background", R::ToolTipBase, G::Active},
    {26, "Hot Track", R::Link, G::Active},
    {27, "Active Title Bar Gradient", R::Highlight, G::Active},
    {28, "Inactive Title Bar Gradient", R::Highlight, G::Inactive},
    {29, "Menu Highlight", R::Highlight, G::Active},
    {30, "Menu Bar", R::Window, G::Active},
}};

constexpr uint32_t kSystemBit = 0x80000000u;

}  // namespace

const std::array<SystemColour, 30>& systemColours() { return kSystemColours; }

const SystemColour* systemColour(int index) {
  for (const SystemColour& c : kSystemColours)
    if (c.index == index) return &c;
  return nullptr;
}

std::string systemColourValue(int index) {
  // Sets the top bit and prints the result as signed, so index 15 gives "-2147483633".
  return std::to_string(static_cast<int32_t>(kSystemBit | static_cast<uint32_t>(index)));
}

Expected<Colour> readColour(const std::string& text) {
  const Expected<int32_t> number = colourNumber(text);
  if (!number) return number.error();
  // The RGB bytes are always filled, so a high-bit value with no listed desktop colour is applied
  // as plain RGB.
  Colour colour{lowBytes(*number), nullptr};
  const auto value = static_cast<uint32_t>(*number);
  // 0x8000000F becomes index 15, button face; 0x80000019 (index 25) finds no entry, and system
  // stays nullptr.
  if ((value & kSystemBit) && (value & ~kSystemBit) <= 30)
    colour.system = systemColour(static_cast<int>(value & ~kSystemBit));
  return colour;
}

std::string picturePath(const std::string& value, const std::string& programDir) {
  if (value.empty()) return {};
  std::string p = value;
  for (char& ch : p)
    if (ch == '\\') ch = '/';
  // A path starting with '/', or a missing program folder, is kept as is; otherwise
  // "skins\run.png" under "/opt/vantor" becomes "/opt/vantor/skins/run.png".
  if (p.front() == '/' || programDir.empty()) return p;
  return programDir + "/" + p;
}

Status Skinapply(const Skinrec& rec, SkinTarget& target, const std::string& programDir) {
  for (const Item& it : kItems) {
    const std::string& value = rec.*(it.field);
    // An "Empty" item never reaches the target, so its current colour or picture stays.
    if (value == kEmpty) continue;
    if (it.kind == Kind::Colour) {
      const Expected<Colour> colour = readColour(value);
      // Returning here leaves this item and all after it unapplied, while earlier items stay
      // applied.
      if (!colour) return colour.error();
      target.setColour(it.target, *colour);
      continue;
    }
    const std::string path = picturePath(value, programDir);
    // A blank path skips the check and goes straight to setPicture, which removes the picture.
    if (!path.empty()) {
      std::error_code ec;
      // The error_code overload keeps a failed check from throwing; any failure reads as the file
      // not being there.
      if (!std::filesystem::is_regular_file(path, ec)) return Error{"File not found", kFileNotFound};
    }
    if (!target.setPicture(it.target, path)) return Error{"Invalid picture", kInvalidPicture};
  }
  return {};
}

void readGeneral(CDS_CIni& skinini, Skinrec& rec) {
  skinini.ReadValue(kGeneral, kSkinName, rec.SkinName);
  skinini.ReadValue(kGeneral, kAuthor, rec.Author);
  skinini.ReadValue(kGeneral, kDateCreated, rec.DateCreated);
}

void readItems(CDS_CIni& skinini, Skinrec& rec) {
  for (const Item& it : kItems) skinini.ReadValue(it.section, it.key, rec.*(it.field));
}

bool appliesAsSkin(const std::string& nameOrSetting) {
  // Blank, "Empty" and "Default" all mean the designed look; the match is exact, so "default"
  // counts as a skin.
  return !nameOrSetting.empty() && nameOrSetting != kEmpty && nameOrSetting != kDefaultName;
}

Status Skinload(CDS_CIni& mainini, CDS_CIni& skinini, Skinrec& rec, SkinTarget& target,
                const std::string& programDir) {
  std::string skinPath;
  mainini.ReadValue(settings::kSkin.section, settings::kSkin.name, skinPath);
  skinini.filename = skinPath;
  // The name is read first so that a "Default" skin returns before any item is read.
  skinini.ReadValue(kGeneral, kSkinName, rec.SkinName);
  if (skinPath.empty() || skinPath == kEmpty || rec.SkinName == kDefaultName) return {};
  skinini.ReadValue(kGeneral, kAuthor, rec.Author);
  skinini.ReadValue(kGeneral, kDateCreated, rec.DateCreated);
  readItems(skinini, rec);
  return Skinapply(rec, target, programDir);
}

}  // namespace vantor::skin
