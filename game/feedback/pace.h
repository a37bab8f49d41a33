// The pace the player set for the enemy phase's playback, for the layer's
// own use: how its nominal lengths stretch or shrink.
#pragma once

namespace feedback {

// The pace in percent of the normal one: 50 to 200.
int Playback_Pace();
// A nominal length in ms at that pace: 100 keeps it, 200 halves it.
int At_Pace(int nominal_ms);

}  // namespace feedback
