/*
 * Turns a Space press into a jump of the map cursor to the next hero that can still act, walking
 * there by arrow-key steps. The key's held flag is the only state, and Next_Hero_Reset clears it.
 */
#include "game/pointer/next_hero.h"

#include "game/battle_state.h"
#include "game/pointer/walk.h"
#include "game/units.h"
#include "platform/input.h"

namespace {

bool held = false;

}  // namespace

void Next_Hero_Key() {
  const bool down = plat::key_down(VK_SPACE);
  const bool pressed = down && !held;
  held = down;
  if (pressed) Jump_To_Next_Hero();
}

void Jump_To_Next_Hero() {
  const bool cursor_mode = curserflag && orderposition == -1 && !canmoveflag && !attackflag;
  if (!cursor_mode) return;
  const int here = Slot_At(curserindex_x, curserindex_y);
  const int after = here >= 1 && here <= 3 ? here : 0;
  for (int step = 1; step <= 3; ++step) {
    // Cycles through slots 1 to 3, starting after the slot under the cursor, which comes last:
    // with 2 under it, the order is 3, 1, 2; with none, it is 1, 2, 3.
    const int slot = (after + step - 1) % 3 + 1;
    const game_unit& hero = *Unit_In_Slot(slot);
    if (unit_x[slot] == -1 || hero.hit_points <= 0 || hero.has_acted) continue;
    Walk_Cursor(unit_x[slot], unit_y[slot], kAnyScrolls, kAnyScrolls);
    return;
  }
}

void Next_Hero_Reset() { held = false; }
