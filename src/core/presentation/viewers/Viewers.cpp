#include "presentation/viewers/Viewers.h"

namespace vantor::viewers {

bool whatsNewIsExpanded(int widthTwips) { return widthTwips >= kWhatsNewExpanded.width; }

const std::vector<std::string>& mapHides() {
  static const std::vector<std::string> names = {"setupbut", "embut",   "Sortbut", "Gamemtbut", "walkbut", "nextbut",
                                                 "Lastbut",  "gamebox", "Rndbut",  "PicT",      "PicU"};
  return names;
}

const std::vector<std::string>& walkHides() {
  static const std::vector<std::string> names = {"setupbut", "embut",   "Sortbut", "Gamemtbut",
                                                 "mapbut",   "nextbut", "Lastbut", "gamebox"};
  return names;
}

const std::vector<std::string>& whatsNewHides() {
  static const std::vector<std::string> names = {"setupbut", "embut",   "Sortbut", "Gamemtbut", "mapbut",
                                                 "walkbut",  "nextbut", "Lastbut", "gamebox",   "Rndbut",
                                                 "PicT",     "PicU",    "runbut"};
  return names;
}

namespace {
std::string unreadable(std::string_view what, std::string_view path, std::string_view reason) {
  std::string text(what);
  text += path;
  if (!reason.empty()) {
    text += " (";
    text += reason;
    text += ")";
  }
  return text;
}
}  // namespace

std::string mapUnreadable(std::string_view path, std::string_view reason) {
  return unreadable("The map picture cannot be shown: ", path, reason);
}

std::string walkthroughUnreadable(std::string_view path, std::string_view reason) {
  return unreadable("The walkthrough cannot be read: ", path, reason);
}

}  // namespace vantor::viewers
