#include "game/feedback/effects.h"

namespace feedback {
namespace {

// Fixed places: each keeps its own text sprite from one use to the next.
Effect effects[kMaxEffects];

}  // namespace

Effect* New_Effect(EffectKind kind, int slot, int map_x, int map_y, uint32_t start, uint32_t length,
                   bool in_playback) {
  for (Effect& e : effects) {
    if (e.active) continue;
    e.active = true;
    e.kind = kind;
    e.slot = slot;
    e.map_x = map_x;
    e.map_y = map_y;
    e.start = start;
    e.length = length;
    e.in_playback = in_playback;
    e.fired = false;
    return &e;
  }
  return nullptr;
}

void Clear_Effects(bool playback_only) {
  for (Effect& e : effects)
    if (!playback_only || e.in_playback) e.active = false;
}

int Effect_Age(const Effect& e, uint32_t now) {
  // Unsigned difference, read as signed: right across a wrap of the clock.
  return static_cast<int32_t>(now - e.start);
}

bool Effect_Running(const Effect& e, uint32_t now) {
  const int age = Effect_Age(e, now);
  return e.active && age >= 0 && age < static_cast<int>(e.length);
}

void Drop_Finished_Effects(uint32_t now) {
  for (Effect& e : effects)
    if (e.active && Effect_Age(e, now) >= static_cast<int>(e.length)) e.active = false;
}

Effect* Effects() { return effects; }

}  // namespace feedback
