/*
 * Works out which tiles are marked as in a mover's reach, in enemy danger, or both, and paints
 * them over the frame: a tint, edges where a marked area ends, and the way from the mover to the
 * cursor. Danger comes from View_Danger through a cache that is rebuilt only when a unit's tile,
 * hit points or movement change. Mark_Ground runs before the units are drawn: it lays bare each
 * marked tile that holds a unit so the tint sits under it, and flags that unit by_layer for
 * Draw_Units. Draw_Move_Way follows the reach map's from links back from the cursor.
 */
#include "game/feedback/ground.h"

#include <cstring>

#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/map_overlay.h"
#include "game/feedback/tint.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

constexpr COLORREF kReachTint = look::rgb(60, 140, 255);
constexpr COLORREF kReachEdge = look::rgb(170, 230, 255);
constexpr COLORREF kDangerTint = look::rgb(240, 40, 30);
constexpr COLORREF kDangerEdge = look::rgb(255, 110, 80);
constexpr COLORREF kWay = look::kGold;

// The danger asked of the game's rules again only when a unit has moved,
// fallen or changed.
struct DangerCache {
  bool valid = false;
  UnitView units[kUnitSlots];
  bool danger[kMapRows][kMapColumns];
};
DangerCache cache;

// Slot 0 is skipped, as in every unit loop here. Only tile, hit points and movement are compared,
// so any other change keeps the cached danger.
bool same_units(const GameView& game) {
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitView &a = game.units[slot], &b = cache.units[slot];
    if (a.column != b.column || a.row != b.row || a.unit.hit_points != b.unit.hit_points ||
        a.unit.movement != b.unit.movement)
      return false;
  }
  return true;
}

// Returns the cache's own rows, which are overwritten at the next rebuild.
const bool (*danger_of(const GameView& game))[kMapColumns] {
  if (!cache.valid || !same_units(game)) {
    View_Danger(game, cache.danger);
    // The snapshot copies every slot, so the next comparison checks against exactly these units.
    std::memcpy(cache.units, game.units, sizeof cache.units);
    cache.valid = true;
  }
  return cache.danger;
}

// With no mover slot in range, or a mover off the map, neither the reach nor the way is drawn.
bool moving(const GameView& game) {
  return game.choosing_move && game.mover >= 1 && game.mover < kUnitSlots &&
         On_Map(game.units[game.mover]);
}

// The screen rectangle of a tile, cut to the battlefield; false when none
// of it shows.
bool on_screen(const GameView& game, int column, int row, int* l, int* t, int* r, int* b) {
  *l = column * kTileSize - game.view_x;
  *t = row * kTileSize - game.view_y;
  *r = *l + kTileSize;
  *b = *t + kTileSize;
  // Example: with view_x 30, column 0 gives l = -30, which is cut to 0, and r = kTileSize - 30.
  if (*l < 0) *l = 0;
  if (*t < 0) *t = 0;
  if (*r > kBattlefieldWidth) *r = kBattlefieldWidth;
  if (*b > kBattlefieldHeight) *b = kBattlefieldHeight;
  return *l < *r && *t < *b;
}

void tint(const GameView& game, const int marks[kMapRows][kMapColumns]) {
  int pitch = 0;
  UCHAR* back = DDraw_Lock_Surface(lpddsback, &pitch);
  if (!back) return;
  // The back buffer is addressed as 16-bit pixels: pitch bytes per row and two bytes per pixel.
  const TintMasks masks = Tint_Masks(dd_pixel_format != 15);
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col) {
      int l, t, r, b;
      if (!marks[row][col] || !on_screen(game, col, row, &l, &t, &r, &b)) continue;
      // A tile that is both in reach and in danger takes the reach tint.
      const COLORREF color = marks[row][col] & kMarkReach ? kReachTint : kDangerTint;
      Tint16(back + t * pitch + l * 2, pitch, r - l, b - t, look::pixel(color), masks);
    }
  DDraw_Unlock_Surface(lpddsback);
}

// A line along each side of a marked tile that borders an unmarked one, and
// `inner` pixels wide inside every other side.
void edges(const GameView& game, const int marks[kMapRows][kMapColumns], int mark, COLORREF color,
           int inner) {
  constexpr int kThick = 3;
  auto has = [&](int c, int r) {
    return c >= 0 && c < kMapColumns && r >= 0 && r < kMapRows && (marks[r][c] & mark);
  };
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col) {
      if (!has(col, row) || !Tile_In_View(game, col, row)) continue;
      const int x = col * kTileSize - game.view_x, y = row * kTileSize - game.view_y;
      // Example: a reach tile whose neighbours are marked on every side but the left gets 3 px on
      // the left and 1 px on the other sides. For danger, inner 0 draws nothing inside the area.
      auto side = [&](bool border) { return border ? kThick : inner; };
      const int left = side(!has(col - 1, row)), right = side(!has(col + 1, row));
      const int top = side(!has(col, row - 1)), bottom = side(!has(col, row + 1));
      Fill_On_Map(x, y, x + left, y + kTileSize, color);
      Fill_On_Map(x + kTileSize - right, y, x + kTileSize, y + kTileSize, color);
      Fill_On_Map(x, y, x + kTileSize, y + top, color);
      Fill_On_Map(x, y + kTileSize - bottom, x + kTileSize, y + kTileSize, color);
    }
}

void segment(const GameView& game, int c0, int r0, int c1, int r1) {
  const int half = kTileSize / 2;
  const int x0 = c0 * kTileSize - game.view_x + half, y0 = r0 * kTileSize - game.view_y + half;
  const int x1 = c1 * kTileSize - game.view_x + half, y1 = r1 * kTileSize - game.view_y + half;
  // A box spanning both tile centres, in ink 4 px out and gold 2 px out, forms a straight bar when
  // the two tiles share a row or column.
  const int l = x0 < x1 ? x0 : x1, r = x0 < x1 ? x1 : x0;
  const int t = y0 < y1 ? y0 : y1, b = y0 < y1 ? y1 : y0;
  Fill_On_Map(l - 4, t - 4, r + 4, b + 4, look::kInk);
  Fill_On_Map(l - 2, t - 2, r + 2, b + 2, kWay);
}

void cross(const GameView& game, int column, int row) {
  const int x = column * kTileSize - game.view_x, y = row * kTileSize - game.view_y;
  // Each diagonal is a run of small squares every 2 px, from 14 px in to 14 px short of the far
  // side. The wider ink pass goes first, so the red pass inside it keeps a dark outline.
  for (int i = 14; i < kTileSize - 14; i += 2) {
    Fill_On_Map(x + i - 2, y + i - 2, x + i + 3, y + i + 3, look::kInk);
    Fill_On_Map(x + kTileSize - i - 3, y + i - 2, x + kTileSize - i + 2, y + i + 3, look::kInk);
  }
  for (int i = 14; i < kTileSize - 14; i += 2) {
    Fill_On_Map(x + i - 1, y + i - 1, x + i + 2, y + i + 2, look::kDamage);
    Fill_On_Map(x + kTileSize - i - 2, y + i - 1, x + kTileSize - i + 1, y + i + 2, look::kDamage);
  }
}

}  // namespace

void Ground_Marks(const GameView& game, bool danger_shown, int marks[kMapRows][kMapColumns]) {
  // Every tile starts unmarked, so a stale mark never survives from the caller's array.
  std::memset(marks, 0, sizeof(int) * kMapRows * kMapColumns);
  if (danger_shown) {
    const bool(*danger)[kMapColumns] = danger_of(game);
    for (int row = 0; row < kMapRows; ++row)
      for (int col = 0; col < kMapColumns; ++col)
        if (danger[row][col]) marks[row][col] |= kMarkDanger;
  }
  if (!moving(game)) return;
  MoveMap reach;
  View_Reach(game, game.mover, &reach);
  const UnitView& mover = game.units[game.mover];
  reach.left[mover.row][mover.column] = 0;  // staying is a move too
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col)
      if (reach.left[row][col] >= 0) marks[row][col] |= kMarkReach;
}

void Mark_Ground(const GameView& game, bool danger_shown, UnitPose poses[kUnitSlots],
                 Ground* ground) {
  int marks[kMapRows][kMapColumns];
  Ground_Marks(game, danger_shown, marks);
  bool any = false;
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col) {
      if (!marks[row][col] || !Tile_In_View(game, col, row)) continue;
      any = true;
      // A unit the frame drew here is drawn again over the tinted ground.
      const int slot = Slot_Seen_At(game, col, row);
      // A tile is laid only when the whole view was not laid anew and the tile was not laid
      // earlier this frame. The laid flags let Draw_Units skip tiles already laid.
      if (!slot || ground->whole || ground->laid[row][col]) continue;
      View_Lay_Tile(col, row, game.view_x, game.view_y);
      ground->laid[row][col] = true;
      poses[slot].by_layer = true;
    }
  // With no marked tile in view, the surface is never locked and tinted stays false.
  if (!any) return;
  tint(game, marks);
  edges(game, marks, kMarkDanger, kDangerEdge, 0);
  // Each tile in reach framed too, so the range reads even on water.
  edges(game, marks, kMarkReach, kReachEdge, 1);
  // This tells Draw_Units to draw the map cursor again over the marks.
  ground->tinted = true;
}

void Draw_Move_Way(const GameView& game) {
  if (!moving(game)) return;
  MoveMap reach;
  View_Reach(game, game.mover, &reach);
  const UnitView& mover = game.units[game.mover];
  int col = game.cursor_column, row = game.cursor_row;
  if (col < 0 || col >= kMapColumns || row < 0 || row >= kMapRows) return;
  if (col == mover.column && row == mover.row) return;
  if (reach.left[row][col] < 0) {
    cross(game, col, row);
    return;
  }
  // The walk goes back from the cursor along from links, drawing one segment per step. It ends at
  // the mover, at a negative link, or after 64 steps.
  for (int guard = 0; (col != mover.column || row != mover.row) && guard < 64; ++guard) {
    const int from_col = reach.from_column[row][col], from_row = reach.from_row[row][col];
    if (from_col < 0) return;
    segment(game, from_col, from_row, col, row);
    col = from_col, row = from_row;
  }
}

}  // namespace feedback
