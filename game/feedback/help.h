// The help overlay (the keys, the goal of the battle, what the aids are),
// the hints that point to it and to the danger key, and the short notice
// that the aids are off.
#pragma once

#include "game/view.h"

namespace feedback {

void Draw_Help();
// Bright in the first turn, quiet after.
void Draw_Help_Hint(const GameView& game);
void Draw_Off_Notice();

}  // namespace feedback
