#include "game/pointer/targets.h"

#include "game/frame.h"
#include "game/units.h"

namespace {

constexpr int kBattlefieldBottom = 448;  // the panels start here
constexpr int kScreenWidth = 800;

// Around the menu's labels (x 375, 12-pixel text), wide enough to hit
// without aiming at the letters.
constexpr int kMenuLeft = 370, kMenuRight = 438;
constexpr struct {
  int top, bottom;  // bottom exclusive
} kEntries[] = {{455, 480}, {480, 505}, {505, 530}, {555, 580}};

}  // namespace

bool Tile_At_Point(int x, int y, int* column, int* row) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kBattlefieldBottom) return false;
  const int c = (x + world_x) / TILE_SIZE, r = (y + world_y) / TILE_SIZE;
  if (c >= MAP_COLUMNS || r >= MAP_ROWS) return false;
  *column = c;
  *row = r;
  return true;
}

int Menu_Entry_At_Point(int x, int y) {
  if (x < kMenuLeft || x >= kMenuRight) return -1;
  for (int i = 0; i < 4; ++i)
    if (y >= kEntries[i].top && y < kEntries[i].bottom) return i;
  return -1;
}
