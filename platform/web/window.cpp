// Windows and the message queue in the browser. The one window is the page's
// canvas: the page sizes and centres it at a whole-number scale, so a window
// here only keeps the size of its picture.
#include "platform/window.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/web/page.h"

struct PlatformWindow {
  WindowProcFn proc = nullptr;
  bool alive = true;
  int32_t picture_width = 0, picture_height = 0;  // the client area as the program sees it
};

namespace plat {
namespace {

struct State {
  std::vector<WindowClass> classes;
  std::vector<std::string> class_names;
  std::vector<std::unique_ptr<PlatformWindow>> windows;
  std::deque<Message> queue;
  bool quit_posted = false;
  int quit_code = 0;
  std::string error;
};

State& state() {
  static State s;
  return s;
}

}  // namespace

bool register_class(const WindowClass& wc) {
  if (!wc.name || !wc.proc) return false;
  for (auto& name : state().class_names)
    if (name == wc.name) return false;
  state().class_names.emplace_back(wc.name);
  state().classes.push_back(wc);
  state().classes.back().name = state().class_names.back().c_str();
  return true;
}

const char* last_error() { return state().error.c_str(); }

HWND create_window(const char* class_name, const char*, int, int, int width, int height) {
  const WindowClass* wc = nullptr;
  for (size_t i = 0; i < state().classes.size(); ++i)
    if (state().class_names[i] == class_name) wc = &state().classes[i];
  if (!wc) {
    state().error = std::string("window class \"") + class_name + "\" is not registered";
    return nullptr;
  }
  if (!page_has_canvas()) {
    state().error = std::string("the page has no canvas ") + kCanvasSelector + " to draw on";
    return nullptr;
  }
  auto window = std::make_unique<PlatformWindow>();
  window->proc = wc->proc;
  window->picture_width = width;
  window->picture_height = height;
  HWND handle = window.get();
  state().windows.push_back(std::move(window));
  handle->proc(handle, WM_CREATE, 0, 0);
  return handle;
}

void move_window(HWND window, int, int, int width, int height) {
  if (!is_window(window)) return;
  window->picture_width = width;
  window->picture_height = height;
}

// The page fits the canvas to the browser's window whenever that changes.
void fit_to_desktop(HWND) {}

bool is_full_screen(HWND window) { return is_window(window) && page_full_screen(); }

void toggle_full_screen(HWND window) {
  if (is_window(window)) page_toggle_full_screen();
}

void set_picture_size(HWND window, int width, int height) {
  if (!is_window(window)) return;
  window->picture_width = width;
  window->picture_height = height;
}

void picture_size(HWND window, int32_t* width, int32_t* height) {
  const bool alive = is_window(window);
  *width = alive ? window->picture_width : 0;
  *height = alive ? window->picture_height : 0;
}

bool picture_point(HWND window, int32_t x, int32_t y, int32_t* picture_x, int32_t* picture_y) {
  if (!is_window(window) || window->picture_width <= 0 || window->picture_height <= 0) return false;
  // The point is in CSS pixels from the canvas's corner; the canvas shows
  // exactly the picture, stretched by the page's scale.
  double css_width = 0, css_height = 0;
  page_canvas_css_size(&css_width, &css_height);
  if (css_width <= 0 || css_height <= 0 || x < 0 || y < 0) return false;
  const double px = x * window->picture_width / css_width;
  const double py = y * window->picture_height / css_height;
  *picture_x = static_cast<int32_t>(px);
  *picture_y = static_cast<int32_t>(py);
  return *picture_x < window->picture_width && *picture_y < window->picture_height;
}

void show_window(HWND) {}

WindowRect get_window_rect(HWND window) {
  WindowRect r{0, 0, 0, 0};
  if (!is_window(window)) return r;
  r.right = window->picture_width;
  r.bottom = window->picture_height;
  return r;
}

bool is_window(HWND window) {
  for (auto& w : state().windows)
    if (w.get() == window) return w->alive;
  return false;
}

void destroy_window(HWND window) {
  if (!is_window(window)) return;
  window->proc(window, WM_DESTROY, 0, 0);
  window->alive = false;
}

bool peek_message(Message* out) {
  State& s = state();
  if (!s.queue.empty()) {
    *out = s.queue.front();
    s.queue.pop_front();
    return true;
  }
  // The quit message comes once the posted messages have drained.
  if (s.quit_posted) {
    s.quit_posted = false;
    *out = {nullptr, WM_QUIT, static_cast<WPARAM>(s.quit_code), 0};
    return true;
  }
  return false;
}

bool post_message(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  if (window && !is_window(window)) return false;
  state().queue.push_back({window, id, wparam, lparam});
  return true;
}

void post_quit_message(int exit_code) {
  state().quit_posted = true;
  state().quit_code = exit_code;
}

void translate_message(const Message&) {}

LRESULT dispatch_message(const Message& message) {
  if (!is_window(message.window)) return 0;
  return message.window->proc(message.window, message.id, message.wparam, message.lparam);
}

LRESULT send_message(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  if (!is_window(window)) return 0;
  return window->proc(window, id, wparam, lparam);
}

LRESULT def_window_proc(HWND window, uint32_t id, WPARAM, LPARAM) {
  if (id == WM_CLOSE) destroy_window(window);
  return 0;
}

void begin_paint(HWND) {}
void end_paint(HWND) {}

// The canvas stands behind every window; the handle is its own native one.
void* native_window(HWND window) { return is_window(window) ? window : nullptr; }

HWND window_for_native(const void* native) {
  for (auto& w : state().windows)
    if (w->alive && native && w.get() == native) return w.get();
  return nullptr;
}

void reset_windows() { state() = State{}; }

void request_close(HWND window) {
  if (is_window(window)) state().queue.push_back({window, WM_CLOSE, 0, 0});
}

// The page always shows its canvas; a run without one is the desktop's.
void use_unseen_video() {}

}  // namespace plat
