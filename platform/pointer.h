// The mouse, as the program's picture sees it: where the pointer is, in
// picture pixels (the window's scale and border taken off), and the left
// clicks made since they were last taken. Tests replace the source with a
// script; the real one reads the desktop's mouse.
#pragma once
#include <cstdint>

namespace plat {

struct PointerSource {
  // The picture pixel under the pointer; false when the pointer is over no
  // window's picture (elsewhere on the desktop, or on the picture's border).
  bool (*position)(int32_t* x, int32_t* y);
  // Takes the oldest left click not yet taken and where on the picture it
  // was made; false when there is none.
  bool (*take_click)(int32_t* x, int32_t* y);
};

bool pointer_position(int32_t* x, int32_t* y);
bool take_click(int32_t* x, int32_t* y);
// Null restores the real mouse; either way no click is pending after.
void set_pointer_source(const PointerSource* source);
// The source in use: the real mouse unless one was set.
PointerSource pointer_source();

}  // namespace plat
