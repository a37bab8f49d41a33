// While an attack is aimed: what the blow on the unit under the cursor can
// do, computed from the combat's formula without drawing random numbers, and
// a warning when the target is one of the player's own heroes.
#pragma once
#include "game/units.h"

namespace feedback {

struct BlowForecast {
  int lowest, highest;  // damage; below 0 the blow would heal
};

// The damage range of a blow by attacker on defender, whose tile gives the
// terrain defense bonus `bonus` in percent: the attack roll's range less the
// defender's effective defense.
BlowForecast Forecast_Blow(const game_unit& defender, const game_unit& attacker, float bonus);

// The forecast in the panel's free area, in attack-target mode.
void Draw_Forecast();

}  // namespace feedback
