// The display's full-screen mode and refresh rate on the desktop, through
// SDL: a mode is SDL's exclusive full screen of the window.
#include "platform/display_backend.h"

#include <SDL.h>

namespace plat {
namespace backend {

bool enter_display_mode(HWND window, int32_t width, int32_t height) {
  auto* sdl = static_cast<SDL_Window*>(native_window(window));
  if (!sdl) return false;
  SDL_SetWindowSize(sdl, width, height);
  return SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN) == 0;
}

void leave_display_mode(HWND window) {
  if (auto* sdl = static_cast<SDL_Window*>(native_window(window))) SDL_SetWindowFullscreen(sdl, 0);
}

int32_t refresh_rate(HWND window) {
  auto* sdl = static_cast<SDL_Window*>(native_window(window));
  SDL_DisplayMode mode{};
  if (!sdl || SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdl), &mode) != 0) return 0;
  return mode.refresh_rate;
}

}  // namespace backend
}  // namespace plat
