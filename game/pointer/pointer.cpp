#include "game/pointer/pointer.h"

#include <cstdint>

#include "engine/frame_clock.h"
#include "game/battle_state.h"
#include "game/orders.h"
#include "game/pointer/targets.h"
#include "game/pointer/walk.h"
#include "platform/input.h"
#include "platform/pointer.h"

namespace {

// A pointer resting at the view's edge scrolls it a tile at a time, slowly
// enough to stop where one wants.
constexpr uint32_t kScrollPause = 150;  // milliseconds between two scrolls along an axis

struct Sighting {
  bool over;
  int32_t x, y;
};

struct ScrollClock {
  bool ever;
  uint32_t at;
  bool due(uint32_t now) const { return !ever || now - at >= kScrollPause; }
  void mark(uint32_t now) {
    ever = true;
    at = now;
  }
};

bool have_seen = false;
Sighting last{};
// The walk toward a resting pointer waits for its next scroll; it goes on
// only while the cursor stands where the walk left it (keys moving the
// cursor end it).
bool walking_on = false;
CursorPlace left{};  // where the walk left the cursor
ScrollClock scroll_x{}, scroll_y{};
bool placed = false;
int placed_column = 0, placed_row = 0;

void highlight(int entry) {
  for (int guard = 0; orderposition != entry && guard < 4; ++guard)
    Menu_Step(orderposition < entry ? VK_DOWN : VK_UP);
}

void click(int32_t x, int32_t y) {
  walking_on = false;
  if (!curserflag) {
    const int entry = Menu_Entry_At_Point(x, y);
    if (entry < 0) return;
    highlight(entry);
    plat::note_key_press(VK_RETURN);
    return;
  }
  int column = 0, row = 0;
  if (!Tile_At_Point(x, y, &column, &row)) return;
  if (Walk_Cursor(column, row, 1, 1).arrived) plat::note_key_press(VK_RETURN);
}

void hover(int32_t x, int32_t y, uint32_t now) {
  walking_on = false;
  if (!curserflag) {
    const int entry = Menu_Entry_At_Point(x, y);
    if (entry >= 0) highlight(entry);
    return;
  }
  int column = 0, row = 0;
  if (!Tile_At_Point(x, y, &column, &row)) return;
  const WalkResult walk = Walk_Cursor(column, row, scroll_x.due(now), scroll_y.due(now));
  if (walk.scrolled_x) scroll_x.mark(now);
  if (walk.scrolled_y) scroll_y.mark(now);
  // After a scroll the pointer stands over another tile, so the walk goes on.
  walking_on = walk.held || walk.scrolled_x || walk.scrolled_y;
  left = Cursor_Place();
}

// The aids' answer for a point; a place chosen on their map is walked to.
bool claimed(PointerClaim aids, int32_t x, int32_t y, bool click) {
  int column = -1, row = -1;
  if (!aids || !aids(x, y, click, &column, &row)) return false;
  walking_on = false;
  if (column >= 0 && row >= 0) Walk_Into_View(column, row);
  return true;
}

}  // namespace

void Pointer_Frame(PointerClaim aids) {
  const int column = curserindex_x, row = curserindex_y;
  Sighting here{};
  here.over = plat::pointer_position(&here.x, &here.y);
  const bool moved = have_seen && (here.over != last.over || here.x != last.x || here.y != last.y);
  have_seen = true;
  last = here;
  int32_t x = 0, y = 0;
  if (plat::take_click(&x, &y)) {
    if (!claimed(aids, x, y, true)) click(x, y);
  } else if (!here.over) {
    walking_on = false;
  } else if (!claimed(aids, here.x, here.y, false) &&
             (moved || (walking_on && Cursor_Place() == left))) {
    hover(here.x, here.y, start_clock_count);
  }
  placed = curserindex_x != column || curserindex_y != row;
  placed_column = curserindex_x;
  placed_row = curserindex_y;
}

bool Pointer_Placed_Cursor(int* column, int* row) {
  if (!placed) return false;
  *column = placed_column;
  *row = placed_row;
  return true;
}

void Pointer_Reset() {
  have_seen = false;
  last = {};
  walking_on = false;
  scroll_x = scroll_y = {};
  placed = false;
}
