// The aids' answer the moment a key goes down: a quiet tick for an arrow (the
// map cursor's move or the order menu's), a click for Enter (a choice). The
// game's own sounds still come when the key is let go, as its orders act;
// with the aids off, or the battle over, nothing ticks.
#pragma once
#include "game/view.h"

namespace feedback {

// Listens to the key presses the game's reads count, from now on.
void Listen_For_Key_Ticks();
// What the ticks go by, from the game as the layer last saw it: whether the
// battle runs, whether the order menu is open, and the effects' level.
void Note_Key_Tick_Context(const GameView& game);

}  // namespace feedback
