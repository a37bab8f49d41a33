// Walking the map cursor to a tile with the arrow keys' own steps.
#pragma once

struct WalkResult {
  bool arrived;
  bool scrolled_x, scrolled_y;  // a step scrolled the view along that axis
  bool held;                    // a step would have scrolled but was not let
};

// Steps the map cursor toward the tile, columns first, each step an arrow
// key's (Cursor_Step), so it keeps to the keys' limits. A step that scrolls
// the view is taken at most once per axis and only where allowed; a step
// not allowed is undone and the walk stops on that axis. The walk also
// stops where a step changes nothing.
WalkResult Walk_Cursor(int column, int row, bool may_scroll_x, bool may_scroll_y);
