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
// enough to stop where one wants, and only once it has rested there a
// moment: a pointer that comes to a unit at the edge to click it finds the
// unit still under it.
constexpr uint32_t kScrollPause = 150;  // milliseconds between two scrolls along an axis
constexpr uint32_t kEdgeWait = 400;     // milliseconds at the edge before the first scroll

struct Sighting {
  bool over;
  int32_t x, y;
};

// A click as the player made it: where, and over the view as it showed then.
struct Click {
  int32_t x, y;
  int view_x, view_y;
};
constexpr int kClicks = 8;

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
// Since when the walk toward the pointer waits at the view's edge.
bool at_edge = false;
uint32_t edge_since = 0;
// Clicks taken from the desktop but not acted on yet: one acts per frame,
// as Enter does.
Click clicks[kClicks];
int pending = 0;
bool placed = false;
int placed_column = 0, placed_row = 0;

void highlight(int entry) {
  for (int guard = 0; orderposition != entry && guard < 4; ++guard)
    Menu_Step(orderposition < entry ? VK_DOWN : VK_UP);
}

void click(const Click& c) {
  walking_on = false;
  at_edge = false;
  if (!curserflag) {
    const int entry = Menu_Entry_At_Point(c.x, c.y);
    if (entry < 0) return;
    highlight(entry);
    plat::note_key_press(VK_RETURN);
    return;
  }
  int column = 0, row = 0;
  if (!Tile_At_Point(c.x, c.y, c.view_x, c.view_y, &column, &row)) return;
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
  if (!Tile_At_Point(x, y, world_x, world_y, &column, &row)) return;
  const bool waited = at_edge && now - edge_since >= kEdgeWait;
  const WalkResult walk =
      Walk_Cursor(column, row, waited && scroll_x.due(now), waited && scroll_y.due(now));
  if (walk.scrolled_x) scroll_x.mark(now);
  if (walk.scrolled_y) scroll_y.mark(now);
  // The wait starts when the walk first stops at the edge, and ends when it
  // gets where it goes without scrolling.
  if (walk.held && !at_edge) {
    at_edge = true;
    edge_since = now;
  } else if (walk.arrived && !walk.scrolled_x && !walk.scrolled_y) {
    at_edge = false;
  }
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
  // Every click made since the last frame was made over the view as it
  // shows now; it keeps that view while it waits its turn.
  int32_t x = 0, y = 0;
  while (pending < kClicks && plat::take_click(&x, &y))
    clicks[pending++] = {x, y, world_x, world_y};
  if (pending) {
    const Click c = clicks[0];
    for (int i = 1; i < pending; ++i) clicks[i - 1] = clicks[i];
    --pending;
    if (!claimed(aids, c.x, c.y, true)) click(c);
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
  at_edge = false;
  pending = 0;
  placed = false;
}
