// Walking the map cursor to a tile with the arrow keys' own steps.
#pragma once

// The map cursor and the view under it: all that a step of the cursor changes.
struct CursorPlace {
  int world_x, world_y;    // the view's scroll
  int curser_x, curser_y;  // the cursor on screen
  int column, row;         // its tile
  bool operator==(const CursorPlace& o) const {
    return world_x == o.world_x && world_y == o.world_y && curser_x == o.curser_x &&
           curser_y == o.curser_y && column == o.column && row == o.row;
  }
  bool operator!=(const CursorPlace& o) const { return !(*this == o); }
};

CursorPlace Cursor_Place();

struct WalkResult {
  bool arrived;
  bool scrolled_x, scrolled_y;  // a step scrolled the view along that axis
  bool held;                    // a step would have scrolled but was not let
};

// As many scrolls as a walk across the whole map could take.
constexpr int kAnyScrolls = 64;

// Steps the map cursor toward the tile, columns first, each step an arrow
// key's (Cursor_Step), so it keeps to the keys' limits. Along each axis at
// most `scrolls` steps may scroll the view; the first step past that is
// undone and the walk stops on that axis. The walk also stops where a step
// changes nothing.
WalkResult Walk_Cursor(int column, int row, int scrolls_x, int scrolls_y);

// Walks the map cursor to the tile with the arrow keys' own steps so that
// the view, when it must scroll, ends with the tile near its middle, as far
// as the keys' limits allow; only in the modes where the arrows move the
// cursor.
void Walk_Into_View(int column, int row);
