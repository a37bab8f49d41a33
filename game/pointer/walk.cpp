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

void Walk_Into_View(int column, int row) {
  if (!curserflag) return;
  const int x = column * kTileSize - world_x, y = row * kTileSize - world_y;
  const bool in_view =
      x >= 0 && x + kTileSize <= kBattlefieldWidth && y >= 0 && y + kTileSize <= kBattlefieldHeight;
  if (!in_view) {
    // Past the tile by half a view and back: the scroll stops with the view
    // reaching half a view beyond it, and the way back does not scroll.
    constexpr int kHalfColumns = 5, kHalfRows = 2;
    const int past_column = column > curserindex_x ? column + kHalfColumns : column - kHalfColumns;
    const int past_row = row > curserindex_y ? row + kHalfRows : row - kHalfRows;
    if (x < 0 || x + kTileSize > kBattlefieldWidth)
      Walk_Cursor(past_column, curserindex_y, kAnyScrolls, kAnyScrolls);
    if (y < 0 || y + kTileSize > kBattlefieldHeight)
      Walk_Cursor(curserindex_x, past_row, kAnyScrolls, kAnyScrolls);
  }
  Walk_Cursor(column, row, kAnyScrolls, kAnyScrolls);
}
