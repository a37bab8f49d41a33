// Keys and the mouse as a page reads them: a key counts once per press
// however long it is held, and the pointer tells which of the page's rows it
// is over and whether it clicked.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace pages {

// True once for each press of the key, a tap shorter than a frame too: the
// read that the keyboard counts as a new press.
bool pressed_once(int virtual_key);
// Any of the keys still held: a page that closes waits for them to be let go,
// so the press that closed it does not act on the battle too.
bool any_held(std::initializer_list<int> keys);

// A rectangle of the picture: columns left..right-1, rows top..bottom-1.
struct Box {
  int left, top, right, bottom;
  bool holds(int32_t x, int32_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
};

struct PointerLook {
  bool over;     // the pointer is over the picture
  int32_t x, y;  // where, in picture pixels
  bool clicked;  // a left click was taken this frame, at (click_x, click_y)
  int32_t click_x, click_y;
};
// This frame's look at the pointer: where it is and the oldest click waiting.
PointerLook Look_At_Pointer();

}  // namespace pages
