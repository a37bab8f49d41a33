#include "game/feedback/map_overlay.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/lines.h"
#include "game/battlefield.h"
#include "game/feedback/look.h"
#include "game/frame.h"
#include "game/movement.h"
#include "game/sprites.h"

namespace feedback {
namespace {

// Draws a copy of the sprite record at a screen position, cut at the
// battlefield's lower edge; the game's own records are never moved.
void draw_on_map(const BOB_TYP& sprite, int frame, int x, int y) {
  if (x >= look::kScreenWidth || y >= look::kMapBottom || x <= -sprite.width || y <= -sprite.height)
    return;
  BOB_TYP shown = sprite;
  shown.x = static_cast<float>(x);
  shown.y = static_cast<float>(y);
  shown.curr_frame = frame;
  if (y + shown.height > look::kMapBottom) shown.height = look::kMapBottom - y;
  Draw_BOB16(&shown, lpddsback);
}

// The tile as the frame lays it before its units: terrain, then the
// movement highlight when the tile is in the range list.
void lay_tile(int column, int row) {
  const int x = column * kTileSize - world_x, y = row * kTileSize - world_y;
  draw_on_map(textures, Terrain_At(column, row), x, y);
  for (int i = 0; i < move_index; ++i)
    if (move_x[i] == column && move_y[i] == row) draw_on_map(curser, 1, x, y);
}

COLORREF bar_color(int hit_points, int max) {
  if (hit_points * 2 > max) return look::kBarGreen;
  if (hit_points * 4 > max) return look::kBarYellow;
  return look::kBarRed;
}

void corner_marks(int x, int y, COLORREF color) {
  constexpr int kIn = 7, kLong = 12, kThick = 3, kFar = kTileSize - kIn;
  for (int sx : {0, 1})
    for (int sy : {0, 1}) {
      const int cx = sx ? kFar - kLong : kIn, cy = sy ? kFar - kThick : kIn;
      Fill_On_Map(x + cx, y + cy, x + cx + kLong, y + cy + kThick, color);
      const int vx = sx ? kFar - kThick : kIn, vy = sy ? kFar - kLong : kIn;
      Fill_On_Map(x + vx, y + vy, x + vx + kThick, y + vy + kLong, color);
    }
}

}  // namespace

void Fill_On_Map(int left, int top, int right, int bottom, COLORREF color) {
  if (bottom > look::kMapBottom) bottom = look::kMapBottom;
  if (right <= left || bottom <= top) return;
  Draw_Rectangle(left, top, right, bottom, look::pixel(color), lpddsback);
}

void Draw_Units(const UnitPose poses[kUnitSlots]) {
  bool drew = false;
  // First every tile whose unit the layer draws itself is laid bare...
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    if (!poses[slot].by_layer || unit_x[slot] == -1) continue;
    if (!Tile_In_View(unit_x[slot], unit_y[slot])) continue;
    lay_tile(unit_x[slot], unit_y[slot]);
    drew = true;
  }
  // ...then those units are drawn where and as the layer shows them.
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitPose& pose = poses[slot];
    if (!pose.by_layer || !pose.shown) continue;
    BOB_TYP* sprite = Unit_Sprite(slot);
    if (!sprite) continue;
    draw_on_map(*Shaded(sprite, pose.shade), sprite->curr_frame, pose.map_x - world_x,
                pose.map_y - world_y);
    drew = true;
  }
  // The map cursor stays over everything on its tile.
  if (drew) draw_on_map(curser, 0, curser_x, curser_y);
}

void Draw_Hit_Point_Bars(const UnitPose poses[kUnitSlots]) {
  constexpr int kLeft = 12, kTop = 56, kWidth = 40, kHeight = 6;
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitPose& pose = poses[slot];
    if (!pose.shown || pose.shade >= kShadeFade1 || pose.max_hit_points <= 0) continue;
    const int x = pose.map_x - world_x + kLeft, y = pose.map_y - world_y + kTop;
    if (x >= look::kScreenWidth || x + kWidth <= 0 || y >= look::kMapBottom || y + kHeight <= 0)
      continue;
    Fill_On_Map(x, y, x + kWidth, y + kHeight, look::kInk);
    Fill_On_Map(x + 1, y + 1, x + kWidth - 1, y + kHeight - 1, look::kBarEmpty);
    int hp = pose.hit_points;
    if (hp > pose.max_hit_points) hp = pose.max_hit_points;
    if (hp <= 0) continue;
    const int full = (kWidth - 2) * hp / pose.max_hit_points;
    const COLORREF color = bar_color(hp, pose.max_hit_points);
    Fill_On_Map(x + 1, y + 1, x + 1 + (full > 0 ? full : 1), y + kHeight - 1, color);
    // A lighter top row gives the bar some body.
    Fill_On_Map(x + 1, y + 1, x + 1 + (full > 0 ? full : 1), y + 2,
                look::mix(color, look::kWhite, 90));
  }
}

void Draw_Target_Marks(uint32_t now) {
  if (!attackflag) return;
  static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // A slow pulse draws the eye without flicker.
  const int phase = static_cast<int>(now % 800);
  const int glow = phase < 400 ? phase : 800 - phase;
  for (const auto& step : kSteps) {
    const int column = temp_cx + step[0], row = temp_cy + step[1];
    const int slot = Slot_At(column, row);
    if (!slot || !Tile_In_View(column, row)) continue;
    const COLORREF base = slot <= 3 ? look::kWarning : look::kDamage;
    corner_marks(column * kTileSize - world_x, row * kTileSize - world_y,
                 look::mix(base, look::kWhite, glow * 120 / 400));
  }
}

}  // namespace feedback
