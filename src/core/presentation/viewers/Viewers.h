#pragma once
// The main window's three document viewers: the game's map picture, its
// walkthrough document and the What's New panel. Each is a toggle that opens
// over the centre of the window and hides the controls that would compete
// with it; the three do not know about each other, each shows or hides
// exactly the controls of its own list. Places are in twips (15 to a pixel)
// relative to the main window.
#include <string>
#include <string_view>
#include <vector>

namespace vantor::viewers {

struct TwipsRect {
  int left;
  int top;
  int width;
  int height;
};

// Open, a viewer ends above the status bar (top 8775).
inline constexpr TwipsRect kViewerOpen{1395, 1470, 10530, 7290};
inline constexpr TwipsRect kViewerClosed{1395, 1470, 10530, 105};
inline constexpr TwipsRect kWhatsNewCollapsed{135, 1435, 1095, 240};
// Expanded, What's New ends above the Exit button (top 7995).
inline constexpr TwipsRect kWhatsNewExpanded{135, 1435, 11340, 6450};
inline constexpr TwipsRect kWhatsNewInitial{135, 1605, 1095, 240};

// The What's New panel is judged by its present width alone.
bool whatsNewIsExpanded(int widthTwips);

inline const std::string kNoMap = "There is no map set-up for this game";
inline const std::string kNoWalkthrough = "No walkthrough file is set-up for this game";
inline const std::string kMapCaption = "Map";
inline const std::string kWalkCaption = "Walkthrough";
inline const std::string kDoneCaption = "Done";

// Names of the main window's controls that each viewer hides when it opens
// and shows again when it closes.
const std::vector<std::string>& mapHides();
const std::vector<std::string>& walkHides();
const std::vector<std::string>& whatsNewHides();

// The messages shown when a document is named but cannot be shown.
std::string mapUnreadable(std::string_view path, std::string_view reason);
std::string walkthroughUnreadable(std::string_view path, std::string_view reason);

}  // namespace vantor::viewers
