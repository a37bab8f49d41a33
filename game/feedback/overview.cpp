/*
 * Draws the whole-map overview and its opening button. paint builds the static sheet: title, hint,
 * each terrain tile scaled down to kCell pixels, and the legend. Each Draw_Overview call then
 * draws over it the unit marks, the view's frame and the cursor, which change from frame to frame.
 * Overview_Tile_At and Map_Button_At use the same constants as the drawing, so a click maps back
 * to the tile or button that was drawn there.
 */
#include "game/feedback/overview.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "game/feedback/look.h"
#include "game/feedback/map_overlay.h"
#include "game/feedback/sheet.h"
#include "game/feedback/text_art.h"

namespace feedback {
namespace {

constexpr int kCell = 18;  // a tile's side on the overview
constexpr int kMapWidth = kMapColumns * kCell, kMapHeight = kMapRows * kCell;
constexpr int kLeft = 110, kTop = 6, kWidth = 580, kHeight = 442;
// Centres the map across the box, 36 pixels below its top.
constexpr int kMapX = (kWidth - kMapWidth) / 2, kMapY = 36;  // within the box
constexpr COLORREF kHero = look::rgb(80, 150, 255);
constexpr COLORREF kEnemy = look::rgb(225, 56, 44);
constexpr COLORREF kBoss = look::rgb(150, 40, 170);

// The Map button, in the turn panel under the turn line.
constexpr int kButtonLeft = 726, kButtonTop = 476, kButtonRight = 790, kButtonBottom = 496;

look::Painting picture;

bool paint(const GameView& game, BOB_TYP* bob) {
  // With no terrain art, or when the sheet cannot be made, it returns false and Draw_Overview
  // draws nothing.
  if (!game.terrain || !Make_Sheet(bob, kLeft, kTop, kWidth, kHeight, "Battlefield", kMapX, 5))
    return false;
  plat::Surface* s = bob->frames[0];
  Draw_Text_GDI("Click a place to go there.  M closes.", kMapX + 236, 16, look::kMuted, s);
  for (int row = 0; row < kMapRows; ++row)
    for (int col = 0; col < kMapColumns; ++col) {
      // Works on a copy of the terrain object, so setting its frame and position here leaves the
      // shared one as it was.
      BOB_TYP tile = *game.terrain;
      tile.curr_frame = View_Terrain(col, row).code;
      // A terrain code outside the art's frames falls back to frame 0.
      if (tile.curr_frame < 0 || tile.curr_frame >= tile.num_frames) tile.curr_frame = 0;
      tile.x = static_cast<float>(kMapX + col * kCell);
      tile.y = static_cast<float>(kMapY + row * kCell);
      Draw_Scaled_BOB16(&tile, kCell, kCell, s);
    }
  // The legend under the map.
  const int y = kMapY + kMapHeight + 2;
  const struct {
    COLORREF color;
    const char* name;
  } legend[] = {{kHero, "Heroes"}, {kEnemy, "Soldiers"}, {kBoss, "Morgen"}};
  int x = kMapX;
  for (const auto& l : legend) {
    look::fill(s, x, y + 2, x + 12, y + 14, look::kInk);
    look::fill(s, x + 1, y + 3, x + 11, y + 13, l.color);
    Draw_Text_GDI(l.name, x + 18, y, look::kWhite, s);
    x += 110;
  }
  Draw_Text_GDI("The gold frame is the view.", x + 10, y, look::kMuted, s);
  return true;
}

// Above half the bar is green, above a quarter yellow, else red; with max 20, 11 is green, 6
// yellow and 5 red.
COLORREF bar_color(int hit_points, int max) {
  if (hit_points * 2 > max) return look::kBarGreen;
  if (hit_points * 4 > max) return look::kBarYellow;
  return look::kBarRed;
}

void fill(int left, int top, int right, int bottom, COLORREF color) {
  Fill_On_Map(left, top, right, bottom, color);
}

void frame(int left, int top, int right, int bottom, int thick, COLORREF color) {
  fill(left, top, right, top + thick, color);
  fill(left, bottom - thick, right, bottom, color);
  fill(left, top, left + thick, bottom, color);
  fill(right - thick, top, right, bottom, color);
}

void mark_unit(int slot, const UnitView& u) {
  const int x = kLeft + kMapX + u.column * kCell, y = kTop + kMapY + u.row * kCell;
  // Slots 1 to 3 are heroes, slot 4 the boss and the rest soldiers; a hero that has acted is
  // blended toward ink.
  COLORREF side = slot <= 3 ? kHero : slot == 4 ? kBoss : kEnemy;
  if (slot <= 3 && u.unit.has_acted) side = look::mix(side, look::kInk, 110);
  fill(x + 2, y + 1, x + kCell - 2, y + kCell - 5, look::kInk);
  fill(x + 3, y + 2, x + kCell - 3, y + kCell - 6, side);
  if (slot == 4) frame(x + 2, y + 1, x + kCell - 2, y + kCell - 5, 1, look::kGold);
  // A max of at least 1 keeps the division below from dividing by zero, and hp is clamped to 0
  // through max.
  const int max = u.unit.max_hit_points > 0 ? u.unit.max_hit_points : 1;
  int hp = u.unit.hit_points > max ? max : u.unit.hit_points;
  if (hp < 0) hp = 0;
  fill(x + 1, y + kCell - 5, x + kCell - 1, y + kCell - 1, look::kInk);
  // The bar spans kCell - 4 = 14 pixels; 5 of 20 hit points give 14 * 5 / 20 = 3, and a fill of at
  // least one pixel always shows.
  const int full = (kCell - 4) * hp / max;
  fill(x + 2, y + kCell - 4, x + 2 + (full > 0 ? full : 1), y + kCell - 2, bar_color(hp, max));
}

look::Painting button[2];

// Each state, open or closed, has its own painting in button[open], with a gold edge and label
// when open.
bool paint_button(bool open, BOB_TYP* bob) {
  constexpr int w = kButtonRight - kButtonLeft, h = kButtonBottom - kButtonTop;
  if (!Create_BOB(bob, kButtonLeft, kButtonTop, w, h, 1, BOB_VISIBLE, DDSCAPS_SYSTEMMEMORY, 0, 16))
    return false;
  plat::Surface* s = bob->frames[0];
  look::fill(s, 0, 0, w, h, look::kEdgeDark);
  look::fill(s, 1, 1, w - 1, h - 1, open ? look::kGold : look::kEdgeLight);
  look::gradient(s, 2, 2, w - 2, h - 2, look::kBandTop, look::kBandBottom);
  const char* label = "Map (M)";
  Draw_Text_GDI(label, (w - Text_Width(label)) / 2, 3, open ? look::kGold : look::kWhite, s);
  return true;
}

}  // namespace

ScreenBox Overview_Box() { return {kLeft, kTop, kLeft + kWidth, kTop + kHeight}; }

void Draw_Overview(const GameView& game) {
  // Units, the view frame and the cursor are drawn over a copy of the sheet on every call.
  const BOB_TYP* art = look::painted(picture, [&game](BOB_TYP* bob) { return paint(game, bob); });
  if (!art) return;
  BOB_TYP shown = *art;
  Draw_BOB16(&shown, lpddsback);
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitView& u = game.units[slot];
    if (u.column >= 0 && u.column < kMapColumns && u.row >= 0 && u.row < kMapRows)
      mark_unit(slot, u);
  }
  // The view's frame and the map cursor.
  const int x = kLeft + kMapX, y = kTop + kMapY;
  // Converts the view's pixel offset from tile scale to overview cells, then clips the right and
  // bottom edges to the map.
  const int vl = x + game.view_x * kCell / kTileSize, vt = y + game.view_y * kCell / kTileSize;
  int vr = vl + kBattlefieldWidth * kCell / kTileSize,
      vb = vt + kBattlefieldHeight * kCell / kTileSize;
  if (vr > x + kMapWidth) vr = x + kMapWidth;
  if (vb > y + kMapHeight) vb = y + kMapHeight;
  // The 4-pixel ink frame lies outside, and the 2-pixel gold frame lies on top of its inner half.
  frame(vl - 2, vt - 2, vr + 2, vb + 2, 4, look::kInk);
  frame(vl - 1, vt - 1, vr + 1, vb + 1, 2, look::kGold);
  const int cx = x + game.cursor_column * kCell, cy = y + game.cursor_row * kCell;
  frame(cx, cy, cx + kCell, cy + kCell, 1, look::kWhite);
}

void Draw_Map_Button(bool open) {
  const BOB_TYP* art =
      look::painted(button[open], [open](BOB_TYP* bob) { return paint_button(open, bob); });
  if (!art) return;
  BOB_TYP shown = *art;
  Draw_BOB16(&shown, lpddsback);
}

bool Overview_Tile_At(int x, int y, int* column, int* row) {
  // Undoes the offsets used in mark_unit; the right and bottom edges are exclusive.
  const int mx = x - kLeft - kMapX, my = y - kTop - kMapY;
  if (mx < 0 || my < 0 || mx >= kMapWidth || my >= kMapHeight) return false;
  *column = mx / kCell;
  *row = my / kCell;
  return true;
}

bool Map_Button_At(int x, int y) {
  return x >= kButtonLeft && x < kButtonRight && y >= kButtonTop && y < kButtonBottom;
}

}  // namespace feedback
