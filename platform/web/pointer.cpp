// The mouse in the browser: the canvas's pointer events, in picture pixels.
#include "platform/pointer.h"

#include <emscripten/html5.h>

#include "platform/main_window.h"
#include "platform/web/page.h"
#include "platform/window.h"

namespace plat {
namespace {

// Where the player last moved the pointer over the canvas, in picture pixels.
struct Over {
  bool inside;
  int32_t x, y;
};
Over over{};

// Clicks as the page delivers them, already in picture pixels, waiting for
// the frame that takes them. A burst beyond the ring is dropped.
struct Click {
  int32_t x, y;
};
constexpr int kClicks = 8;
Click clicks[kClicks];
int first_click = 0, pending_clicks = 0;

bool to_picture(const EmscriptenMouseEvent* event, int32_t* px, int32_t* py) {
  return picture_point(main_window_handle, static_cast<int32_t>(event->targetX),
                       static_cast<int32_t>(event->targetY), px, py);
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void*) {
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE: over.inside = to_picture(event, &over.x, &over.y); break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE: over.inside = false; break;
    case EMSCRIPTEN_EVENT_MOUSEDOWN: {
      Click c{};
      if (event->button == 0 && pending_clicks < kClicks && to_picture(event, &c.x, &c.y))
        clicks[(first_click + pending_clicks++) % kClicks] = c;
      break;
    }
    default: break;
  }
  return EM_FALSE;  // the page focuses the canvas on a click
}

void watch_mouse() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  emscripten_set_mousemove_callback(kCanvasSelector, nullptr, EM_FALSE, on_mouse);
  emscripten_set_mouseleave_callback(kCanvasSelector, nullptr, EM_FALSE, on_mouse);
  emscripten_set_mousedown_callback(kCanvasSelector, nullptr, EM_FALSE, on_mouse);
}

bool real_position(int32_t* x, int32_t* y) {
  watch_mouse();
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
