// Putting the picture into its window: enlarged by the largest whole number
// that fits the window, centred, black around it. The picture keeps its own
// size whatever the window's.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/surface.h"
#include "platform/window.h"

namespace plat {

// What the present keeps about the window between frames.
struct Presenter {
  const void* target = nullptr;  // the window's pixels last drawn on
  int32_t width = 0, height = 0;
  std::vector<uint32_t> row;  // scratch for 8-bit pictures and odd window formats
  // For 16-bit pictures in 32-bit windows whose pixels are not 0x00RRGGBB:
  // each 5.6.5 value as the window's pixel; empty until needed.
  std::vector<uint32_t> from_565;
};

// Shows `area` of the picture (picture coordinates) in the window. With a
// source, the same pass first copies the area's pixels from it into the
// picture, the source's pixel (sx, sy) going to the area's top-left corner:
// the windowed flip, which so reads the back buffer once.
void present(Presenter* presenter, HWND window, Surface* picture, const Rect& area,
             const Surface* source = nullptr, int32_t sx = 0, int32_t sy = 0);

}  // namespace plat
