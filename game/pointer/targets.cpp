#include "game/pointer/targets.h"

#include "game/battle_state.h"
#include "game/battlefield.h"
#include "game/panels.h"
#include "game/units.h"

namespace {

// Around the menu's labels (12-pixel text), wide enough to hit without
// aiming at the letters: from just left of them to past the longest, and
// from just above each label to the next one's band.
constexpr int kMenuLeft = kOrderMenuX - 5, kMenuRight = kOrderMenuX + 63;
constexpr int kAbove = 5, kBand = 25;

}  // namespace

bool Tile_At_Point(int x, int y, int view_x, int view_y, int* column, int* row) {
  if (x < 0 || y < 0 || x >= kBattlefieldWidth || y >= kBattlefieldHeight) return false;
  const int c = (x + view_x) / kTileSize, r = (y + view_y) / kTileSize;
  if (c >= kMapColumns || r >= kMapRows) return false;
  *column = c;
  *row = r;
  return true;
}

int Menu_Entry_At_Point(int x, int y) {
  if (x < kMenuLeft || x >= kMenuRight) return -1;
  for (int i = 0; i < 4; ++i)
    if (y >= kOrderMenuY[i] - kAbove && y < kOrderMenuY[i] - kAbove + kBand) return i;
  return -1;
}
