// Windows in the browser. The one window is the page's canvas: the page
// sizes and centres it at a whole-number scale, so a window here is no more
// than its handle's picture, and the desktop's requests come from the page.
#include "platform/window_backend.h"

#include "platform/web/page.h"

namespace plat {

// Every window stands for the canvas; the record only gives it a handle of
// its own.
struct NativeWindow {};

// The page is always seen: no other video to choose.
void use_unseen_video() {}

namespace backend {

NativeWindow* create_window(const char*, int, int, int, int, std::string* error) {
  if (!page_has_canvas()) {
    *error = std::string("the page has no canvas ") + kCanvasSelector + " to draw on";
    return nullptr;
  }
  return new NativeWindow;
}

void destroy_window(NativeWindow* window) { delete window; }

void* native_handle(NativeWindow* window) { return window; }

// The page places the canvas, and fits it to the browser's window whenever
// that changes.
void move_window(NativeWindow*, int, int, int, int) {}
void place_window(NativeWindow*, const WindowFit&) {}
void show_window(NativeWindow*) {}

void window_position(NativeWindow*, int32_t* x, int32_t* y) {
  *x = 0;
  *y = 0;
}

bool is_full_screen(NativeWindow*) { return page_full_screen(); }
void toggle_full_screen(NativeWindow*) { page_toggle_full_screen(); }

bool picture_point(NativeWindow*, int32_t picture_width, int32_t picture_height, int32_t x,
                   int32_t y, int32_t* picture_x, int32_t* picture_y) {
  // The point is in CSS pixels from the canvas's corner; the canvas shows
  // exactly the picture, stretched by the page's scale.
  double css_width = 0, css_height = 0;
  page_canvas_css_size(&css_width, &css_height);
  if (css_width <= 0 || css_height <= 0 || x < 0 || y < 0) return false;
  *picture_x = static_cast<int32_t>(x * picture_width / css_width);
  *picture_y = static_cast<int32_t>(y * picture_height / css_height);
  return true;
}

// The page's keys and clicks are read as state (input.cpp, pointer.cpp);
// the page sends no requests about the window.
void pump_events() {}
bool destroyed_elsewhere(NativeWindow*) { return false; }

void request_close(NativeWindow* window) {
  post_message(window_for_native(window), WM_CLOSE, 0, 0);
}

}  // namespace backend
}  // namespace plat
