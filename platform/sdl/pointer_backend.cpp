// The desktop's mouse, through SDL: its events watched as SDL queues them,
// whoever pumps and drops them later.
#include "platform/pointer_backend.h"

#include <SDL.h>

#include "platform/window.h"

namespace plat {
namespace {

uint32_t over_window = 0;  // SDL's id of the window the pointer last moved over

bool to_picture(uint32_t sdl_window_id, int32_t x, int32_t y, int32_t* px, int32_t* py) {
  HWND window = window_for_native(SDL_GetWindowFromID(sdl_window_id));
  return window && picture_point(window, x, y, px, py);
}

int SDLCALL note_mouse(void*, SDL_Event* event) {
  int32_t x = 0, y = 0;
  switch (event->type) {
    case SDL_MOUSEMOTION: {
      // The motion the desktop reports when a window comes under a resting
      // pointer covers no distance.
      if (event->motion.xrel == 0 && event->motion.yrel == 0) break;
      over_window = event->motion.windowID;
      const bool inside =
          to_picture(event->motion.windowID, event->motion.x, event->motion.y, &x, &y);
      note_pointer_over(inside, x, y);
      break;
    }
    case SDL_WINDOWEVENT:
      if (event->window.event == SDL_WINDOWEVENT_LEAVE && event->window.windowID == over_window)
        note_pointer_left();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event->button.button == SDL_BUTTON_LEFT &&
          to_picture(event->button.windowID, event->button.x, event->button.y, &x, &y))
        note_click(x, y);
      break;
    default: break;
  }
  return 1;
}

}  // namespace

namespace backend {

void watch_mouse() {
  static bool watching = false;
  if (watching || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_AddEventWatch(note_mouse, nullptr);
  watching = true;
}

bool take_mouse_events() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_PumpEvents();
  return true;
}

}  // namespace backend
}  // namespace plat
