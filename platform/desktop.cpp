/*
 * Reports a window's usable desktop area and pixel density through a replaceable source, the
 * backend's report by default.
 */
#include "platform/desktop.h"

#include "platform/desktop_backend.h"

namespace plat {
namespace {
DesktopSource source = backend::desktop_area;
}

DesktopArea desktop_area(HWND window) { return source(window); }

void set_desktop_source(DesktopSource replacement) {
  source = replacement ? replacement : backend::desktop_area;
}

}  // namespace plat
