#include "game/orders.h"

#include "game/battle_end.h"
#include "game/battle_state.h"
#include "game/combat.h"
#include "game/game_sounds.h"
#include "game/movement.h"
#include "game/units.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/main_window.h"
#include "sound/dsound.h"

namespace {

// The map cursor moves across the screen a tile in from the view's edges
// (x 64 to 704, y 64 to 320); past those the view scrolls under it instead,
// as far as the view showing the map's last 12 columns and 7 rows. Its tile
// stays off the map's border.
constexpr int kCursorLeft = kTileSize, kCursorRight = 11 * kTileSize;
constexpr int kCursorTop = kTileSize, kCursorBottom = 5 * kTileSize;
constexpr int kLastWorldX = (kMapColumns - 12) * kTileSize;
constexpr int kLastWorldY = (kMapRows - 7) * kTileSize;
constexpr int kLastColumn = kMapColumns - 2, kLastRow = kMapRows - 2;
static_assert(kCursorRight == 704 && kCursorBottom == 320, "the cursor's screen limits");
static_assert(kLastWorldX == 1152 && kLastWorldY == 896, "the view's scroll limits");

// True once the key was down; returns after it has been let go. Nothing
// else runs meanwhile, so the wait sleeps between polls to leave the
// processor alone while a key is held.
bool pressed(int key) {
  if (!plat::key_down(key)) return false;
  do {
    plat::sleep_ms(1);
  } while (plat::key_down(key));
  return true;
}

bool is_hero(int slot) { return slot >= 1 && slot <= 3; }

int slot_under_cursor() { return Slot_At(curserindex_x, curserindex_y); }

void move_order() {
  const game_unit* hero = Unit_In_Slot(slot_under_cursor());
  if (hero && !hero->has_moved) {
    Unit_Movement(curserindex_x, curserindex_y);
    Append_Move(curserindex_x, curserindex_y);
    canmoveflag = true;
  }
  orderposition = -1;
  curserflag = true;
}

void move_completion() {
  for (int i = 0; i < move_index; ++i) {
    if (move_x[i] != curserindex_x || move_y[i] != curserindex_y) continue;
    unit_x[unit_move] = curserindex_x;
    unit_y[unit_move] = curserindex_y;
    game_unit& hero = *Unit_In_Slot(unit_move);
    hero.defend_bonus = 0;
    hero.has_moved = true;
    move_index = 0;
    canmoveflag = false;
    orderposition = -1;
    break;
  }
  DSound_Play(move_sound, 0, 0, 0, 0);
}

void attack_order() {
  unit_temp = slot_under_cursor();
  temp_cx = curserindex_x;
  temp_cy = curserindex_y;
  attackflag = true;
  curserflag = true;
}

void attack_completion() {
  const int cx = curserindex_x, cy = curserindex_y;
  const bool next_to = (cx == temp_cx + 1 && cy == temp_cy) ||
                       (cx == temp_cx - 1 && cy == temp_cy) ||
                       (cx == temp_cx && cy == temp_cy + 1) || (cx == temp_cx && cy == temp_cy - 1);
  if (next_to) {
    int target = slot_under_cursor();
    game_unit* attacker = Unit_In_Slot(unit_temp);
    if (target && is_hero(unit_temp)) {
      float bonus = Terrain_Defense_Bonus(cx, cy);
      game_unit attacker_copy = *attacker;
      attacker->has_acted = true;
      game_unit& defender = *Unit_In_Slot(target);
      int hit_points = defender.hit_points;
      defender.hit_points =
          Hit_Points_After(hit_points, Attackfunction(defender, attacker_copy, bonus));
      for (int slot = 1; slot < kUnitSlots; ++slot)
        if (Unit_In_Slot(slot)->hit_points <= 0) unit_x[slot] = unit_y[slot] = -1;
    }
    DSound_Play(battle_sound, 0, 0, 0, 0);
  }
  // The battle's end silences the music in this frame, as the enemy phase
  // does, rather than under the victory picture until an enemy phase comes.
  End_Battle_If_Over();
  orderposition = -1;
  attackflag = false;
}

void defend_order() {
  unit_temp = slot_under_cursor();
  if (is_hero(unit_temp)) {
    game_unit& hero = *Unit_In_Slot(unit_temp);
    if (hero.defend_bonus < 15) hero.defend_bonus += 5;
    hero.has_acted = true;
  }
  DSound_Play(defend_sound, 0, 0, 0, 0);
  orderposition = -1;
  curserflag = true;
}

void enter_action() {
  const int slot = slot_under_cursor();
  const bool selectable = is_hero(slot) && !Unit_In_Slot(slot)->has_acted;
  if (canmoveflag) {
    move_completion();
  } else if (attackflag) {
    attack_completion();
  } else if (curserflag) {
    if (selectable) {
      curserflag = false;
      orderposition = 0;
    }
  } else {
    switch (orderposition) {
      case 0: move_order(); break;
      case 1: attack_order(); break;
      case 2: defend_order(); break;
      case 3: plat::post_message(main_window_handle, WM_DESTROY, 0, 0); break;
      default: break;
    }
  }
}

// One step along an axis as Right and Down take the cursor: across the
// screen up to the far edge, then the view scrolls instead, as far as its
// last scroll, which holds the cursor at `held_at` on screen.
void step_forward(int& screen, int& scroll, int& index, int far_edge, int last_scroll, int held_at,
                  int last_index) {
  if (screen < far_edge)
    screen += kTileSize;
  else
    scroll += kTileSize;
  if (scroll >= last_scroll) {
    scroll = last_scroll;
    if (screen >= held_at) screen = held_at;
  }
  if (index < last_index) ++index;
}

// One step as Left and Up take it: back across the screen, the view
// scrolling back at the near edge until it is at its start.
void step_back(int& screen, int& scroll, int& index, int near_edge) {
  if (screen >= near_edge) screen -= kTileSize;
  if (scroll >= 0 && screen <= 0) {
    scroll -= kTileSize;
    screen += kTileSize;
  }
  if (screen <= near_edge) screen = near_edge;
  if (scroll <= 0) scroll = 0;
  if (index > 1) --index;
}

// The view's last scroll to the right leaves the cursor a tile short of the
// edge; at the bottom it stays on the edge.
void cursor_right() {
  step_forward(curser_x, world_x, curserindex_x, kCursorRight, kLastWorldX,
               kCursorRight - kTileSize, kLastColumn);
}
void cursor_down() {
  step_forward(curser_y, world_y, curserindex_y, kCursorBottom, kLastWorldY, kCursorBottom,
               kLastRow);
}
void cursor_left() { step_back(curser_x, world_x, curserindex_x, kCursorLeft); }
void cursor_up() { step_back(curser_y, world_y, curserindex_y, kCursorTop); }

void menu_up() {
  if (orderposition > 0) --orderposition;
}

void menu_down() {
  if (orderposition < 3) ++orderposition;
}

}  // namespace

void Player_Input() {
  if (pressed(VK_RETURN)) enter_action();

  if (pressed(VK_RIGHT)) {
    if (curserflag) cursor_right();
  } else if (pressed(VK_LEFT)) {
    if (curserflag) cursor_left();
  }

  if (pressed(VK_UP)) {
    if (curserflag)
      cursor_up();
    else
      menu_up();
  } else if (pressed(VK_DOWN)) {
    if (curserflag)
      cursor_down();
    else
      menu_down();
  }
}

void Cursor_Step(int virtual_key) {
  switch (virtual_key) {
    case VK_RIGHT: cursor_right(); break;
    case VK_LEFT: cursor_left(); break;
    case VK_DOWN: cursor_down(); break;
    case VK_UP: cursor_up(); break;
    default: break;
  }
}

void Menu_Step(int virtual_key) {
  if (virtual_key == VK_UP)
    menu_up();
  else if (virtual_key == VK_DOWN)
    menu_down();
}
