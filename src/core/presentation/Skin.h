#pragma once
// Skins: how a skin file changes the main window.
//
//   Skinrec          the values of one skin file, one string per key
//   skinItems()      the twenty items in the fixed order they are applied
//   SkinTarget       what the main window offers: a colour or a picture per item
//   Skinapply        applies a Skinrec to a target, stopping at the first failure
//   Skinload         start-up: the configured skin is read and applied
//
// Everything here is free of the window toolkit; the main window implements
// SkinTarget, and tests use a recording one.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "common/Error.h"
#include "ini/CDS_CIni.h"

namespace vantor::skin {

inline constexpr const char* kGeneral = "General";
inline constexpr const char* kColours = "Colours";
inline constexpr const char* kPictures = "Pictures";
inline constexpr const char* kSkinName = "Skin Name";
inline constexpr const char* kAuthor = "Author";
inline constexpr const char* kDateCreated = "Date Created";
// An item holding exactly this is left as it is.
inline constexpr const char* kEmpty = "Empty";
// A skin of this exact name stands for the window's designed look.
inline constexpr const char* kDefaultName = "Default";
inline constexpr const char* kErrorPrefix = "Skin Loading Error ";

struct Skinrec {
  std::string SkinName, Author, DateCreated;
  // Colours
  std::string Leftbox, LeftboxB, BackgroundColour, Gamebox, Gameboxt, Gamet, Formatt, desct;
  // Pictures
  std::string BackgroundPicture, Minbut, Maxbut, Resbut, Closebut, Aboutbut, Walkbut, Sortbut, Runbut, Embut,
      Mapbut, Setupbut;
  bool operator==(const Skinrec&) const = default;
};

enum class Kind { Colour, Picture };

// The parts of the main window a skin can change, in the order they are applied.
enum class Target {
  LeftboxFill, LeftboxBorder, WindowBackground, GameboxBackground, GameboxText, GamenameText, FormatText,
  GamedescText, BackgroundPicture, Minbut, maxbut, resbut, Xbut, Qbut, walkbut, Sortbut, runbut, embut, mapbut,
  setupbut
};

struct Item {
  Target target;
  Kind kind;
  const char* section;
  const char* key;
  std::string Skinrec::*field;
  const char* editorName;  // how the skin editor lists it
};

inline constexpr size_t kItemCount = 20;
const std::array<Item, kItemCount>& skinItems();
const Item& item(Target target);

// A failure while applying is an Error whose code is one of the numbers
// below and whose message is the description; the user is shown
// "Skin Loading Error ", the number, a blank and the description.
std::string errorMessage(const Error& e);

// The number a "Skin Loading Error" message shows for each failure (the
// Error's code). Skin makers find a fault by its number, so each keeps its
// fixed value.
inline constexpr int kTypeMismatch = 13;   // colour that is not a number
inline constexpr int kOverflow = 6;        // colour outside the 32-bit range
inline constexpr int kFileNotFound = 53;   // picture file missing
inline constexpr int kInvalidPicture = 481;  // picture file that is not an image

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A colour value is a signed 32-bit decimal number holding 0x00BBGGRR. Blank
// text, text that is not a number and numbers outside 32 bits fail. Only the
// low three bytes carry the colour; a high byte is ignored.
Expected<Rgb> parseColour(const std::string& text);
// The value a skin file stores for a colour.
std::string colourValue(Rgb c);

// The desktop's own colours. On the platform the skin format comes from, a
// colour value with the high bit set and a number 0 to 30 below it names a
// colour of the user's desktop ("-2147483633" is 0x8000000F, button face).
// Each stands here for a role of the desktop's palette, which the screens
// look up; the roles and groups are those of the window toolkit's palette.
enum class PaletteRole {
  Window, WindowText, Base, Text, Button, ButtonText, Light, Midlight, Mid, Dark, Shadow, Highlight,
  HighlightedText, Link, ToolTipBase, ToolTipText
};
enum class PaletteGroup { Active, Inactive, Disabled };
struct SystemColour {
  int index;
  const char* name;  // as the skin editor lists it
  PaletteRole role;
  PaletteGroup group;
};
// The desktop colours by index; 25 has none on that platform and is left out.
const std::array<SystemColour, 30>& systemColours();
const SystemColour* systemColour(int index);
// The value a skin file stores for a desktop colour.
std::string systemColourValue(int index);

// A colour as a skin applies it: either a desktop colour, or `rgb`. Every
// other value with the high bit set keeps the rule of parseColour.
struct Colour {
  Rgb rgb;
  const SystemColour* system = nullptr;
  bool operator==(const Colour&) const = default;
};
Expected<Colour> readColour(const std::string& text);

// Picture values: blank removes the picture; a relative path is taken under
// the program's folder, with either '\' or '/' as separator.
std::string picturePath(const std::string& value, const std::string& programDir);

class SkinTarget {
 public:
  virtual ~SkinTarget() = default;
  virtual void setColour(Target target, const Colour& colour) = 0;
  // `path` is blank to remove the picture, otherwise an existing file; false
  // when it cannot be read as a picture.
  virtual bool setPicture(Target target, const std::string& path) = 0;
};

// Applies the twenty items in order. An item holding "Empty" is skipped; the
// first item that fails ends the run, leaving it and the items after it as
// they were. Returns that failure.
Status Skinapply(const Skinrec& rec, SkinTarget& target, const std::string& programDir);

// Reads [General] "Skin Name", "Author" and "Date Created". A key that is
// missing or empty leaves its field as it was.
void readGeneral(CDS_CIni& skinini, Skinrec& rec);
// Reads the eight colours and the twelve pictures, with the same rule.
void readItems(CDS_CIni& skinini, Skinrec& rec);

// Start-up: reads [Options] "Skin" through `mainini` (whose filename is set),
// points `skinini` at it and reads the skin into `rec`. A blank or "Empty"
// setting, or a skin named "Default", leaves the window as designed;
// otherwise the skin is applied. Returns the failure that ended it, if any.
Status Skinload(CDS_CIni& mainini, CDS_CIni& skinini, Skinrec& rec, SkinTarget& target,
                const std::string& programDir);

// True when a skin of this name (or this "Skin" setting) is to be applied.
bool appliesAsSkin(const std::string& nameOrSetting);

}  // namespace vantor::skin
