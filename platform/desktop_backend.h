// What a backend tells of the desktop (platform/desktop.cpp holds the seam):
// the real report. Private to the platform layer.
#pragma once
#include "platform/scaling.h"
#include "platform/window.h"

namespace plat {
namespace backend {

// The usable area of the desktop the window is on, and its pixel density;
// an empty area when it cannot be told.
DesktopArea desktop_area(HWND window);

}  // namespace backend
}  // namespace plat
