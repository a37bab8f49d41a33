// What floats over the units for a moment: lost hit points rising from the
// unit struck; and the sound of each blow when its time comes.
#pragma once
#include <cstdint>

#include "game/view.h"

namespace feedback {

void Draw_Floating_Numbers(const GameView& game, uint32_t now);
// Plays the sound of a blow for every blow whose time has come.
void Play_Due_Sounds(const GameView& game, uint32_t now);

}  // namespace feedback
