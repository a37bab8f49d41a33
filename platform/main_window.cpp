/*
 * Storage for the main window handle, null until the entry sets it.
 */
#include "platform/main_window.h"

HWND main_window_handle = nullptr;
