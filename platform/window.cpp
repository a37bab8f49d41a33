// Window classes, handles and the message queue, the same on every backend;
// the system's window behind each handle is the backend's (window_backend.h).
#include "platform/window.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/scaling.h"
#include "platform/window_backend.h"

// The record behind each HWND: the handle is this struct's address, which stays fixed because
// State holds it in a unique_ptr, and the record outlives destroy_window, which only marks it dead
// and drops the native window.
struct PlatformWindow {
  WindowProcFn proc = nullptr;
  plat::NativeWindow* native = nullptr;
  bool alive = true;
  // Set once the WM_CLOSE for a window destroyed elsewhere is queued, so repeated pumps queue it
  // only once.
  bool close_sent = false;                        // for a window destroyed by another program
  int32_t picture_width = 0, picture_height = 0;  // the client area as the program sees it
};

namespace plat {
namespace {

// All windowing state in one value, so reset_windows can replace it whole; classes and class_names
// run in parallel, index i of one matching index i of the other.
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

// The desktop's requests, and a WM_CLOSE for each window another program
// destroyed, so the program closes it the way it closes any other.
void pump_events() {
  backend::pump_events();
  for (auto& w : state().windows) {
    if (w->alive && !w->close_sent && backend::destroyed_elsewhere(w->native)) {
      w->close_sent = true;
      state().queue.push_back({w.get(), WM_CLOSE, 0, 0});
    }
  }
}

}  // namespace

// Dead windows stay in the list, so they are skipped; the first live one in creation order wins.
HWND first_open_window() {
  for (auto& w : state().windows)
    if (w->alive) return w.get();
  return nullptr;
}

bool register_class(const WindowClass& wc) {
  if (!wc.name || !wc.proc) return false;
  // Duplicate names are refused, so the first registration of a name keeps it.
  for (auto& name : state().class_names)
    if (name == wc.name) return false;
  state().class_names.emplace_back(wc.name);
  state().classes.push_back(wc);
  state().classes.back().name = state().class_names.back().c_str();
  return true;
}

const char* last_error() { return state().error.c_str(); }

HWND create_window(const char* class_name, const char* caption, int x, int y, int width,
                   int height) {
  const WindowClass* wc = nullptr;
  for (size_t i = 0; i < state().classes.size(); ++i)
    if (state().class_names[i] == class_name) wc = &state().classes[i];
  if (!wc) {
    state().error = std::string("window class \"") + class_name + "\" is not registered";
    return nullptr;
  }
  // The backend writes its own failure message into state().error, so last_error reports it after
  // a null return.
  NativeWindow* native = backend::create_window(caption, x, y, width, height, &state().error);
  if (!native) return nullptr;
  auto window = std::make_unique<PlatformWindow>();
  window->proc = wc->proc;
  window->native = native;
  window->picture_width = width;
  window->picture_height = height;
  HWND handle = window.get();
  state().windows.push_back(std::move(window));
  // WM_CREATE goes out only after the record is in the list, so is_window and send_message already
  // accept the handle inside the procedure.
  handle->proc(handle, WM_CREATE, 0, 0);
  return handle;
}

void move_window(HWND window, int x, int y, int width, int height) {
  if (!is_window(window)) return;
  window->picture_width = width;
  window->picture_height = height;
  backend::move_window(window->native, x, y, width, height);
}

// Full-screen windows are left where they are; otherwise fit_window places the window in its
// desktop area at the picture's size.
void fit_to_desktop(HWND window) {
  if (!is_window(window) || is_full_screen(window)) return;
  backend::place_window(window->native, fit_window(desktop_area(window), window->picture_width,
                                                   window->picture_height));
}

bool is_full_screen(HWND window) {
  return is_window(window) && backend::is_full_screen(window->native);
}

void toggle_full_screen(HWND window) {
  if (is_window(window)) backend::toggle_full_screen(window->native);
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
  // A zero or negative picture size fails before the backend is asked.
  if (!is_window(window) || window->picture_width <= 0 || window->picture_height <= 0) return false;
  if (!backend::picture_point(window->native, window->picture_width, window->picture_height, x, y,
                              picture_x, picture_y))
    return false;
  // The backend may map a point past the right or bottom edge, which counts as outside: a picture
  // 320 wide shown 640 CSS pixels wide maps x 639 to 319, kept, and x 640 to 320, refused.
  return *picture_x < window->picture_width && *picture_y < window->picture_height;
}

void show_window(HWND window) {
  if (is_window(window)) backend::show_window(window->native);
}

WindowRect get_window_rect(HWND window) {
  WindowRect r{0, 0, 0, 0};
  if (!is_window(window)) return r;
  // The rectangle starts at the backend's window position and spans only the picture size.
  backend::window_position(window->native, &r.left, &r.top);
  r.right = r.left + window->picture_width;
  r.bottom = r.top + window->picture_height;
  return r;
}

// An unknown handle falls out of the loop; a destroyed one is found but answers false as not
// alive.
bool is_window(HWND window) {
  for (auto& w : state().windows)
    if (w.get() == window) return w->alive;
  return false;
}

void destroy_window(HWND window) {
  if (!is_window(window)) return;
  // WM_DESTROY is sent while the window is still alive, so the procedure can still use it; the
  // native pointer is cleared after the backend frees it.
  window->proc(window, WM_DESTROY, 0, 0);
  window->alive = false;
  backend::destroy_window(window->native);
  window->native = nullptr;
}

bool peek_message(Message* out) {
  // Pumping first lets a window destroyed elsewhere become a WM_CLOSE delivered in this same call.
  pump_events();
  State& s = state();
  if (!s.queue.empty()) {
    *out = s.queue.front();
    s.queue.pop_front();
    return true;
  }
  // As on the original platform, the quit message comes once the posted
  // messages have drained.
  if (s.quit_posted) {
    // Cleared on delivery, so WM_QUIT comes once per post_quit_message.
    s.quit_posted = false;
    *out = {nullptr, WM_QUIT, static_cast<WPARAM>(s.quit_code), 0};
    return true;
  }
  return false;
}

bool post_message(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam) {
  // A null window is queued too; dispatch_message later drops it, since is_window(nullptr) is
  // false.
  if (window && !is_window(window)) return false;
  state().queue.push_back({window, id, wparam, lparam});
  return true;
}

void post_quit_message(int exit_code) {
  // A second call before delivery only replaces the exit code.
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
  // WM_CLOSE destroys the window; every other message is ignored and answers 0.
  if (id == WM_CLOSE) destroy_window(window);
  return 0;
}

void begin_paint(HWND) {}
void end_paint(HWND) {}

void* native_window(HWND window) {
  return is_window(window) ? backend::native_handle(window->native) : nullptr;
}

HWND window_for_native(const void* native) {
  // A null native pointer never matches, even a window whose backend handle is null.
  for (auto& w : state().windows)
    if (w->alive && native && backend::native_handle(w->native) == native) return w.get();
  return nullptr;
}

void reset_windows() {
  State& s = state();
  // Every record's backend window is handed back, dead ones with their null pointers included,
  // before the state is replaced and all old handles become unknown to is_window.
  for (auto& w : s.windows) backend::destroy_window(w->native);
  s = State{};
}

void request_close(HWND window) {
  // The backend decides how the close arrives; the browser's posts a WM_CLOSE to the queue.
  if (is_window(window)) backend::request_close(window->native);
}

}  // namespace plat
