/*
 * Draws the layer's marks onto the battlefield part of the back buffer: the units it has taken
 * over, hit-point bars, and pulsing corners on the tiles the aimed attacker can strike. Rectangles
 * go through Fill_On_Map, which cuts them at the battlefield's lower edge, and sprites are drawn
 * from a copy by draw_on_map. Draw_Units relies on the Ground record that Mark_Ground filled. It
 * lays bare the tiles of by_layer units not yet laid, draws those units at their pose, then draws
 * the map cursor on top whenever anything was drawn.
 */
#include "game/feedback/map_overlay.h"

#include "engine/bob.h"
#include "engine/ddraw.h"
#include "engine/lines.h"
#include "game/feedback/look.h"
#include "game/feedback/watch.h"

namespace feedback {
namespace {

// Draws a copy of the sprite record at a screen position, cut at the
// battlefield's lower edge; the game's own records are never moved.
void draw_on_map(const BOB_TYP& sprite, int frame, int x, int y) {
  // A sprite wholly outside the battlefield is skipped.
  if (x >= kBattlefieldWidth || y >= kBattlefieldHeight || x <= -sprite.width ||
      y <= -sprite.height)
    return;
  BOB_TYP shown = sprite;
  shown.x = static_cast<float>(x);
  shown.y = static_cast<float>(y);
  shown.curr_frame = frame;
  // Only the lower edge is cut. Example: y 400 on a 420-high battlefield draws 20 rows of the
  // sprite.
  if (y + shown.height > kBattlefieldHeight) shown.height = kBattlefieldHeight - y;
  Draw_BOB16(&shown, lpddsback);
}

COLORREF bar_color(int hit_points, int max) {
  // Example with max 20: 11 or more is green, 6 to 10 yellow, and 5 or less red.
  if (hit_points * 2 > max) return look::kBarGreen;
  if (hit_points * 4 > max) return look::kBarYellow;
  return look::kBarRed;
}

void corner_marks(int x, int y, COLORREF color) {
  constexpr int kIn = 7, kLong = 12, kThick = 3, kFar = kTileSize - kIn;
  for (int sx : {0, 1})
    for (int sy : {0, 1}) {
      // Each of the four corners gets a 12-by-3 bar and a 3-by-12 bar, 7 px in from the tile's
      // edges.
      const int cx = sx ? kFar - kLong : kIn, cy = sy ? kFar - kThick : kIn;
      Fill_On_Map(x + cx, y + cy, x + cx + kLong, y + cy + kThick, color);
      const int vx = sx ? kFar - kThick : kIn, vy = sy ? kFar - kLong : kIn;
      Fill_On_Map(x + vx, y + vy, x + vx + kThick, y + vy + kLong, color);
    }
}

}  // namespace

void Fill_On_Map(int left, int top, int right, int bottom, COLORREF color) {
  // Only the bottom is clipped here, and empty rectangles draw nothing.
  if (bottom > kBattlefieldHeight) bottom = kBattlefieldHeight;
  if (right <= left || bottom <= top) return;
  Draw_Rectangle(left, top, right, bottom, look::pixel(color), lpddsback);
}

void Draw_Units(const GameView& game, const UnitPose poses[kUnitSlots], Ground* ground) {
  // Laying the whole view or tinting already covers the cursor, so it must be drawn again in those
  // cases.
  bool drew = ground->whole || ground->tinted;
  // First every tile whose unit the layer draws itself is laid bare...
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitView& unit = game.units[slot];
    if (ground->whole || !poses[slot].by_layer || !On_Map(unit)) continue;
    if (!Tile_In_View(game, unit.column, unit.row) || ground->laid[unit.row][unit.column]) continue;
    View_Lay_Tile(unit.column, unit.row, game.view_x, game.view_y);
    ground->laid[unit.row][unit.column] = true;
    drew = true;
  }
  // ...then those units are drawn where and as the layer shows them.
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitPose& pose = poses[slot];
    if (!pose.by_layer || !pose.shown) continue;
    const BOB_TYP* sprite = game.units[slot].sprite;
    if (!sprite) continue;
    draw_on_map(*Shaded(sprite, pose.shade), sprite->curr_frame, pose.map_x - game.view_x,
                pose.map_y - game.view_y);
    drew = true;
  }
  // The map cursor stays over everything on its tile.
  if (drew && game.cursor) draw_on_map(*game.cursor, 0, game.cursor_x, game.cursor_y);
}

void Draw_Hit_Point_Bars(const GameView& game, const UnitPose poses[kUnitSlots]) {
  constexpr int kLeft = 12, kTop = 56, kWidth = 40, kHeight = 6;
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const UnitPose& pose = poses[slot];
    // No bar is drawn for a hidden unit, a unit shaded kShadeFade1 or darker, or a unit without a
    // maximum.
    if (!pose.shown || pose.shade >= kShadeFade1 || pose.max_hit_points <= 0) continue;
    const int x = pose.map_x - game.view_x + kLeft, y = pose.map_y - game.view_y + kTop;
    if (x >= kBattlefieldWidth || x + kWidth <= 0 || y >= kBattlefieldHeight || y + kHeight <= 0)
      continue;
    Fill_On_Map(x, y, x + kWidth, y + kHeight, look::kInk);
    Fill_On_Map(x + 1, y + 1, x + kWidth - 1, y + kHeight - 1, look::kBarEmpty);
    int hp = pose.hit_points;
    if (hp > pose.max_hit_points) hp = pose.max_hit_points;
    if (hp <= 0) continue;
    // Example: a 38 px inner width at 7 of 20 HP fills 13 px in yellow. Any positive HP shows at
    // least 1 px.
    const int full = (kWidth - 2) * hp / pose.max_hit_points;
    const COLORREF color = bar_color(hp, pose.max_hit_points);
    Fill_On_Map(x + 1, y + 1, x + 1 + (full > 0 ? full : 1), y + kHeight - 1, color);
    // A lighter top row gives the bar some body.
    Fill_On_Map(x + 1, y + 1, x + 1 + (full > 0 ? full : 1), y + 2,
                look::mix(color, look::kWhite, 90));
  }
}

void Draw_Target_Marks(const GameView& game, uint32_t now) {
  if (!game.aiming) return;
  static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  // A slow pulse draws the eye without flicker.
  const int phase = static_cast<int>(now % 800);
  // The glow rises from 0 to 400 and falls back over each 800 ms, which mixes up to 120/256 of
  // white into the corners.
  const int glow = phase < 400 ? phase : 800 - phase;
  for (const auto& step : kSteps) {
    const int column = game.attacker_column + step[0], row = game.attacker_row + step[1];
    const int slot = Slot_Seen_At(game, column, row);
    if (!slot || !Tile_In_View(game, column, row)) continue;
    // Slots 1 to 3 take the warning colour, as the forecast's hero warning does.
    const COLORREF base = slot <= 3 ? look::kWarning : look::kDamage;
    corner_marks(column * kTileSize - game.view_x, row * kTileSize - game.view_y,
                 look::mix(base, look::kWhite, glow * 120 / 400));
  }
}

}  // namespace feedback
