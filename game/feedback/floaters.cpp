/*
 * Reads the effect pool each frame: running numbers are drawn rising over their tile, and each
 * sound effect whose time has come is played once.
 */
#include "game/feedback/floaters.h"

#include <cstdio>

#include "engine/ddraw.h"
#include "engine/text.h"
#include "game/feedback/effects.h"
#include "game/feedback/look.h"
#include "game/feedback/map_overlay.h"
#include "sound/dsound.h"

namespace feedback {
namespace {

constexpr int kNumberScale = 2;
constexpr int kRise = 30;  // pixels a number climbs over its life

int clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

void Draw_Floating_Numbers(const GameView& game, uint32_t now) {
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != kEffectNumber || !Effect_Running(e, now)) continue;
    const int age = Effect_Age(e, now);
    const int w = e.art.width * kNumberScale, h = e.art.height * kNumberScale;
    const int x = e.map_x - game.view_x + (kTileSize - w) / 2;
    // Map pixels less the scroll. With a length of 900 ms, at 450 ms the number has climbed 15 of
    // its 30 pixels.
    int y = e.map_y - game.view_y + 4 - kRise * age / static_cast<int>(e.length);
    // This keeps the number wholly inside the battlefield near its edges.
    y = clamp(y, 0, kBattlefieldHeight - h);
    Draw_Text_Art(e.art, x, y, kNumberScale, lpddsback);
  }
}

void Play_Due_Sounds(const GameView& game, uint32_t now) {
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    Effect& e = effects[i];
    // There is no length test: a sound that is still active plays even if its start passed some
    // frames ago.
    if (e.kind != kEffectSound || e.fired || !e.active || Effect_Age(e, now) < 0) continue;
    e.fired = true;
    DSound_Play(game.blow_sound, 0, 0, 0, 0);
  }
}

}  // namespace feedback
