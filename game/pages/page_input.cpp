/*
 * Thin page-side wrappers over the platform's keyboard and pointer reads.
 */
#include "game/pages/page_input.h"

#include "platform/input.h"
#include "platform/pointer.h"

namespace pages {

bool pressed_once(int virtual_key) {
  const uint32_t before = plat::key_presses();
  // Its result is ignored: a new press shows only as a change in the press count across this read.
  plat::key_down(virtual_key);
  return plat::key_presses() != before;
}

bool any_held(std::initializer_list<int> keys) {
  for (int key : keys)
    if (plat::key_peek(key)) return true;
  return false;
}

PointerLook Look_At_Pointer() {
  PointerLook look{};
  look.over = plat::pointer_position(&look.x, &look.y);
  look.clicked = plat::take_click(&look.click_x, &look.click_y);
  return look;
}

}  // namespace pages
