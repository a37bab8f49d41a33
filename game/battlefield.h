// The battlefield view: terrain, movement highlight, units and map cursor,
// drawn from the scroll offset into the back buffer.
#pragma once

struct BOB_TYP;

// The part of the screen the battlefield is drawn in, from the top-left
// corner: the whole width, and the rows above the panels.
constexpr int kBattlefieldWidth = 800;
constexpr int kBattlefieldHeight = 448;

// The sprite of the unit being drawn.
extern BOB_TYP* object_ptr;

void Draw_Battlefield();

// The sprite that shows the unit of a slot (1 to 9); null for other slots.
BOB_TYP* Unit_Sprite(int slot);
