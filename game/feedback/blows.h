// The marks a blow leaves on the map: a flash on the unit struck, its loss
// of hit points floating up, and, when it fell, its fading out.
#pragma once
#include <cstdint>

#include "game/feedback/watch.h"

namespace feedback {

constexpr int kFlashLength = 360;
constexpr int kFadeHold = 300;  // the fallen unit stays whole while it flashes
constexpr int kFadeLength = kFadeHold + 600;
constexpr int kNumberLength = 900;

// A blow that took `loss` hit points (negative: it gave some) from the unit of
// slot, standing on (column, row), at time `at`.
void Show_Blow(int slot, int column, int row, int loss, uint32_t at, bool in_playback);
// The unit of slot left the map from (column, row) at time `at`.
void Show_Fall(int slot, int column, int row, uint32_t at, bool in_playback);
// The hero of slot went from `before` to `after` by a level-up; its notice
// waits its turn from time `at` on.
void Show_Level_Up(int slot, int column, int row, const game_unit& before, const game_unit& after,
                   uint32_t at);
// The battle sound at time `at`.
void Sound_Blow(uint32_t at, bool in_playback);

}  // namespace feedback
