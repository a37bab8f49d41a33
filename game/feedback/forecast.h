// While an attack is aimed: what the blow on the unit under the cursor can
// do, from the combat's own range without drawing random numbers, and a
// warning when the target is one of the player's own heroes.
#pragma once
#include "engine/text.h"
#include "game/view.h"

namespace feedback {

struct NoteLine {
  char text[64];
  COLORREF color;
};
constexpr int kForecastLines = 3;

// The forecast's lines for the battle as it stands; how many.
int Forecast_Lines(const GameView& game, NoteLine lines[kForecastLines]);

// The forecast in the panel's free area, in attack-target mode.
void Draw_Forecast(const GameView& game);

}  // namespace feedback
