#pragma once
// The main window's own frame and the full-screen mode: where "restore"
// puts the window, the display mode full screen asks for, and when a display
// cannot give it.
#include <string>

#include "common/Error.h"

namespace vantor::frame {

// Where the restore button puts the window, in twips from the screen's corner.
inline constexpr int kRestoreLeftTwips = 1100;
inline constexpr int kRestoreTopTwips = 1100;

// The display mode of full screen: the window's own design size.
inline constexpr int kFullWidth = 800;
inline constexpr int kFullHeight = 600;
inline constexpr int kFullBpp = 32;

struct Display {
  bool present = false;  // false when the window has no screen at all
  int width = 0;         // pixels
  int height = 0;
  int depth = 0;         // colour bits per pixel as the screen reports them
};

// Succeeds when `display` can show a full screen of width x height at bpp
// bits per pixel; otherwise the error says why. A 32-bit mode is 24 bits of
// colour, so a screen of depth 24 serves it.
Status checkFullScreen(const Display& display, int width, int height, int bpp);

// The message for the window's error panel when full screen was refused.
std::string fullScreenFailed(const std::string& reason);

}  // namespace vantor::frame
