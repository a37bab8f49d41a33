// The desktop as SDL reports it for the display showing the window.
#include "platform/desktop_backend.h"

#include <SDL.h>

namespace plat {
namespace backend {

DesktopArea desktop_area(HWND window) {
  auto* sdl = static_cast<SDL_Window*>(native_window(window));
  const int display = sdl ? SDL_GetWindowDisplayIndex(sdl) : 0;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0 || usable.w <= 0)
    return {0, 0, 0, 0, 1.0f};
  // Where the desktop counts in units of several pixels, a window's size in
  // pixels is a multiple of its size in units.
  int units = 0, pixels = 0, high = 0;
  if (sdl) {
    SDL_GetWindowSize(sdl, &units, &high);
    SDL_GetWindowSizeInPixels(sdl, &pixels, &high);
  }
  const float density = units > 0 && pixels > 0 ? static_cast<float>(pixels) / units : 1.0f;
  return {usable.x, usable.y, usable.w, usable.h, density};
}

}  // namespace backend
}  // namespace plat
