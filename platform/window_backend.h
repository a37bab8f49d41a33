// What a backend (platform/sdl, platform/web) does for the window layer,
// which keeps the classes, the handles, their pictures and the message queue
// itself (platform/window.cpp): the system's window behind a handle, and the
// desktop's requests about it. Private to the platform layer.
#pragma once
#include <cstdint>
#include <string>

#include "platform/scaling.h"
#include "platform/window.h"

namespace plat {

// The backend's own record of one window, opaque to the shared code.
struct NativeWindow;

// For the backends: the first window still open, to which a request about no
// window in particular goes; null when none is.
HWND first_open_window();

namespace backend {

// A hidden window of the given outer size; null with the reason in `error`
// when no window can be made.
NativeWindow* create_window(const char* caption, int x, int y, int width, int height,
                            std::string* error);
// Closes the window and frees its record; null does nothing.
void destroy_window(NativeWindow* window);
// The system's handle that native_window() gives back for it.
void* native_handle(NativeWindow* window);
void move_window(NativeWindow* window, int x, int y, int width, int height);
// Puts the window where a fit to the desktop says, at the fit's size.
void place_window(NativeWindow* window, const WindowFit& fit);
void show_window(NativeWindow* window);
// The window's top-left corner on the desktop.
void window_position(NativeWindow* window, int32_t* x, int32_t* y);
bool is_full_screen(NativeWindow* window);
void toggle_full_screen(NativeWindow* window);
// The pixel of a picture of the given (positive) size under a point in the
// window's own coordinates; false when the point lies left of or above the
// picture. Whether it lies past the right or bottom edge is left to the caller.
bool picture_point(NativeWindow* window, int32_t picture_width, int32_t picture_height, int32_t x,
                   int32_t y, int32_t* picture_x, int32_t* picture_y);
// Takes the desktop's pending requests (close, full screen) and acts on them
// through the public calls: post_message(WM_CLOSE), toggle_full_screen().
void pump_events();
// True once another program has destroyed the window.
bool destroyed_elsewhere(NativeWindow* window);
// Asks for the window to be closed along the path the desktop's close box
// takes, so that the request arrives through pump_events().
void request_close(NativeWindow* window);

}  // namespace backend
}  // namespace plat
