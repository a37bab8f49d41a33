// The desktop in the browser is the page's window: its inner size in CSS
// pixels and how many device pixels each holds.
#include "platform/desktop_backend.h"

#include <emscripten.h>

namespace plat {
namespace {

// clang-format off
EM_JS(double, js_inner_width, (), { return window.innerWidth; });
EM_JS(double, js_inner_height, (), { return window.innerHeight; });
EM_JS(double, js_pixel_ratio, (), { return window.devicePixelRatio || 1; });
// clang-format on

}  // namespace

namespace backend {

DesktopArea desktop_area(HWND) {
  return {0, 0, static_cast<int32_t>(js_inner_width()), static_cast<int32_t>(js_inner_height()),
          static_cast<float>(js_pixel_ratio())};
}

}  // namespace backend
}  // namespace plat
