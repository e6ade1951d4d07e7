#pragma once
// The texts of the about box.
#include <string>

namespace vantor::about {

inline const std::string kCaption = "Vantor";
inline const std::string kVersion = "V 0.31";
inline const std::string kIntroduction =
    "Vantor is a front-end for your emulators. It keeps your games \u2013 console, handheld, "
    "home-computer, arcade and PC \u2013 in one collection, each with its system, pictures, music, "
    "map and walkthrough, and starts any of them in the right emulator with one click: a far "
    "better way to organise a game collection than your operating system's folders. "
    "Click the link below for the user guide.";
inline const std::string kCreditLine1 = "Written by the Vantor developers.";
inline const std::string kCreditLine2 = "Pictures, sounds and documents made for Vantor.";
// The user guide, shipped with the program (a path in the resource
// directory): the link label shows kGuideLink and opens it.
inline const std::string kUserGuide = "help/index.html";
inline const std::string kGuideLink = "Vantor User Guide";
// The main window's "?" menu.
inline const std::string kGuideAction = "User Guide";
inline const std::string kAboutAction = "About Vantor";
inline std::string guideMissing(const std::string& path) { return "The user guide is missing: " + path; }
// The guide's own window.
inline const std::string kGuideCaption = "Vantor User Guide";
inline const std::string kFindPlaceholder = "Find in the guide";
inline const std::string kFindNext = "Next";
inline const std::string kFindPrevious = "Previous";
inline const std::string kNotFound = "Not found";
inline const std::string kContents = "Contents";
inline const std::string kBack = "Back";
inline const std::string kClose = "Close";
inline const std::string kOk = "OK";

}  // namespace vantor::about
