#include "presentation/frame/Frame.h"

#include <algorithm>

namespace vantor::frame {

Status checkFullScreen(const Display& display, int width, int height, int bpp) {
  if (width <= 0 || height <= 0 || bpp <= 0) return Error{"the display mode is not valid"};
  if (!display.present) return Error{"there is no screen to show it on"};
  const std::string mode = std::to_string(width) + " x " + std::to_string(height);
  if (display.width < width || display.height < height) {
    return Error{"the screen (" + std::to_string(display.width) + " x " + std::to_string(display.height) +
                 ") is smaller than " + mode};
  }
  if (display.depth < std::min(bpp, 24)) {
    return Error{"the screen shows " + std::to_string(display.depth) + " bits per pixel, fewer than " +
                 std::to_string(bpp)};
  }
  return {};
}

std::string fullScreenFailed(const std::string& reason) { return "Full screen is not available: " + reason; }

}  // namespace vantor::frame
