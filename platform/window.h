// Windows, window classes and the per-thread message queue: the services the
// shell and the frame logic rely on, on top of SDL.
#pragma once
#include <cstdint>

struct PlatformWindow;
using HWND = PlatformWindow*;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WindowProcFn = LRESULT (*)(HWND, uint32_t, WPARAM, LPARAM);

constexpr uint32_t WM_CREATE = 1;
constexpr uint32_t WM_DESTROY = 2;
constexpr uint32_t WM_PAINT = 15;
constexpr uint32_t WM_CLOSE = 16;
constexpr uint32_t WM_QUIT = 18;

namespace plat {

struct Message {
  HWND window = nullptr;
  uint32_t id = 0;
  WPARAM wparam = 0;
  LPARAM lparam = 0;
};

struct WindowClass {
  const char* name = nullptr;
  WindowProcFn proc = nullptr;
};

struct WindowRect {
  int32_t left, top, right, bottom;
};

bool register_class(const WindowClass& wc);
// Windows made from now on show nothing and need no display: for a run that
// only computes (a replay checked without a window). Call before the first
// window.
void use_unseen_video();
// Creates a hidden window of the given outer size; WM_CREATE reaches its
// procedure before this returns. Null when the class is unknown or no display
// can be opened (the reason is then in last_error()).
HWND create_window(const char* class_name, const char* caption, int x, int y, int width,
                   int height);
const char* last_error();
// Puts the window at (x, y) with a picture of width x height, shown unscaled.
void move_window(HWND window, int x, int y, int width, int height);
void show_window(HWND window);
// Where the window stands on the desktop and the size of its picture, which
// is its client area as the program sees it, whatever the window's scale.
WindowRect get_window_rect(HWND window);
bool is_window(HWND window);
// Destroys the window: WM_DESTROY reaches its procedure, then it is gone.
void destroy_window(HWND window);

// Takes one pending message, if any, without waiting. Window-manager events
// (a close request) arrive here as WM_CLOSE for the window.
bool peek_message(Message* out);
bool post_message(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam);
void post_quit_message(int exit_code);
void translate_message(const Message& message);
LRESULT dispatch_message(const Message& message);
LRESULT send_message(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam);
LRESULT def_window_proc(HWND window, uint32_t id, WPARAM wparam, LPARAM lparam);
void begin_paint(HWND window);
void end_paint(HWND window);

// For the display layer: the SDL window behind a handle (opaque here), and
// the handle of an SDL window (null when it is none of ours).
void* native_window(HWND window);
HWND window_for_native(const void* native);

// Drops every window, class and queued message (tests start afresh).
void reset_windows();

}  // namespace plat

namespace plat {
// Scaling. The picture keeps its size (800 x 600 for the game); the window
// shows it enlarged by the largest whole number that fits, centred, with
// black around it, and pointer positions are mapped back to it.

// Sizes the window to the largest whole scale of its picture that fits the
// desktop's usable area (desktop.h) and centres it there.
void fit_to_desktop(HWND window);
// Full screen on the desktop's own mode and back to where the window was
// (F11 reaches it through peek_message). A display mode that the program
// set itself is left alone.
void toggle_full_screen(HWND window);
bool is_full_screen(HWND window);
// The picture's size, when a display mode sets it; the window keeps its size.
void set_picture_size(HWND window, int width, int height);
// 0 x 0 for a window that is gone.
void picture_size(HWND window, int32_t* width, int32_t* height);
// The picture pixel under a point given in the window's own coordinates;
// false when the point lies outside the picture (on its border, say).
bool picture_point(HWND window, int32_t x, int32_t y, int32_t* picture_x, int32_t* picture_y);
}  // namespace plat

namespace plat {
// Asks for the window to be closed the way the desktop's close box does, so
// the request travels the real event path (tests).
void request_close(HWND window);
}  // namespace plat
