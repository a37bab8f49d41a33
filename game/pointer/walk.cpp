#include "game/pointer/walk.h"

#include "game/frame.h"
#include "game/orders.h"
#include "game/units.h"
#include "platform/input.h"

namespace {

struct Cursor {
  int world_x, world_y, curser_x, curser_y, column, row;
};

Cursor now() { return {world_x, world_y, curser_x, curser_y, curserindex_x, curserindex_y}; }

void put_back(const Cursor& c) {
  world_x = c.world_x;
  world_y = c.world_y;
  curser_x = c.curser_x;
  curser_y = c.curser_y;
  curserindex_x = c.column;
  curserindex_y = c.row;
}

bool same(const Cursor& a, const Cursor& b) {
  return a.world_x == b.world_x && a.world_y == b.world_y && a.curser_x == b.curser_x &&
         a.curser_y == b.curser_y && a.column == b.column && a.row == b.row;
}

// Walks one axis: `index` is the cursor's column or row, and the two keys
// step it down and up.
void walk_axis(const int& index, int target, int less_key, int more_key, bool may_scroll,
               bool* scrolled, bool* held) {
  for (int guard = 0; index != target && guard < kMapColumns + kMapRows; ++guard) {
    const Cursor before = now();
    Cursor_Step(index < target ? more_key : less_key);
    if (same(before, now())) return;
    if (before.world_x == world_x && before.world_y == world_y) continue;
    if (!may_scroll) {
      put_back(before);
      *held = true;
      return;
    }
    *scrolled = true;
    may_scroll = false;
  }
}

}  // namespace

WalkResult Walk_Cursor(int column, int row, bool may_scroll_x, bool may_scroll_y) {
  WalkResult result{};
  walk_axis(curserindex_x, column, VK_LEFT, VK_RIGHT, may_scroll_x, &result.scrolled_x,
            &result.held);
  walk_axis(curserindex_y, row, VK_UP, VK_DOWN, may_scroll_y, &result.scrolled_y, &result.held);
  result.arrived = curserindex_x == column && curserindex_y == row;
  return result;
}
