// What a backend does for the present (platform/present.cpp, which enlarges
// the picture, centres it and keeps track of what the window shows): the
// window's pixels to draw on, in the window's own format, and the call that
// shows what was drawn. Private to the platform layer.
#pragma once
#include <cstdint>

#include "platform/surface.h"
#include "platform/window.h"

namespace plat {

// The window's pixels, held for drawing until present_target_end.
struct PresentTarget {
  void* native = nullptr;     // the backend's record of them, the same while the window keeps them
  uint8_t* pixels = nullptr;  // null: the window has no pixels to draw on
  int32_t width = 0, height = 0;
  int32_t pitch = 0;            // bytes per row
  int32_t bytes_per_pixel = 4;  // of the window's format
  bool xrgb = false;            // 32-bit words 0x00RRGGBB (the top byte unused)
};

namespace backend {

// The window's pixels for a picture of the picture's size; pixels null when
// the window has none. The window's own size decides the enlargement.
PresentTarget present_target_begin(HWND window, const Surface* picture);
// Fills all of the target's pixels with black.
void present_target_clear(const PresentTarget& target);
// Writes `count` pixels given as 0x00RRGGBB to `out` in the target's format.
void present_target_convert(const PresentTarget& target, const uint32_t* xrgb, int32_t count,
                            uint8_t* out);
// Lets the pixels go and shows them: all of the window when `whole`, else
// `changed` (target pixels; empty shows nothing).
void present_target_end(HWND window, const PresentTarget& target, bool whole, const Rect& changed);

}  // namespace backend
}  // namespace plat
