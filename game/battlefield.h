// The battlefield view: terrain, movement highlight, units and map cursor,
// drawn from the scroll offset into the back buffer.
#pragma once
#include "game/game_types.h"

struct BOB_TYP;

// The sprite of the unit being drawn.
extern BOB_TYP* object_ptr;

void Draw_Battlefield();

// The sprite that shows the unit of a slot (1 to 9); null for other slots.
BOB_TYP* Unit_Sprite(int slot);

// Lays a tile's ground as Draw_Battlefield does under its unit (the terrain,
// then the movement highlight when the tile is in range) with the view at
// the scroll given, cut at the battlefield's lower edge. It draws copies of
// the sprites, so the game's own records stay as the frame left them. A tile
// off the map or out of that view draws nothing.
void Lay_Tile_Ground(int column, int row, int view_x, int view_y);
// Lays the ground of every tile of the view at the scroll given, as
// Draw_Battlefield does, without units or the map cursor; where the view
// reaches past the map it is black.
void Lay_Battlefield_Ground(int view_x, int view_y);
