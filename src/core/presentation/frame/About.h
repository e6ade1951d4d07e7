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
    "Click the link below for the latest release.";
inline const std::string kCreditLine1 = "Written by the Vantor developers.";
inline const std::string kCreditLine2 = "Pictures, sounds and documents made for Vantor.";
// The project's web page: shown on the link label and opened by it.
inline const std::string kWebAddress = "https://www.example.org/vantor/";
inline const std::string kOk = "OK";

}  // namespace vantor::about
