// What lies under a point of the picture: a battlefield tile or an entry of
// the order menu.
#pragma once

// The map tile under the point, with the view at the scroll given; false
// below the battlefield or off the map.
bool Tile_At_Point(int x, int y, int view_x, int view_y, int* column, int* row);

// The order-menu entry whose label is under the point: 0 Move, 1 Attack,
// 2 Defend, 3 Quit; -1 for none.
int Menu_Entry_At_Point(int x, int y);
