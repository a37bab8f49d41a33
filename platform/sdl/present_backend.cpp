// The window's pixels on the desktop: SDL's surface of the window, shown
// through its own framebuffer.
#include "platform/present_backend.h"

#include <SDL.h>

namespace plat {
namespace backend {
namespace {

// The surface stored in native by present_target_begin.
SDL_Surface* surface_of(const PresentTarget& target) {
  return static_cast<SDL_Surface*>(target.native);
}

}  // namespace

// Returns an empty target when the window has no SDL window or surface. The last field tells
// whether the surface's format is XRGB8888 or ARGB8888, the layout of the pixels
// present_target_convert takes in.
PresentTarget present_target_begin(HWND window, const Surface*) {
  auto* sdl = static_cast<SDL_Window*>(native_window(window));
  SDL_Surface* surface = sdl ? SDL_GetWindowSurface(sdl) : nullptr;
  if (!surface) return {};
  // Matched by the unlock in present_target_end, which comes before the window surface is updated.
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  const uint32_t format = surface->format->format;
  return {surface,
          static_cast<uint8_t*>(surface->pixels),
          surface->w,
          surface->h,
          surface->pitch,
          surface->format->BytesPerPixel,
          format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888};
}

void present_target_clear(const PresentTarget& target) {
  SDL_FillRect(surface_of(target), nullptr, 0);
}

// Converts one row of count pixels. For example, 640 pixels go from 2560 source bytes into 1920
// bytes of a 3-byte format.
void present_target_convert(const PresentTarget& target, const uint32_t* xrgb, int32_t count,
                            uint8_t* out) {
  SDL_ConvertPixels(count, 1, SDL_PIXELFORMAT_XRGB8888, xrgb, count * 4,
                    surface_of(target)->format->format, out, count * target.bytes_per_pixel);
}

// When whole is false, only changed is pushed, and an empty rectangle pushes nothing.
void present_target_end(HWND window, const PresentTarget& target, bool whole, const Rect& changed) {
  SDL_Surface* surface = surface_of(target);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  auto* sdl = static_cast<SDL_Window*>(native_window(window));
  if (whole) {
    SDL_UpdateWindowSurface(sdl);
  } else if (changed.right > changed.left && changed.bottom > changed.top) {
    // Left/top/right/bottom become x/y/width/height, so {10,20,50,60} becomes {10,20,40,40}.
    const SDL_Rect rect{changed.left, changed.top, changed.right - changed.left,
                        changed.bottom - changed.top};
    SDL_UpdateWindowSurfaceRects(sdl, &rect, 1);
  }
}

}  // namespace backend
}  // namespace plat
