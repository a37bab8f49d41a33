// The help overlay (the keys and the goal of the battle) and the short hint
// that points to it during the first turn.
#pragma once

#include "game/view.h"

namespace feedback {

void Draw_Help();
void Draw_Help_Hint(const GameView& game);

}  // namespace feedback
