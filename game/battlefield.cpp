#include "game/battlefield.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "game/battle_state.h"
#include "game/movement.h"
#include "game/sprites.h"
#include "game/units.h"

BOB_TYP* object_ptr = nullptr;

BOB_TYP* Unit_Sprite(int slot) {
  static BOB_TYP* const heroes[3][3] = {
      {&zuroru, &zuroru_ranger, &zuroru_horsemen},
      {&sabra, &sabra_ranger, &sabra_horsemen},
      {&baldur, &baldur_ranger, &baldur_horsemen},
  };
  if (slot == 4) return &enemyboss;
  if (slot >= 5 && slot < kUnitSlots) return &enemyminion;
  if (slot < 1 || slot > 3) return nullptr;
  int unit_class = Unit_In_Slot(slot)->unit_class;
  // Only classes 1 to 3 have pictures; anything else shows the plain one.
  if (unit_class < 1 || unit_class > 3) unit_class = 1;
  return heroes[slot - 1][unit_class - 1];
}

namespace {

void place(BOB_TYP* bob, int x, int y) {
  bob->x = static_cast<float>(x);
  bob->y = static_cast<float>(y);
}

// The ground of a tile as the battlefield lays it under the tile's unit: the
// terrain, then the movement highlight once for each range-list entry on the
// tile. `draw(sprite, frame)` puts a frame of a sprite on the tile.
template <class Draw>
void lay_ground(int col, int row, Draw draw) {
  draw(&textures, world[row][col] - '0');
  for (int i = 0; i < move_index; ++i)
    if (move_x[i] == col && move_y[i] == row) draw(&curser, 1);
}

void draw_tile(int col, int row, int x, int y) {
  lay_ground(col, row, [x, y](BOB_TYP* sprite, int frame) {
    // The cursor keeps its place and frame: it is drawn once more, last.
    const float old_x = sprite->x, old_y = sprite->y;
    place(sprite, x, y);
    sprite->curr_frame = frame;
    Draw_BOB16(sprite, lpddsback);
    if (sprite == &curser) {
      curser.curr_frame = 0;
      curser.x = old_x;
      curser.y = old_y;
    }
  });

  for (int slot = 1; slot < kUnitSlots; ++slot) {
    if (unit_x[slot] != col || unit_y[slot] != row) continue;
    object_ptr = Unit_Sprite(slot);
    place(object_ptr, x, y);
    Draw_BOB16(object_ptr, lpddsback);
    Animate_BOB(object_ptr);
  }
}

}  // namespace

void Lay_Tile_Ground(int column, int row, int view_x, int view_y) {
  if (column < 0 || column >= kMapColumns || row < 0 || row >= kMapRows) return;
  const int x = column * kTileSize - view_x, y = row * kTileSize - view_y;
  if (x >= kBattlefieldWidth || y >= kBattlefieldHeight || x <= -kTileSize || y <= -kTileSize)
    return;
  lay_ground(column, row, [x, y](const BOB_TYP* sprite, int frame) {
    BOB_TYP shown = *sprite;
    place(&shown, x, y);
    shown.curr_frame = frame;
    if (y + shown.height > kBattlefieldHeight) shown.height = kBattlefieldHeight - y;
    Draw_BOB16(&shown, lpddsback);
  });
}

void Lay_Battlefield_Ground(int view_x, int view_y) {
  const plat::Rect field{0, 0, kBattlefieldWidth, kBattlefieldHeight};
  DDraw_Fill_Surface(lpddsback, 0, &field);
  const int first_col = view_x / kTileSize, first_row = view_y / kTileSize;
  for (int row = first_row; row <= first_row + kBattlefieldHeight / kTileSize; ++row)
    for (int col = first_col; col <= first_col + kBattlefieldWidth / kTileSize; ++col)
      Lay_Tile_Ground(col, row, view_x, view_y);
}

void Draw_Battlefield() {
  const int col0 = world_x / kTileSize, row0 = world_y / kTileSize;
  const int ox = -(world_x % kTileSize), oy = -(world_y % kTileSize);
  const int last_col = col0 + 12 + (ox != 0), last_row = row0 + 6 + (oy != 0);
  for (int row = row0; row <= last_row; ++row) {
    // Past the map's last row or column there is nothing to show: the
    // cleared back buffer stays black there.
    if (row < 0 || row >= kMapRows) continue;
    for (int col = col0; col <= last_col; ++col) {
      if (col < 0 || col >= kMapColumns) continue;
      draw_tile(col, row, ox + (col - col0) * kTileSize, oy + (row - row0) * kTileSize);
    }
  }
  curser.curr_frame = 0;
  place(&curser, curser_x, curser_y);
  Draw_BOB16(&curser, lpddsback);
}
