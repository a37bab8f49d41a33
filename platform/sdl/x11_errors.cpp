#include "platform/sdl/x11_errors.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

namespace plat {
namespace {

#if defined(SDL_VIDEO_DRIVER_X11)

using ErrorHandler = int (*)(Display*, XErrorEvent*);

struct Watched {
  SDL_Window* sdl;
  ::Window id;
  bool destroyed;
};

// Xlib is reached through the library SDL has already loaded, so the game
// needs no X library of its own and runs where SDL has none.
struct Xlib {
  bool tried = false;
  ErrorHandler (*set_error_handler)(ErrorHandler) = nullptr;
  int (*sync)(Display*, int) = nullptr;
  ErrorHandler previous = nullptr;
  Display* display = nullptr;
  std::vector<Watched> watched;
  // Windows destroyed by us: errors about them may still be on their way.
  std::vector<::Window> gone;
};

Xlib& xlib() {
  static Xlib x;
  return x;
}

// BadWindow or BadDrawable about one of ours: it has been destroyed (by
// another client while we watch it, or by us just before). Anything else
// goes to the handler that was there before.
int take_error(Display* display, XErrorEvent* error) {
  Xlib& x = xlib();
  if (error->error_code == BadWindow || error->error_code == BadDrawable) {
    for (Watched& w : x.watched)
      if (w.id == error->resourceid) {
        w.destroyed = true;
        return 0;
      }
    if (std::find(x.gone.begin(), x.gone.end(), error->resourceid) != x.gone.end()) return 0;
  }
  return x.previous ? x.previous(display, error) : 0;
}

bool load(Display* display) {
  Xlib& x = xlib();
  if (!x.tried) {
    x.tried = true;
    void* lib = SDL_LoadObject("libX11.so.6");  // kept loaded, as SDL keeps it
    if (lib) {
      x.set_error_handler = reinterpret_cast<ErrorHandler (*)(ErrorHandler)>(
          SDL_LoadFunction(lib, "XSetErrorHandler"));
      x.sync = reinterpret_cast<int (*)(Display*, int)>(SDL_LoadFunction(lib, "XSync"));
    }
    if (!x.set_error_handler || !x.sync) SDL_ClearError();
  }
  if (!x.set_error_handler || !x.sync) return false;
  if (x.display != display) {
    // One display for the whole run; the handler set last is ours, and what
    // SDL set before it still gets every other error.
    const ErrorHandler before = x.set_error_handler(take_error);
    if (before != take_error) x.previous = before;
    x.display = display;
  }
  return true;
}

Watched* find(SDL_Window* window) {
  for (Watched& w : xlib().watched)
    if (w.sdl == window) return &w;
  return nullptr;
}

}  // namespace

void watch_x11_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || find(window) || !SDL_GetWindowWMInfo(window, &info) ||
      info.subsystem != SDL_SYSWM_X11 || !load(info.info.x11.display))
    return;
  xlib().watched.push_back({window, info.info.x11.window, false});
}

bool x11_window_destroyed(SDL_Window* window) {
  const Watched* w = find(window);
  return w && w->destroyed;
}

void destroy_watched_window(SDL_Window* window) {
  Xlib& x = xlib();
  Watched* w = find(window);
  if (w) {
    x.gone.push_back(w->id);
    x.watched.erase(x.watched.begin() + (w - x.watched.data()));
  }
  SDL_DestroyWindow(window);
  if (w) x.sync(x.display, 0);
}

#else

}  // namespace

void watch_x11_window(SDL_Window*) {}
bool x11_window_destroyed(SDL_Window*) { return false; }
void destroy_watched_window(SDL_Window* window) { SDL_DestroyWindow(window); }

#endif

}  // namespace plat
