#include "game/feedback/poses.h"

#include "game/feedback/blows.h"
#include "game/feedback/effects.h"
#include "game/feedback/look.h"
#include "game/feedback/playback.h"
#include "game/frame.h"

namespace feedback {
namespace {

constexpr int kBlink = 90;  // ms between the flash's on and off

void pose_as_the_game_stands(UnitPose poses[kUnitSlots]) {
  for (int slot = 1; slot < kUnitSlots; ++slot) {
    const game_unit& u = *Unit_In_Slot(slot);
    UnitPose& pose = poses[slot];
    pose = UnitPose{};
    pose.shown = unit_x[slot] != -1;
    pose.map_x = unit_x[slot] * kTileSize;
    pose.map_y = unit_y[slot] * kTileSize;
    pose.hit_points = u.hit_points;
    pose.max_hit_points = u.max_hit_points;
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
    const int age = Effect_Age(e, now) - kFadeHold;
    if (age >= 0) {
      const int step = age * (kFadeSteps + 1) / (kFadeLength - kFadeHold);
      pose.shade = step < 1 ? kShadeNone : static_cast<Shade>(kShadeFade1 + (step - 1));
    }
  }
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != kEffectFlash || !Effect_Running(e, now)) continue;
    UnitPose& pose = poses[e.slot];
    const bool lit = (Effect_Age(e, now) / kBlink) % 2 == 0;
    if (lit && (pose.shade == kShadeNone || pose.shade == kShadeDark)) pose.shade = kShadeFlash;
  }
}

}  // namespace

bool Tile_In_View(int column, int row) {
  const int x = column * kTileSize - world_x, y = row * kTileSize - world_y;
  return x > -kTileSize && x < look::kScreenWidth && y > -kTileSize && y < look::kMapBottom;
}

void Pose_Units(uint32_t now, UnitPose poses[kUnitSlots]) {
  pose_as_the_game_stands(poses);
  Pose_Playback(now, poses);
  pose_effects(now, poses);
  // A unit shown other than plain is drawn by the layer alone, over its
  // tile laid afresh, so nothing of the plain picture shows around it.
  for (int slot = 1; slot < kUnitSlots; ++slot)
    if (poses[slot].shade != kShadeNone) poses[slot].by_layer = true;
}

}  // namespace feedback
