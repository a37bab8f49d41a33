/*
 * Computes whole-number picture scales: fit_window sizes and centres a new window in desktop
 * units, and layout_picture places the picture in pixels inside a target of any size.
 */
#include "platform/scaling.h"

#include <algorithm>
#include <cmath>

namespace plat {

WindowFit fit_window(const DesktopArea& area, int32_t picture_width, int32_t picture_height) {
  // A density no desktop reports counts as plain pixels.
  const double density = area.density >= 0.25 && area.density <= 16 ? area.density : 1.0;
  // The scale is chosen in pixels, then turned back into units: an area of 1280x800 at density 2
  // with a 320x200 picture gives min(8, 8) = 8 and a window of 320*8/2 = 1280 by 800 units.
  const int64_t pixels_wide = static_cast<int64_t>(std::floor(area.width * density));
  const int64_t pixels_high = static_cast<int64_t>(std::floor(area.height * density));
  int64_t scale = 1;
  if (picture_width > 0 && picture_height > 0)
    scale =
        std::max<int64_t>(1, std::min(pixels_wide / picture_width, pixels_high / picture_height));
  WindowFit fit{};
  fit.scale = static_cast<int32_t>(std::min<int64_t>(scale, 64));
  fit.width = static_cast<int32_t>(std::ceil(picture_width * fit.scale / density));
  fit.height = static_cast<int32_t>(std::ceil(picture_height * fit.scale / density));
  fit.x = area.x + std::max(0, (area.width - fit.width) / 2);
  fit.y = area.y + std::max(0, (area.height - fit.height) / 2);
  return fit;
}

PictureLayout layout_picture(int32_t target_width, int32_t target_height, int32_t picture_width,
                             int32_t picture_height) {
  // An empty picture gets scale 1 with no offset.
  if (picture_width <= 0 || picture_height <= 0) return {1, 0, 0};
  const int32_t scale =
      std::max(1, std::min(target_width / picture_width, target_height / picture_height));
  return {scale, std::max(0, (target_width - picture_width * scale) / 2),
          std::max(0, (target_height - picture_height * scale) / 2)};
}

}  // namespace plat
