// The mouse in the browser: the canvas's pointer events, in picture pixels.
#include "platform/pointer_backend.h"

#include <emscripten/html5.h>

#include "platform/main_window.h"
#include "platform/web/page.h"
#include "platform/window.h"

namespace plat {
namespace {

bool to_picture(const EmscriptenMouseEvent* event, int32_t* px, int32_t* py) {
  return picture_point(main_window_handle, static_cast<int32_t>(event->targetX),
                       static_cast<int32_t>(event->targetY), px, py);
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void*) {
  int32_t x = 0, y = 0;
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE: {
      const bool inside = to_picture(event, &x, &y);
      note_pointer_over(inside, x, y);
      break;
    }
    case EMSCRIPTEN_EVENT_MOUSELEAVE: note_pointer_left(); break;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (event->button == 0 && to_picture(event, &x, &y)) note_click(x, y);
      break;
    default: break;
  }
  return EM_FALSE;  // the page focuses the canvas on a click
}

}  // namespace

namespace backend {

void watch_mouse() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  emscripten_set_mousemove_callback(kCanvasSelector, nullptr, EM_FALSE, on_mouse);
  emscripten_set_mouseleave_callback(kCanvasSelector, nullptr, EM_FALSE, on_mouse);
  emscripten_set_mousedown_callback(kCanvasSelector, nullptr, EM_FALSE, on_mouse);
}

// The page's events arrive between the program's turns.
bool take_mouse_events() { return true; }

}  // namespace backend
}  // namespace plat
