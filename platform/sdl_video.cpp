#include "platform/sdl_video.h"

#include <SDL.h>

#include <cstring>
#include <initializer_list>

#include "platform/window.h"

namespace plat {
namespace {

bool set(const char* variable) {
  const char* value = SDL_getenv(variable);
  return value && *value;
}

// SDL_VIDEODRIVER (or the hint) holds a comma-separated list of drivers.
bool named_by_user(const char* driver) {
  const char* list = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const size_t length = std::strlen(driver);
  for (const char* p = list; p && *p;) {
    const char* end = std::strchr(p, ',');
    const size_t n = end ? static_cast<size_t>(end - p) : std::strlen(p);
    if (n == length && SDL_strncasecmp(p, driver, n) == 0) return true;
    p = end ? end + 1 : nullptr;
  }
  return false;
}

bool no_display_opened() {
  SDL_SetError("no display could be opened (DISPLAY \"%s\", WAYLAND_DISPLAY \"%s\")",
               set("DISPLAY") ? SDL_getenv("DISPLAY") : "",
               set("WAYLAND_DISPLAY") ? SDL_getenv("WAYLAND_DISPLAY") : "");
  return false;
}

}  // namespace

bool ensure_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  // Without a display SDL falls back to drivers that show nothing, and the
  // game would run unseen. Only someone who asks for them by name (tests)
  // gets them; with no desktop named at all there is nothing to try.
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if ((!asked || !*asked) && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
    SDL_SetError("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return false;
  }
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Only the desktops the environment names are tried: SDL would go on from
  // an X server that cannot be reached to Wayland, whose library then prints
  // its own complaint about XDG_RUNTIME_DIR before our line.
  const bool chosen_here = !asked || !*asked;
  if (chosen_here)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, set("DISPLAY") && set("WAYLAND_DISPLAY") ? "x11,wayland"
                                      : set("DISPLAY")                         ? "x11"
                                                                               : "wayland");
  // We present through the window's own framebuffer: a renderer-backed one
  // would make SDL re-create the window and add a texture upload per frame.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (chosen_here) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) return chosen_here ? no_display_opened() : false;
  const char* driver = SDL_GetCurrentVideoDriver();
  for (const char* unseen : {"offscreen", "dummy"}) {
    if (driver && std::strcmp(driver, unseen) == 0 && !named_by_user(unseen)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return no_display_opened();
    }
  }
  return true;
}

void use_unseen_video() {
  // Named as a user would name it, so ensure_video accepts it.
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
}

}  // namespace plat
