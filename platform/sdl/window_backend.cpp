// Windows on the desktop, through SDL: each handle's window is an SDL
// window, and the window manager's requests arrive as SDL events.
#include "platform/window_backend.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scaling.h"
#include "platform/sdl/video.h"
#include "platform/sdl/x11_errors.h"

namespace plat {

struct NativeWindow {
  SDL_Window* sdl = nullptr;
};

namespace {

// The records of the windows made and not yet destroyed, kept here so that
// those still open when the program ends go with it (SDL keeps its own).
std::vector<std::unique_ptr<NativeWindow>>& records() {
  static std::vector<std::unique_ptr<NativeWindow>> kept;
  return kept;
}

}  // namespace

namespace backend {

NativeWindow* create_window(const char* caption, int x, int y, int width, int height,
                            std::string* error) {
  if (!ensure_video()) {
    *error = std::string("cannot open the video system: ") + SDL_GetError();
    return nullptr;
  }
  // On desktops that count in units of several pixels, the window gets all
  // its pixels: the picture is enlarged by whole numbers, never smoothed.
  SDL_Window* sdl =
      SDL_CreateWindow(caption, x, y, width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl) {
    *error = std::string("cannot create the window: ") + SDL_GetError();
    return nullptr;
  }
  watch_x11_window(sdl);
  records().push_back(std::make_unique<NativeWindow>(NativeWindow{sdl}));
  return records().back().get();
}

void destroy_window(NativeWindow* window) {
  if (!window) return;
  destroy_watched_window(window->sdl);
  auto& kept = records();
  kept.erase(std::remove_if(kept.begin(), kept.end(),
                            [window](const auto& record) { return record.get() == window; }),
             kept.end());
}

void* native_handle(NativeWindow* window) { return window->sdl; }

void move_window(NativeWindow* window, int x, int y, int width, int height) {
  SDL_SetWindowPosition(window->sdl, x, y);
  SDL_SetWindowSize(window->sdl, width, height);
}

void place_window(NativeWindow* window, const WindowFit& fit) {
  SDL_SetWindowSize(window->sdl, fit.width, fit.height);
  SDL_SetWindowPosition(window->sdl, fit.x, fit.y);
}

void show_window(NativeWindow* window) { SDL_ShowWindow(window->sdl); }

void window_position(NativeWindow* window, int32_t* x, int32_t* y) {
  SDL_GetWindowPosition(window->sdl, x, y);
}

bool is_full_screen(NativeWindow* window) {
  return (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_FULLSCREEN) != 0;
}

void toggle_full_screen(NativeWindow* window) {
  const uint32_t flags = SDL_GetWindowFlags(window->sdl);
  // A display mode the program set itself is not ours to leave.
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN) return;
  // The desktop's window manager takes the window to full screen and puts
  // it back where it was.
  SDL_SetWindowFullscreen(window->sdl,
                          flags & SDL_WINDOW_FULLSCREEN ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool picture_point(NativeWindow* window, int32_t picture_width, int32_t picture_height, int32_t x,
                   int32_t y, int32_t* picture_x, int32_t* picture_y) {
  int units_wide = 0, units_high = 0, pixels_wide = 0, pixels_high = 0;
  SDL_GetWindowSize(window->sdl, &units_wide, &units_high);
  SDL_GetWindowSizeInPixels(window->sdl, &pixels_wide, &pixels_high);
  if (units_wide <= 0 || units_high <= 0) return false;
  const PictureLayout at = layout_picture(pixels_wide, pixels_high, picture_width, picture_height);
  // Window units to pixels, then pixels to picture pixels; the floor keeps
  // points left of or above the picture outside it.
  const int64_t px = int64_t(x) * pixels_wide / units_wide - at.left;
  const int64_t py = int64_t(y) * pixels_high / units_high - at.top;
  if (px < 0 || py < 0) return false;
  *picture_x = static_cast<int32_t>(px / at.scale);
  *picture_y = static_cast<int32_t>(py / at.scale);
  return true;
}

// Turns the window manager's close requests into WM_CLOSE for our queue;
// F11 takes the window to full screen and back.
void pump_events() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0) {
    if (event.key.keysym.scancode != SDL_SCANCODE_F11 || event.key.repeat) continue;
    HWND w = window_for_native(SDL_GetWindowFromID(event.key.windowID));
    plat::toggle_full_screen(w ? w : first_open_window());
  }
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_QUIT, SDL_WINDOWEVENT) > 0) {
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
      if (HWND w = window_for_native(SDL_GetWindowFromID(event.window.windowID)))
        post_message(w, WM_CLOSE, 0, 0);
    } else if (event.type == SDL_QUIT) {
      if (HWND w = first_open_window()) post_message(w, WM_CLOSE, 0, 0);
    }
  }
  // Other events (keys, mouse) are read as state, never as messages; drop
  // them so SDL's queue does not fill up.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool destroyed_elsewhere(NativeWindow* window) { return x11_window_destroyed(window->sdl); }

void request_close(NativeWindow* window) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_CLOSE;
  event.window.windowID = SDL_GetWindowID(window->sdl);
  SDL_PushEvent(&event);
}

}  // namespace backend
}  // namespace plat
