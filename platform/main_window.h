// The program's main window: made by the entry before anything else starts,
// and the one the display, the sound device and the quit request go to.
#pragma once
#include "platform/window.h"

// Null until the entry has made the window; owned by the entry.
extern HWND main_window_handle;
