// What the battle keeps between frames beside the units: the map cursor and
// the view's scroll, the order menu and the order under way, and the outcome.
// The frame's steps share it.
#pragma once

extern bool curserflag;    // the arrows move the map cursor, not the menu
extern int orderposition;  // highlighted menu entry, -1 with the menu closed
extern bool canmoveflag;   // a Move order waits for its destination
extern bool attackflag;    // an Attack order waits for its target
extern bool victoryflag;
extern bool defeatflag;
extern int unit_temp;                     // the slot that got the Attack order
extern int temp_cx, temp_cy;              // and the tile it stands on
extern int world_x, world_y;              // the view's scroll, in map pixels
extern int curser_x, curser_y;            // the map cursor's top-left corner on screen
extern int curserindex_x, curserindex_y;  // the map cursor's tile

// Puts every global of the frame logic back to its start value (tests).
void Reset_Game_State();
