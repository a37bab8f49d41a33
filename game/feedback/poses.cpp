/*
 * Builds each frame's pose for unit slots 1 to 9 in three layers, each free to overwrite the last:
 * the game's own tiles and hit points, then the playback's staging, then the running fades and
 * flashes. Any unit left with a shade is then handed to the layer to draw. Slot 0 is never
 * touched.
 */
#include "game/feedback/poses.h"

#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/look.h"
#include "game/feedback/playback.h"

namespace feedback {
namespace {

constexpr int kBlink = 90;  // ms between the flash's on and off

void pose_as_the_game_stands(const GameView& game, UnitPose poses[kUnitSlots]) {
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const game_unit& u = game.units[slot].unit;
    UnitPose& pose = poses[slot];
    pose = UnitPose{};
    // Column -1 marks a unit off the map; its pixel position is then meaningless.
    pose.shown = game.units[slot].column != -1;
    pose.map_x = game.units[slot].column * kTileSize;
    pose.map_y = game.units[slot].row * kTileSize;
    pose.hit_points = u.hit_points;
    pose.max_hit_points = u.max_hit_points;
    // Only slots 1 to 3, the heroes, darken once they have acted.
    if (slot <= 3 && u.has_acted) pose.shade = kShadeDark;
  }
}

void pose_effects(uint32_t now, UnitPose poses[kUnitSlots]) {
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != kEffectFade || !Effect_Running(e, now)) continue;
    UnitPose& pose = poses[e.slot];
    pose.shown = pose.by_layer = true;
    pose.map_x = e.map_x;
    pose.map_y = e.map_y;
    // The fade keeps the plain sprite for kFadeHold, then splits what remains into kFadeSteps + 1
    // equal parts: with 400 ms left after the hold, age 150 gives 150 * 4 / 400 = 1, kShadeFade1.
    const int age = Effect_Age(e, now) - kFadeHold;
    if (age >= 0) {
      const int step = age * (kFadeSteps + 1) / (kFadeLength - kFadeHold);
      pose.shade = step < 1 ? kShadeNone : static_cast<Shade>(kShadeFade1 + (step - 1));
    }
  }
  // Flashes run after every fade, so a fading unit is never whitened; a flash only replaces no
  // shade or the spent darkening.
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != kEffectFlash || !Effect_Running(e, now)) continue;
    UnitPose& pose = poses[e.slot];
    // Lit on even 90 ms intervals of its age: on at 0 to 89, off at 90 to 179, and so on.
    const bool lit = (Effect_Age(e, now) / kBlink) % 2 == 0;
    if (lit && (pose.shade == kShadeNone || pose.shade == kShadeDark)) pose.shade = kShadeFlash;
  }
}

}  // namespace

// A tile counts while any pixel of it overlaps, so at x = -kTileSize + 1 its last column still
// shows.
bool Tile_In_View(const GameView& game, int column, int row) {
  const int x = column * kTileSize - game.view_x, y = row * kTileSize - game.view_y;
  return x > -kTileSize && x < kBattlefieldWidth && y > -kTileSize && y < kBattlefieldHeight;
}

void Pose_Units(const GameView& game, uint32_t now, UnitPose poses[kUnitSlots]) {
  pose_as_the_game_stands(game, poses);
  Pose_Playback(now, poses);
  pose_effects(now, poses);
  // A unit shown other than plain is drawn by the layer alone, over its
  // tile laid afresh, so nothing of the plain picture shows around it.
  for (int slot = 1; slot < kUnitSlots; ++slot)
    if (poses[slot].shade != kShadeNone) poses[slot].by_layer = true;
}

}  // namespace feedback
