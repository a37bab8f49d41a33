#include "platform/pointer.h"

#include <SDL.h>

#include "platform/window.h"

namespace plat {
namespace {

// The pointer where the player last moved it, in picture pixels, kept as
// the window then showed the picture: a window that moves, grows or appears
// under a resting pointer does not move it.
struct Over {
  uint32_t window_id;
  bool inside;
  int32_t x, y;
};
Over over{};

// Clicks as the desktop delivers them, already in picture pixels, waiting
// for the frame that takes them. A burst beyond the ring is dropped.
struct Click {
  int32_t x, y;
};
constexpr int kClicks = 8;
Click clicks[kClicks];
int first_click = 0, pending_clicks = 0;

bool to_picture(uint32_t sdl_window_id, int32_t x, int32_t y, int32_t* px, int32_t* py) {
  HWND window = window_for_native(SDL_GetWindowFromID(sdl_window_id));
  return window && picture_point(window, x, y, px, py);
}

int SDLCALL note_mouse(void*, SDL_Event* event) {
  switch (event->type) {
    case SDL_MOUSEMOTION:
      // The motion the desktop reports when a window comes under a resting
      // pointer covers no distance.
      if (event->motion.xrel == 0 && event->motion.yrel == 0) break;
      over.window_id = event->motion.windowID;
      over.inside =
          to_picture(event->motion.windowID, event->motion.x, event->motion.y, &over.x, &over.y);
      break;
    case SDL_WINDOWEVENT:
      if (event->window.event == SDL_WINDOWEVENT_LEAVE && event->window.windowID == over.window_id)
        over.inside = false;
      break;
    case SDL_MOUSEBUTTONDOWN: {
      Click c{};
      if (event->button.button == SDL_BUTTON_LEFT && pending_clicks < kClicks &&
          to_picture(event->button.windowID, event->button.x, event->button.y, &c.x, &c.y))
        clicks[(first_click + pending_clicks++) % kClicks] = c;
      break;
    }
    default: break;
  }
  return 1;
}

void watch_mouse() {
  static bool watching = false;
  if (watching || !SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_AddEventWatch(note_mouse, nullptr);
  watching = true;
}

bool real_position(int32_t* x, int32_t* y) {
  watch_mouse();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  SDL_PumpEvents();
  *x = over.x;
  *y = over.y;
  return over.inside;
}

bool real_take_click(int32_t* x, int32_t* y) {
  watch_mouse();
  if (!pending_clicks) return false;
  *x = clicks[first_click].x;
  *y = clicks[first_click].y;
  first_click = (first_click + 1) % kClicks;
  --pending_clicks;
  return true;
}

const PointerSource kReal{real_position, real_take_click};
PointerSource current = kReal;

}  // namespace

bool pointer_position(int32_t* x, int32_t* y) { return current.position(x, y); }
bool take_click(int32_t* x, int32_t* y) { return current.take_click(x, y); }

PointerSource pointer_source() { return current; }

void set_pointer_source(const PointerSource* source) {
  current = source ? *source : kReal;
  first_click = pending_clicks = 0;
  over = {};
}

}  // namespace plat
