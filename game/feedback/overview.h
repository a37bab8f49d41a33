// The whole battlefield at a glance (M, or the Map button under the turn):
// its terrain, every unit marked by side with a bar of its hit points, the
// frame of the view and the map cursor. A click on a place of it asks for
// the view to go there; a click elsewhere closes it.
#pragma once
#include "game/view.h"

namespace feedback {

void Draw_Overview(const GameView& game);
// The button that opens and closes it, under the turn line.
void Draw_Map_Button(bool open);

// The map tile under a point of the picture while the overview shows;
// false off its map.
bool Overview_Tile_At(int x, int y, int* column, int* row);
bool Map_Button_At(int x, int y);

// The overview's box on the screen (right and bottom exclusive).
struct ScreenBox {
  int left, top, right, bottom;
};
ScreenBox Overview_Box();

}  // namespace feedback
