// Windows destroyed by another program. On X another client can destroy our
// window outright (xdotool windowclose does); every request SDL then makes
// on it fails, and Xlib's default answer to the first failure is to print it
// and end the program with status 1. Errors about a watched window are taken
// here instead, and tell that the window is gone.
#pragma once

struct SDL_Window;

namespace plat {

// Watches an SDL window; does nothing unless SDL runs it on X.
void watch_x11_window(SDL_Window* window);
// True once the X server has said that a watched window no longer exists.
bool x11_window_destroyed(SDL_Window* window);
// SDL_DestroyWindow, then a wait for the X server's answers to every
// request so far, so that the errors about a window that was already gone
// arrive while they are still ours to take.
void destroy_watched_window(SDL_Window* window);

}  // namespace plat
