#include "game/feedback/poses.h"

#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/look.h"
#include "game/feedback/playback.h"
#include "game/frame.h"

namespace feedback {
namespace {

constexpr int kBlink = 90;  // ms between the flash's on and off

void pose_as_the_game_stands(Unit_Pose poses[UNIT_SLOTS]) {
  for (int slot = 1; slot < UNIT_SLOTS; ++slot) {
    const game_unit& u = *Unit_In_Slot(slot);
    Unit_Pose& pose = poses[slot];
    pose = Unit_Pose{};
    pose.shown = unit_x[slot] != -1;
    pose.map_x = unit_x[slot] * TILE_SIZE;
    pose.map_y = unit_y[slot] * TILE_SIZE;
    pose.hit_points = u.hit_points;
    pose.max_hit_points = u.max_hit_points;
    if (slot <= 3 && u.has_acted) pose.shade = SHADE_DARK;
  }
}

void pose_effects(uint32_t now, Unit_Pose poses[UNIT_SLOTS]) {
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != EFFECT_FADE || !Effect_Running(e, now)) continue;
    Unit_Pose& pose = poses[e.slot];
    pose.shown = pose.by_layer = true;
    pose.map_x = e.map_x;
    pose.map_y = e.map_y;
    const int age = Effect_Age(e, now) - kFadeHold;
    if (age >= 0) {
      const int step = age * (kFadeSteps + 1) / (kFadeLength - kFadeHold);
      pose.shade = step < 1 ? SHADE_NONE : static_cast<Shade>(SHADE_FADE_1 + (step - 1));
    }
  }
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != EFFECT_FLASH || !Effect_Running(e, now)) continue;
    Unit_Pose& pose = poses[e.slot];
    const bool lit = (Effect_Age(e, now) / kBlink) % 2 == 0;
    if (lit && (pose.shade == SHADE_NONE || pose.shade == SHADE_DARK)) pose.shade = SHADE_FLASH;
  }
}

}  // namespace

bool Tile_In_View(int column, int row) {
  const int x = column * TILE_SIZE - world_x, y = row * TILE_SIZE - world_y;
  return x > -TILE_SIZE && x < look::kScreenWidth && y > -TILE_SIZE && y < look::kMapBottom;
}

void Pose_Units(uint32_t now, Unit_Pose poses[UNIT_SLOTS]) {
  pose_as_the_game_stands(poses);
  Pose_Playback(now, poses);
  pose_effects(now, poses);
  // A unit shown other than plain is drawn by the layer alone, over its
  // tile laid afresh, so nothing of the plain picture shows around it.
  for (int slot = 1; slot < UNIT_SLOTS; ++slot)
    if (poses[slot].shade != SHADE_NONE) poses[slot].by_layer = true;
}

}  // namespace feedback
