#pragma once
// Writing a skin file, as the skin editor saves it: [General] with the name,
// author and date, the eight colours and the twelve pictures, every item
// that was not chosen written as "Empty" so it leaves the window unchanged.
#include <string>

#include "common/Error.h"
#include "presentation/Skin.h"

namespace vantor::skin {

// What a blank item is written as: "Empty" (an item nobody chose), or left
// blank, as a skin being edited holds it: a blank picture item removes the
// picture, which "Empty" would not.
enum class BlankItems { WriteEmpty, KeepBlank };

// The whole file as it is stored.
std::string skinFileText(const Skinrec& rec, BlankItems blanks = BlankItems::WriteEmpty);

// Writes the file in one safe replacement. Refuses values holding line
// breaks (they would break the file apart) and a blank path.
Status writeSkinFile(const std::string& path, const Skinrec& rec, BlankItems blanks = BlankItems::WriteEmpty);

// The skin as the editor begins with it. A new skin (nothing set at all)
// has every item "Empty". A skin being changed keeps its blank pictures
// blank, since they remove the picture; a blank colour, which can only fail,
// becomes "Empty".
Skinrec editorStart(const Skinrec& rec);

// "dd/mm/yyyy", the form the Options dialog shows dates in.
std::string dateText(int day, int month, int year);

// The skin editor's texts and its two lists, in the order it shows them.
inline constexpr const char* kEditorCaption = "Colour Selector";
inline constexpr const char* kEditorHint =
    "If you are unsure what part of the screen an item refers to, scroll the mouse around the picture to the left.";
inline constexpr const char* kPicturesHeading = "____  Pictures ____";
inline constexpr const char* kColoursHeading = "____  Colours ____";
inline constexpr const char* kSaveTitle = "Please select a file to save to";
// The skin filter comes first so the dialog starts on it.
inline constexpr const char* kSaveFilter = "Vantor Skin File|*.vtr|All Files (*.*)|*.*";
inline constexpr const char* kPictureTitle = "Please select a picture";
inline constexpr const char* kPictureFilter =
    "Pictures|*.png;*.bmp;*.gif;*.jpg;*.jpeg;*.ico;*.svg|All Files (*.*)|*.*";
inline constexpr const char* kNotAPicture = "This file is not a picture that can be shown: ";
inline constexpr const char* kSaveFailed = "The skin could not be saved: ";
inline constexpr const char* kUnchanged = "Empty (left unchanged)";
inline constexpr const char* kNoPicture = "None (the picture is removed)";
inline constexpr const char* kDesktopColourPrompt = "Desktop colour...";
inline constexpr const char* kDesktopColour = "Desktop colour: ";
inline constexpr const char* kUnsavedQuestion =
    "This skin has changes that have not been saved. Close the editor and lose them?";

inline constexpr std::array<Target, 8> kColourList{
    Target::LeftboxFill, Target::LeftboxBorder, Target::GameboxBackground, Target::GameboxText,
    Target::WindowBackground, Target::GamenameText, Target::FormatText, Target::GamedescText};
inline constexpr std::array<Target, 12> kPictureList{
    Target::BackgroundPicture, Target::Minbut, Target::Xbut, Target::Qbut, Target::walkbut, Target::Sortbut,
    Target::setupbut, Target::mapbut, Target::runbut, Target::embut, Target::maxbut, Target::resbut};

}  // namespace vantor::skin
