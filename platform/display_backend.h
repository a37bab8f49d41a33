// What a backend does for the display device (platform/display.cpp, which
// keeps the surfaces, the flip chain and the palette itself): the window's
// full-screen mode and the desktop's refresh rate. Private to the platform
// layer.
#pragma once
#include <cstdint>

#include "platform/window.h"

namespace plat {
namespace backend {

// Takes the window to a full-screen mode whose picture is width x height
// (the window's picture size is already set); false when it is refused.
bool enter_display_mode(HWND window, int32_t width, int32_t height);
// Back to the desktop from a mode entered above.
void leave_display_mode(HWND window);
// Refreshes per second of the display showing the window, 0 when unknown.
int32_t refresh_rate(HWND window);

}  // namespace backend
}  // namespace plat
