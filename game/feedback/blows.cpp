/*
 * Turns what happened in a battle into entries of the timed-effect pool, or into a level-up
 * notice. Each starts at a frame-clock time and sits at its tile's top-left pixel on the map.
 */
#include "game/feedback/blows.h"

#include <cstdio>

#include "game/feedback/effects.h"
#include "game/feedback/look.h"
#include "game/feedback/notices.h"

namespace feedback {

void Show_Blow(int slot, int column, int row, int loss, uint32_t at, bool in_playback) {
  const int x = column * kTileSize, y = row * kTileSize;
  New_Effect(kEffectFlash, slot, x, y, at, kFlashLength, in_playback);
  Effect* number = New_Effect(kEffectNumber, slot, x, y, at, kNumberLength, in_playback);
  if (!number) return;
  char text[16];
  // A blow can come out at nothing: say so plainly.
  std::snprintf(text, sizeof text,
                loss > 0   ? "-%d"
                : loss < 0 ? "+%d"
                           : "%d",
                loss < 0 ? -loss : loss);
  // A loss of 7 reads -7 in the loss colour, a gain of 3 reads +3 in the heal colour, and 0 reads
  // 0 in white.
  const COLORREF color = loss > 0 ? look::kLossNumber : loss < 0 ? look::kHeal : look::kWhite;
  // Without its text, the number is dropped rather than shown empty.
  if (!Render_Text_Art(&number->art, text, color, look::kInk)) number->active = false;
}

void Show_Fall(int slot, int column, int row, uint32_t at, bool in_playback) {
  New_Effect(kEffectFade, slot, column * kTileSize, row * kTileSize, at, kFadeLength, in_playback);
}

void Show_Level_Up(int slot, int column, int row, const game_unit& before, const game_unit& after,
                   uint32_t at) {
  Queue_Level_Up(slot, column, row, before, after, at);
}

void Sound_Blow(uint32_t at, bool in_playback) {
  // It lasts 1 ms: Play_Due_Sounds fires it in the frame, then Drop_Finished_Effects ends it.
  New_Effect(kEffectSound, 0, 0, 0, at, 1, in_playback);
}

}  // namespace feedback
