// Whole-number scaling of the picture: how big a window to open on the
// desktop, and where the picture lies in a window of any size.
#pragma once
#include <cstdint>

namespace plat {

// The part of the desktop a window may use, in the desktop's units, and how
// many pixels one unit holds (1 on most desktops, 2 on many HiDPI ones).
struct DesktopArea {
  int32_t x, y, width, height;
  float density;
};

// A window placed on the desktop: its position and size in the desktop's
// units, and the whole number of pixels per picture pixel it was sized for.
struct WindowFit {
  int32_t x, y, width, height;
  int32_t scale;
};

// The largest whole scale at which the picture's pixels fit the area
// (1 when not even that fits), centred on the area; a window larger than
// the area keeps to its top-left corner.
WindowFit fit_window(const DesktopArea& area, int32_t picture_width, int32_t picture_height);

// Where a picture lies in a target of the given size, in target pixels.
struct PictureLayout {
  int32_t scale;      // each picture pixel is a scale x scale block
  int32_t left, top;  // the picture's top-left corner; the rest is border
};

// The largest whole scale at which the picture fits the target, centred;
// scale 1 at the top-left corner when it does not fit even once.
PictureLayout layout_picture(int32_t target_width, int32_t target_height, int32_t picture_width,
                             int32_t picture_height);

}  // namespace plat
