#include "platform/window.h"

#include <SDL.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop.h"
#include "platform/scaling.h"
#include "platform/sdl_video.h"
#include "platform/x11_errors.h"

struct PlatformWindow {
  WindowProcFn proc = nullptr;
  SDL_Window* sdl = nullptr;
  bool alive = true;
  bool close_sent = false;                        // for a window destroyed by another program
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

PlatformWindow* find_sdl_window(uint32_t sdl_id) {
  for (auto& w : state().windows)
    if (w->alive && w->sdl && SDL_GetWindowID(w->sdl) == sdl_id) return w.get();
  return nullptr;
}

PlatformWindow* first_alive() {
  for (auto& w : state().windows)
    if (w->alive) return w.get();
  return nullptr;
}

// Turns the window manager's close requests, and windows destroyed by
// another program, into WM_CLOSE for our queue; F11 takes the window to full
// screen and back.
void pump_sdl_events() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0) {
    if (event.key.keysym.scancode != SDL_SCANCODE_F11 || event.key.repeat) continue;
    PlatformWindow* w = find_sdl_window(event.key.windowID);
    toggle_full_screen(w ? w : first_alive());
  }
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_WINDOWEVENT) > 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
      if (PlatformWindow* w = find_sdl_window(event.window.windowID))
        state().queue.push_back({w, WM_CLOSE, 0, 0});
    } else if (event.type == SDL_QUIT) {
      if (PlatformWindow* w = first_alive()) state().queue.push_back({w, WM_CLOSE, 0, 0});
    }
  }
  for (auto& w : state().windows) {
    if (w->alive && !w->close_sent && x11_window_destroyed(w->sdl)) {
      w->close_sent = true;
      state().queue.push_back({w.get(), WM_CLOSE, 0, 0});
    }
  }
  // Other events (keys, mouse) are read as state, never as messages; drop
  // them so SDL's queue does not fill up.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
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

HWND create_window(const char* class_name, const char* caption, int x, int y, int width,
                   int height) {
  const WindowClass* wc = nullptr;
  for (size_t i = 0; i < state().classes.size(); ++i)
    if (state().class_names[i] == class_name) wc = &state().classes[i];
  if (!wc) {
    state().error = std::string("window class \"") + class_name + "\" is not registered";
    return nullptr;
  }
  if (!ensure_video()) {
    state().error = std::string("cannot open the video system: ") + SDL_GetError();
    return nullptr;
  }
  // On desktops that count in units of several pixels, the window gets all
  // its pixels: the picture is enlarged by whole numbers, never smoothed.
  SDL_Window* sdl =
      SDL_CreateWindow(caption, x, y, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl) {
    state().error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  watch_x11_window(sdl);
  auto window = std::make_unique<PlatformWindow>();
  window->proc = wc->proc;
  window->sdl = sdl;
  window->picture_width = width;
  window->picture_height = height;
  HWND handle = window.get();
  state().windows.push_back(std::move(window));
  handle->proc(handle, WM_CREATE, 0, 0);
  return handle;
}

void move_window(HWND window, int x, int y, int width, int height) {
  if (!is_window(window)) return;
  window->picture_width = width;
  window->picture_height = height;
  SDL_SetWindowPosition(window->sdl, x, y);
  SDL_SetWindowSize(window->sdl, width, height);
}

void fit_to_desktop(HWND window) {
  if (!is_window(window) || is_full_screen(window)) return;
  const WindowFit fit =
      fit_window(desktop_area(window), window->picture_width, window->picture_height);
  SDL_SetWindowSize(window->sdl, fit.width, fit.height);
  SDL_SetWindowPosition(window->sdl, fit.x, fit.y);
}

bool is_full_screen(HWND window) {
  return is_window(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
}

void toggle_full_screen(HWND window) {
  if (!is_window(window)) return;
  const uint32_t flags = SDL_GetWindowFlags(window->sdl);
  // A display mode the program set itself is not ours to leave.
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN) return;
  // The desktop's window manager takes the window to full screen and puts
  // it back where it was.
  SDL_SetWindowFullscreen(window->sdl,
                          flags & SDL_WINDOW_FULLSCREEN ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
  if (!is_window(window)) return false;
  int units_wide = 0, units_high = 0, pixels_wide = 0, pixels_high = 0;
  SDL_GetWindowSize(window->sdl, &units_wide, &units_high);
  SDL_GetWindowSizeInPixels(window->sdl, &pixels_wide, &pixels_high);
  if (units_wide <= 0 || units_high <= 0 || window->picture_width <= 0) return false;
  const PictureLayout at =
      layout_picture(pixels_wide, pixels_high, window->picture_width, window->picture_height);
  // Window units to pixels, then pixels to picture pixels; the floor keeps
  // points left of or above the picture outside it.
  const int64_t px = int64_t(x) * pixels_wide / units_wide - at.left;
  const int64_t py = int64_t(y) * pixels_high / units_high - at.top;
  if (px < 0 || py < 0) return false;
  *picture_x = static_cast<int32_t>(px / at.scale);
  *picture_y = static_cast<int32_t>(py / at.scale);
  return *picture_x < window->picture_width && *picture_y < window->picture_height;
}

void show_window(HWND window) {
  if (is_window(window)) SDL_ShowWindow(window->sdl);
}

WindowRect get_window_rect(HWND window) {
  WindowRect r{0, 0, 0, 0};
  if (!is_window(window)) return r;
  SDL_GetWindowPosition(window->sdl, &r.left, &r.top);
  r.right = r.left + window->picture_width;
  r.bottom = r.top + window->picture_height;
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
  destroy_watched_window(window->sdl);
  window->sdl = nullptr;
}

bool peek_message(Message* out) {
  pump_sdl_events();
  State& s = state();
  if (!s.queue.empty()) {
    *out = s.queue.front();
    s.queue.pop_front();
    return true;
  }
  // As on the original platform, the quit message comes once the posted
  // messages have drained.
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

void* native_window(HWND window) { return is_window(window) ? window->sdl : nullptr; }

HWND window_for_native(const void* native) {
  for (auto& w : state().windows)
    if (w->alive && native && w->sdl == native) return w.get();
  return nullptr;
}

void reset_windows() {
  State& s = state();
  for (auto& w : s.windows)
    if (w->sdl) destroy_watched_window(w->sdl);
  s = State{};
}

}  // namespace plat

namespace plat {

void request_close(HWND window) {
  if (!is_window(window)) return;
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = SDL_GetWindowID(window->sdl);
  SDL_PushEvent(&event);
}

}  // namespace plat
