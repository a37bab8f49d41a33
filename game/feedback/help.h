// The help overlay (the keys and the goal of the battle) and the short hint
// that points to it during the first turn.
#pragma once

namespace feedback {

void Draw_Help();
void Draw_Help_Hint();

}  // namespace feedback
