/*
 * Moves the map cursor to the next hero in slots 1 to 3, after the slot under the cursor, that is
 * on the map, alive and has not yet acted. It only runs in plain cursor mode, and it gets there
 * with the same Cursor_Step calls the arrow keys make.
 */
#include "game/feedback/next_hero.h"

#include "game/frame.h"
#include "game/orders.h"
#include "game/units.h"
#include "platform/input.h"

namespace feedback {

void Jump_To_Next_Hero() {
  const bool cursor_mode = curserflag && orderposition == -1 && !canmoveflag && !attackflag;
  if (!cursor_mode) return;
  const int here = Slot_At(curserindex_x, curserindex_y);
  const int after = here >= 1 && here <= 3 ? here : 0;
  for (int step = 1; step <= 3; ++step) {
    // Cycles through the other heroes and then back to the one under the cursor; with after 2 the
    // order is 3, 1, 2, and with no hero under the cursor it is 1, 2, 3.
    const int slot = (after + step - 1) % 3 + 1;
    const game_unit& hero = *Unit_In_Slot(slot);
    if (unit_x[slot] == -1 || hero.hit_points <= 0 || hero.has_acted) continue;
    // Each step is an arrow's own; a tile the arrows cannot reach stops them.
    for (int guard = 0; curserindex_x != unit_x[slot] && guard < kMapColumns; ++guard)
      Cursor_Step(curserindex_x < unit_x[slot] ? VK_RIGHT : VK_LEFT);
    // Columns are walked before rows, and each walk stops after at most one map's length.
    for (int guard = 0; curserindex_y != unit_y[slot] && guard < kMapRows; ++guard)
      Cursor_Step(curserindex_y < unit_y[slot] ? VK_DOWN : VK_UP);
    return;
  }
}

}  // namespace feedback
