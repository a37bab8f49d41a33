// What a backend does for the mouse (platform/pointer.cpp, which holds the
// seam, where the pointer is and the clicks waiting): the system's mouse
// events, told to the notes below in picture pixels. Private to the platform
// layer.
#pragma once
#include <cstdint>

namespace plat {

// The pointer moved: over a picture pixel (`inside`), or somewhere that is no
// window's picture.
void note_pointer_over(bool inside, int32_t x, int32_t y);
// The pointer left the window; where it was over the picture stays known.
void note_pointer_left();
// A left click on a picture pixel; a burst beyond what waits is dropped.
void note_click(int32_t x, int32_t y);

namespace backend {

// Starts passing the system's mouse events to the notes above; later calls
// do nothing.
void watch_mouse();
// Takes the system's pending events in; false when there is no mouse to read
// (no video system yet).
bool take_mouse_events();

}  // namespace backend
}  // namespace plat
