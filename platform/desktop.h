// The desktop a window opens on: the area it may use (without panels and
// docks) and how many pixels one of its units holds. Tests replace the
// report; the real one asks the desktop about the window's display.
#pragma once
#include "platform/scaling.h"
#include "platform/window.h"

namespace plat {

using DesktopSource = DesktopArea (*)(HWND window);

DesktopArea desktop_area(HWND window);
// Null restores the real desktop.
void set_desktop_source(DesktopSource source);

}  // namespace plat
