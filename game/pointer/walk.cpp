#include "game/pointer/walk.h"

#include "game/battle_state.h"
#include "game/orders.h"
#include "game/units.h"
#include "platform/input.h"

CursorPlace Cursor_Place() {
  return {world_x, world_y, curser_x, curser_y, curserindex_x, curserindex_y};
}

namespace {

void put_back(const CursorPlace& c) {
  world_x = c.world_x;
  world_y = c.world_y;
  curser_x = c.curser_x;
  curser_y = c.curser_y;
  curserindex_x = c.column;
  curserindex_y = c.row;
}

// Walks one axis: `index` is the cursor's column or row, and the two keys
// step it down and up.
void walk_axis(const int& index, int target, int less_key, int more_key, int scrolls,
               bool* scrolled, bool* held) {
  for (int guard = 0; index != target && guard < kMapColumns + kMapRows; ++guard) {
    const CursorPlace before = Cursor_Place();
    Cursor_Step(index < target ? more_key : less_key);
    const CursorPlace after = Cursor_Place();
    if (after == before) return;
    if (before.world_x == after.world_x && before.world_y == after.world_y) continue;
    if (scrolls <= 0) {
      put_back(before);
      *held = true;
      return;
    }
    *scrolled = true;
    --scrolls;
  }
}

}  // namespace

WalkResult Walk_Cursor(int column, int row, int scrolls_x, int scrolls_y) {
  WalkResult result{};
  walk_axis(curserindex_x, column, VK_LEFT, VK_RIGHT, scrolls_x, &result.scrolled_x, &result.held);
  walk_axis(curserindex_y, row, VK_UP, VK_DOWN, scrolls_y, &result.scrolled_y, &result.held);
  result.arrived = curserindex_x == column && curserindex_y == row;
  return result;
}
