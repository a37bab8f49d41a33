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

// The notice's lines: the new level, then every value that changed.
void notice_lines(const game_unit& b, const game_unit& a, char* first, int first_size, char* second,
                  int size) {
  std::snprintf(first, first_size, "Level up!  Level %d", a.level);
  int used = 0;
  second[0] = '\0';
  const struct {
    const char* name;
    int gain;
  } values[] = {{"Attack", a.attack - b.attack},
                {"Defense", a.defense - b.defense},
                {"HP", a.max_hit_points - b.max_hit_points},
                {"Move", a.movement - b.movement}};
  for (const auto& v : values) {
    if (v.gain == 0 || used >= size) continue;
    used += std::snprintf(second + used, size - used, "%s%s %+d", used ? "  " : "", v.name, v.gain);
  }
}

}  // namespace

void Draw_Floating_Numbers(const GameView& game, uint32_t now) {
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != kEffectNumber || !Effect_Running(e, now)) continue;
    const int age = Effect_Age(e, now);
    const int w = e.art.width * kNumberScale, h = e.art.height * kNumberScale;
    const int x = e.map_x - game.view_x + (kTileSize - w) / 2;
    int y = e.map_y - game.view_y + 4 - kRise * age / static_cast<int>(e.length);
    y = clamp(y, 0, kBattlefieldHeight - h);
    Draw_Text_Art(e.art, x, y, kNumberScale, lpddsback);
  }
}

void Draw_Level_Notices(const GameView& game, uint32_t now) {
  constexpr int kWidth = 232, kHeight = 36;
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    const Effect& e = effects[i];
    if (e.kind != kEffectNotice || !Effect_Running(e, now)) continue;
    char first[40], second[80];
    notice_lines(e.before, e.after, first, sizeof first, second, sizeof second);
    // Over the hero's tile, or under it at the top of the view; always whole.
    int x =
        clamp(e.map_x - game.view_x + (kTileSize - kWidth) / 2, 2, kBattlefieldWidth - kWidth - 2);
    int y = e.map_y - game.view_y - kHeight - 2;
    if (y < 2) y = e.map_y - game.view_y + kTileSize + 2;
    y = clamp(y, 2, kBattlefieldHeight - kHeight - 2);
    Fill_On_Map(x - 1, y - 1, x + kWidth + 1, y + kHeight + 1, look::kInk);
    Fill_On_Map(x, y, x + kWidth, y + kHeight, look::kGold);
    Fill_On_Map(x + 1, y + 1, x + kWidth - 1, y + kHeight - 1, look::kPanelTop);
    Draw_Text_GDI(first, x + 8, y + 3, look::kGold, lpddsback);
    Draw_Text_GDI(second, x + 8, y + 18, look::kWhite, lpddsback);
  }
}

void Play_Due_Sounds(const GameView& game, uint32_t now) {
  Effect* effects = Effects();
  for (int i = 0; i < kMaxEffects; ++i) {
    Effect& e = effects[i];
    if (e.kind != kEffectSound || e.fired || !e.active || Effect_Age(e, now) < 0) continue;
    e.fired = true;
    DSound_Play(game.blow_sound, 0, 0, 0, 0);
  }
}

}  // namespace feedback
